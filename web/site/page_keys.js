// The page's keys: every key the three programs wait for, for a screen without a
// keyboard; on a touch-first screen shown at once, with the page's tools in one menu.
import { page, touchFirst } from "./page_state.js";
import { pushKey } from "./keyboard.js";
import { followRuns } from "./host.js";
import { kScreenKeys } from "./web_protocol.js";

// Each key as a keyboard sends it: [label, code, key, accessible name, class].
function letterKeys(letters) {
  return [...letters].map((letter) => [letter, "Key" + letter.toUpperCase(), letter, null, ""]);
}
const kPolishLetters = [["ą", "a"], ["ć", "c"], ["ę", "e"], ["ł", "l"], ["ń", "n"], ["ó", "o"], ["ś", "s"],
                        ["ź", "x"], ["ż", "z"]].map(([letter, base]) => [letter, "Key" + base.toUpperCase(), letter, null, ""]);
const kKeyRows = [
  [..."1234567890"].map((digit) => [digit, "Digit" + digit, digit, null, ""]),
  letterKeys("qwertyuiop"),
  letterKeys("asdfghjkl"),
  [["⇧", "ShiftLeft", "Shift", "Wielkie litery", "wide shift"], ...letterKeys("zxcvbnm"),
   ["⌫", "Backspace", "Backspace", "Cofnij znak", "wide"]],
  kPolishLetters,
  [["Esc", "Escape", "Escape", "Wyjście (Esc)", "wide"], ["←", "ArrowLeft", "ArrowLeft", "Strzałka w lewo", ""],
   ["↑", "ArrowUp", "ArrowUp", "Strzałka w górę", ""], ["↓", "ArrowDown", "ArrowDown", "Strzałka w dół", ""],
   ["→", "ArrowRight", "ArrowRight", "Strzałka w prawo", ""], ["␣", "Space", " ", "Spacja", "space"],
   ["Enter", "Enter", "Enter", "Zatwierdź (Enter)", "wide"]],
];

// The screen keys (kScreenKeys) a key belongs to: it shows while the screen answers one.
function keyGroups(label, code) {
  if (code.startsWith("Key") || code === "ShiftLeft") {
    return kScreenKeys.letters | ("abcd".includes(label) ? kScreenKeys.menuLetters : 0) |
           ("tn".includes(label) ? kScreenKeys.yesNo : 0);
  }
  if (code.startsWith("Digit")) return kScreenKeys.digits;
  if (code.startsWith("Arrow")) return kScreenKeys.arrows;
  return { Enter: kScreenKeys.enter, Escape: kScreenKeys.escape, Backspace: kScreenKeys.backspace,
           Space: kScreenKeys.space }[code];
}

const keys = document.getElementById("keys");
const showKeys = document.getElementById("show-keys");
let shifted = false;

function setShifted(on) {
  shifted = on;
  for (const button of keys.querySelectorAll("button[data-letter]")) {
    const letter = button.dataset.letter;
    button.textContent = on ? letter.toUpperCase() : letter;
    button.dataset.key = button.textContent;
  }
  keys.querySelector("button.shift").classList.toggle("held", on);
  keys.querySelector("button.shift").setAttribute("aria-pressed", on ? "true" : "false");
}

for (const row of kKeyRows) {
  const line = document.createElement("div");
  line.className = "row";
  for (const [label, code, key, name, kind] of row) {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = label;
    button.dataset.code = code;
    button.dataset.key = key;
    button.dataset.groups = keyGroups(label, code);
    if (kind) button.className = kind;
    if (name) button.setAttribute("aria-label", name);
    if (key.length === 1 && key.toUpperCase() !== key) button.dataset.letter = key;
    line.appendChild(button);
  }
  keys.appendChild(line);
}

// A key acts when the finger goes down; the focus stays where it was, so a
// phone's keyboard raised by the text field stays up.
keys.addEventListener("pointerdown", (event) => {
  const button = event.target.closest("button");
  event.preventDefault();
  if (!button) return;
  if (button.dataset.code === "ShiftLeft") {
    setShifted(!shifted);
    return;
  }
  pushKey(button.dataset.code, button.dataset.key);
  if (shifted && button.dataset.letter) setShifted(false);
});
// A finger on the keys makes no tap or press gestures: the key acted at pointerdown,
// and the gesture's own hit test would only delay the frame that shows it.
keys.addEventListener("touchstart", (event) => event.preventDefault(), { passive: false });
// A key reached without a pointer (a screen reader, the keyboard's Enter on it).
keys.addEventListener("click", (event) => {
  if (event.detail !== 0) return;
  const button = event.target.closest("button");
  if (!button) return;
  if (button.dataset.code === "ShiftLeft") setShifted(!shifted);
  else pushKey(button.dataset.code, button.dataset.key);
});

function setKeysShown(shown) {
  keys.hidden = !shown;
  document.body.classList.toggle("keys-shown", shown);
  showKeys.setAttribute("aria-pressed", shown ? "true" : "false");
  page.keysShown = shown;
}
// Shown at once where the screen is touched rather than pointed at.
setKeysShown(touchFirst);
showKeys.addEventListener("click", () => setKeysShown(keys.hidden));

// The page's tools behind one button where the keys take the room.
const menuButton = document.getElementById("menu");
menuButton.addEventListener("click", () => {
  const open = !document.body.classList.contains("menu-open");
  document.body.classList.toggle("menu-open", open);
  menuButton.setAttribute("aria-expanded", open ? "true" : "false");
});

// Only the keys the running screen answers to show; the others keep their places,
// unseen and untouchable, so that every key stays where the finger knows it.
function answerKeys(answered) {
  for (const button of keys.querySelectorAll("button")) {
    button.classList.toggle("unanswered", (Number(button.dataset.groups) & answered) === 0);
  }
  page.answeredKeys = answered;
}
followRuns({
  started() { answerKeys(kScreenKeys.every); },
  keysAnswered: answerKeys,
  ended() { answerKeys(kScreenKeys.every); },
});

const kMarks = ["absent", "misplaced", "exact"];
let shownMarks = new Map();
// The letter keys carry `marks` (upper-case letter: "exact", "misplaced" or "absent");
// marks they already carry (the main menu's none, told at every key) change no key.
export function markLetterKeys(marks) {
  if (marks.size === shownMarks.size && [...marks].every(([letter, mark]) => shownMarks.get(letter) === mark)) return;
  shownMarks = new Map(marks);
  for (const button of keys.querySelectorAll("button[data-letter]")) {
    const mark = marks.get(button.dataset.letter.toUpperCase());
    for (const kind of kMarks) button.classList.toggle(kind, mark === kind);
    button.dataset.mark = mark || "";
  }
}
