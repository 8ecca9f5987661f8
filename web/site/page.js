// The page around the programs: one canvas, the three programs started in it one
// at a time, SETUP.GRA kept in the browser's storage, its download and upload.
// Each part of the page is its own module; this one starts Vyx.
import { page, statusLine } from "./page_state.js";
import { loadPrograms, startProgram } from "./host.js";
import "./keyboard.js";
import "./page_keys.js";
import "./pointer.js";
import "./game_follow.js";
import "./settings_file.js";
import "./leaving.js";
import "./offline.js";
import "./remote/remote.js";

// A page opened from a room's link starts Vyx once the room's tournament has started
// (remote/remote.js).
function startFirstProgram() {
  if (!location.hash.startsWith("#pokoj=")) return startProgram("Vyx");
  page.state = "joining";
  statusLine.textContent = "Dołączanie do pokoju gry zdalnej…";
}

// Said on the picture too, where the player looks.
const notice = document.getElementById("notice");

if (location.protocol === "file:") {
  // index.html says that the page needs a web server
} else if (navigator.locks) {
  loadPrograms();  // compiled while the lock is asked for
  // One page at a time owns SETUP.GRA; a second one waits until the first is gone.
  navigator.locks.request("vyx", { ifAvailable: true }, (lock) => {
    if (lock) {
      startFirstProgram();
      return new Promise(() => {});
    }
    statusLine.textContent = notice.textContent =
      "Vyx jest już otwarty w innej karcie lub oknie. Ta karta zacznie, gdy tamta zostanie zamknięta.";
    notice.hidden = false;
    page.state = "elsewhere";
    return navigator.locks.request("vyx", () => {
      notice.hidden = true;
      startFirstProgram();
      return new Promise(() => {});
    });
  });
} else {
  startFirstProgram();
}
