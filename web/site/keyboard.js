// Keys for the running program: the keyboard's, the text field's (a phone's own
// keyboard) and a paste.
import { page } from "./page_state.js";
import { programRuns, pushEvent } from "./host.js";
import { kEventKinds } from "./web_protocol.js";

// A key as a keyboard sends it (KeyboardEvent code and key), from the page's keys or
// the text field.
export function pushKey(code, key) {
  page.keyMs = performance.now();
  pushEvent({ kind: kEventKinds.key, code, key, ctrl: 0, alt: 0, altGraph: 0 });
}

const typing = document.getElementById("typing");
const upload = document.getElementById("upload");

document.addEventListener("keydown", (event) => {
  if (!programRuns() || event.target instanceof HTMLInputElement) return;  // the upload, the switch
  // The browser keeps its own full-screen and developer keys.
  if (event.key === "F11" || event.key === "F12") return;
  // In the text field the characters come as its input; named keys come here.
  const typed = event.key.length === 1 || event.key === "Unidentified" || event.key === "Process" ||
                event.isComposing;
  if (event.target === typing && typed && !event.ctrlKey && !event.altKey) return;
  // The browser's paste keys paste (below) instead of reaching the program.
  if ((event.ctrlKey || event.metaKey) && event.code === "KeyV" || event.shiftKey && event.key === "Insert") return;
  event.preventDefault();
  pushEvent({
    kind: kEventKinds.key, code: event.code, key: event.key,
    ctrl: event.ctrlKey ? 1 : 0, alt: event.altKey ? 1 : 0,
    altGraph: event.getModifierState("AltGraph") ? 1 : 0,
  });
});

// The text field raises a phone's own keyboard: what is typed there goes to the
// program as typed keys. While it has the focus it holds one invisible character,
// as some phone keyboards send no Backspace in an empty field.
const kHeld = "\u200b";
function typeField() {
  for (const ch of typing.value) if (ch !== kHeld) pushKey("", ch);
  typing.value = kHeld;
}
// The phone's keyboard it raises cuts the view: while it has the focus the page keeps
// the height it had, so the picture keeps its size and the page scrolls instead.
typing.addEventListener("focus", () => {
  typing.value = kHeld;
  document.body.style.minHeight = innerHeight + "px";
});
typing.addEventListener("blur", () => {
  typing.value = "";
  document.body.style.minHeight = "";
});
typing.addEventListener("beforeinput", (event) => {
  if (!event.cancelable) return;  // then the input event tells what changed
  if (event.inputType === "deleteContentBackward") pushKey("Backspace", "Backspace");
  else if (event.inputType === "insertLineBreak" || event.inputType === "insertParagraph") pushKey("Enter", "Enter");
  else return;
  event.preventDefault();
});
typing.addEventListener("input", (event) => {
  if (event.isComposing) return;
  if (!typing.value.includes(kHeld)) pushKey("Backspace", "Backspace");  // the held one deleted
  typeField();
});
typing.addEventListener("compositionend", typeField);

// A phone's keyboard covers the page's lower part (visualViewport): the picture keeps
// its size and the text field is scrolled into view instead.
if (window.visualViewport) {
  visualViewport.addEventListener("resize", () => {
    if (document.activeElement === typing) typing.scrollIntoView({ block: "nearest" });
  });
}

// A paste into the page is typed up to its first line break; the rest of it is
// dropped, so a pasted line never runs menu commands after it.
document.addEventListener("paste", (event) => {
  if (!programRuns() || event.target === upload) return;
  event.preventDefault();
  const text = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
  if (text) pushEvent({ kind: kEventKinds.paste, text });
});
