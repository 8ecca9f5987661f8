// Hidden, closed, reloaded, left or frozen, the page keeps what the window's close
// button would save; the program goes on if the page comes back. The save runs at
// once (the program wakes to it), and its file is copied before the page may go.
import { lastFiles, pushEvent } from "./host.js";
import { kEventKinds } from "./web_protocol.js";

function keep() {
  pushEvent({ kind: kEventKinds.keep });
  const fs = lastFiles();
  if (fs) keptCopy.keep(fs);
}
document.addEventListener("visibilitychange", () => {
  if (document.visibilityState === "hidden") keep();
});
window.addEventListener("pagehide", keep);
document.addEventListener("freeze", keep);
