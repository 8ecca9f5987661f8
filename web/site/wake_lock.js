// The screen stays on through a tournament (14 minutes of thinking and taps); the
// browser lets the lock go when the page is hidden, so it is taken again on return.
import { page } from "./page_state.js";

let wakeLock = null, wakeLockWanted = false;
export async function holdWakeLock(wanted) {
  wakeLockWanted = wanted;
  page.wakeLockWanted = wanted;
  if (!wanted) {
    if (wakeLock) wakeLock.release().catch(() => {});
    wakeLock = null;
    return;
  }
  if (wakeLock || !navigator.wakeLock || document.visibilityState !== "visible") return;
  try {
    wakeLock = await navigator.wakeLock.request("screen");
    wakeLock.addEventListener("release", () => { wakeLock = null; });
  } catch (error) {
    wakeLock = null;  // refused (a battery saver): the game plays all the same
  }
}
document.addEventListener("visibilitychange", () => {
  if (document.visibilityState === "visible" && wakeLockWanted) holdWakeLock(true);
});
