// What the page shows of itself (tests and benchmarks read it as window.vyxPage),
// and its message line.
export const page = {
  state: "loading",  // "running", "ended"
  program: null,
  exitCode: null,
  lastWords: "",
  firstPictureMs: null,
  endedMs: null,
  runs: 0,
  saves: 0,  // files the programs saved into the browser's storage
  keyMs: null,  // when the page's keys or text field last gave a key
  drawnMs: null,  // when the canvas last showed a new picture
};
window.vyxPage = page;

export const statusLine = document.getElementById("status");
const message = document.getElementById("message");

export function showMessage(text, refused) {
  message.textContent = text;
  message.className = refused ? "refused" : "";
}

// Where the screen is touched rather than pointed at.
export const touchFirst = matchMedia("(pointer: coarse), (any-hover: none) and (any-pointer: coarse)").matches;
