// Where Vyx's game stands, from what it tells a listener: the resume question as a
// button, the wake lock through a tournament, the guesses' marks on the letter keys.
import { page } from "./page_state.js";
import { currentHost, followRuns } from "./host.js";
import { pushKey } from "./keyboard.js";
import { markLetterKeys } from "./page_keys.js";
import { holdWakeLock } from "./wake_lock.js";

const resumeButton = document.getElementById("resume");
resumeButton.addEventListener("click", () => {
  resumeButton.hidden = true;
  pushKey("KeyT", "t");
});

// What Vyx tells a listener says where the game is: a turn ("Teraz gra ..."), a word's
// first letter, each guess row's marks, the main menu again after a tournament.
const kMarkTexts = { "na miejscu": "exact", "jest w haśle": "misplaced", "nie ma": "absent" };
const kMarkRank = { absent: 1, misplaced: 2, exact: 3 };
page.letterMarks = new Map();  // upper-case letter: its best mark in this word

function followGame(text) {
  // Vyx asks whether to resume an interrupted tournament: the page offers it as a button too.
  resumeButton.hidden = !/^Wznowi[cć] przerwany turniej/.test(text);
  if (text.startsWith("Teraz gra ")) holdWakeLock(true);
  else if (text === "A - Start") {
    holdWakeLock(false);
    showMarks(new Map());
  } else if (text.startsWith("Pierwsza litera ")) {
    // Every word starts so, whoever's turn a message has already named.
    holdWakeLock(true);
    showMarks(new Map());
  }
  else {
    // "K na miejscu, O jest w haśle, T nie ma, ..."
    const parts = text.split(", ").map((part) => /^(\S) (.+)$/.exec(part));
    if (parts.length !== 5 || !parts.every((part) => part && part[2] in kMarkTexts)) return;
    const marks = new Map(page.letterMarks);
    for (const [, letter, said] of parts) {
      const mark = kMarkTexts[said];
      if (!marks.has(letter) || kMarkRank[mark] > kMarkRank[marks.get(letter)]) marks.set(letter, mark);
    }
    showMarks(marks);
  }
}

// The letter keys carry the marks of the word's rows so far, where letters are keyed.
function showMarks(marks) {
  page.letterMarks = marks;
  const host = currentHost();
  const keyed = !host || host.controlMode !== kSettingsRecord.controlModes.mouse;
  markLetterKeys(keyed ? marks : new Map());
}

followRuns({
  narrated(name, text) {
    if (name === "Vyx") followGame(text);
  },
  ended() {
    resumeButton.hidden = true;
    holdWakeLock(false);
    showMarks(new Map());
  },
});
