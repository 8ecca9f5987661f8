// The page around the programs: one canvas, the three programs started in it one
// at a time, SETUP.GRA kept in the browser's storage, its download and upload.
"use strict";

const kWidth = 640, kHeight = 480;

// index.html?seed=N: every run draws the same words and numbers (replays, tests).
const seedParameter = new URLSearchParams(location.search).get("seed");
const fixedSeed = /^[0-9]{1,15}$/.test(seedParameter || "") ? Number(seedParameter) : null;

const stage = document.getElementById("stage");
const canvas = document.getElementById("screen");
const context = canvas.getContext("2d", { alpha: false });
const choices = document.getElementById("choices");
const statusLine = document.getElementById("status");
const report = document.getElementById("report");
const message = document.getElementById("message");
const upload = document.getElementById("upload");
const uploadButton = document.getElementById("upload-button");

// What the page shows of itself (tests and benchmarks read it).
const page = {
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
const image = new ImageData(kWidth, kHeight);

// ---- the picture --------------------------------------------------------

// The programs draw into a 640x480 picture; the canvas shows it in device pixels:
// by whole steps where the largest 4:3 area is one, else enlarged by whole steps
// past that area and reduced smoothly to it. Either way it starts on a whole
// device pixel, so no row is shifted by half a pixel.
const picture = document.createElement("canvas");
picture.width = kWidth;
picture.height = kHeight;
const pictureContext = picture.getContext("2d", { alpha: false });
const enlarged = document.createElement("canvas");
const enlargedContext = enlarged.getContext("2d", { alpha: false });
page.picture = picture;
page.fit = null;  // {width, height, step, smooth} of the canvas in device pixels

// The smallest run of device pixels that is a whole number of CSS pixels (3 at a
// scale of 3, 21 at 2.625): lengths and places the layout and the compositor keep
// exactly, where half a CSS pixel was seen to shift the canvas.
function deviceUnit(ratio) {
  for (let unit = 1; unit <= 64; ++unit) {
    const css = unit / ratio;
    if (Math.abs(css - Math.round(css)) < 1e-6) return unit;
  }
  return 1;
}

function fitCanvas() {
  const ratio = window.devicePixelRatio || 1;
  const unit = deviceUnit(ratio);
  const box = stage.getBoundingClientRect();
  const left = Math.ceil(box.left * ratio / unit) * unit, top = Math.ceil(box.top * ratio / unit) * unit;
  const room = [Math.floor(box.right * ratio) - left, Math.floor(box.bottom * ratio) - top];
  // Sides of 4m by 3m device pixels, both whole units.
  const quantum = lcm(unit / gcd(unit, 4), unit / gcd(unit, 3));
  const m = Math.floor(Math.min(room[0] / 4, room[1] / 3) / quantum) * quantum;
  if (m <= 0) return;
  const width = 4 * m, height = 3 * m;
  const step = width / kWidth;
  const whole = Number.isInteger(step);
  // Enlarged by whole steps to at least the final size, then reduced smoothly.
  const enlargement = Math.max(1, Math.ceil(step));
  if (!whole) {
    enlarged.width = kWidth * enlargement;
    enlarged.height = kHeight * enlargement;
    enlargedContext.imageSmoothingEnabled = false;
  }
  canvas.width = width;
  canvas.height = height;
  const x = left + Math.floor((room[0] - width) / 2 / unit) * unit;
  const y = top + Math.floor((room[1] - height) / 2 / unit) * unit;
  canvas.style.left = (x / ratio - box.left) + "px";
  canvas.style.top = (y / ratio - box.top) + "px";
  canvas.style.width = (width / ratio) + "px";
  canvas.style.height = (height / ratio) + "px";
  page.fit = { width, height, step, smooth: !whole, left: x, top: y };
  // A new size clears the canvas to black: drawn again once it has shown a picture
  // (before that, a drawing would only cost the page's first frame its time).
  if (page.drawnMs !== null) drawPicture();
}

function gcd(a, b) { return b ? gcd(b, a % b) : a; }
function lcm(a, b) { return a / gcd(a, b) * b; }

let drawPending = false;
function drawPicture() {
  drawPending = false;
  if (!page.fit) return;
  page.drawnMs = performance.now();
  const { width, height, smooth } = page.fit;
  if (smooth) {
    enlargedContext.drawImage(picture, 0, 0, enlarged.width, enlarged.height);
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = "low";
    context.drawImage(enlarged, 0, 0, width, height);
  } else {
    context.imageSmoothingEnabled = false;
    context.drawImage(picture, 0, 0, width, height);
  }
}
function schedulePicture() {
  if (drawPending) return;
  drawPending = true;
  requestAnimationFrame(drawPicture);
}

// The stage changes with the window, full screen, the keys and a bar that grows.
new ResizeObserver(fitCanvas).observe(stage);
window.addEventListener("resize", fitCanvas);
fitCanvas();

function toggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else document.getElementById("main").requestFullscreen().catch(() => {});
}
document.getElementById("fullscreen").addEventListener("click", () => {
  toggleFullscreen();
  canvas.focus();
});

// ---- the data files -----------------------------------------------------

// Where the screen is touched rather than pointed at.
const touchFirst = matchMedia("(pointer: coarse), (any-hover: none) and (any-pointer: coarse)").matches;

// On a touch-first screen the first visit's SETUP.GRA lets Vyx take taps as well as
// the page's keys (Keyboard and mouse); elsewhere it is the site's default as it is.
function seeded(name, bytes) {
  if (name !== kSettingsName || !touchFirst || bytes.length !== kSettingsRecord.size) return bytes;
  bytes[kSettingsRecord.controlModeAt] = kSettingsRecord.controlModes.keyboardAndMouse;
  return bytes;
}

// A file missing from the site is missing from the programs' folder too.
const dataFiles = Promise.all(kDataFiles.map(async (name) => {
  try {
    const response = await fetch(name);
    return response.ok ? [name, seeded(name, new Uint8Array(await response.arrayBuffer()))] : null;
  } catch (error) {
    return null;
  }
})).then((entries) => new Map(entries.filter((entry) => entry)));

// ---- the programs -------------------------------------------------------

// The three programs are one module (programs.js and programs.wasm), loaded and
// compiled once; each run is a new instance of it, told which program to run.
const kModule = "programs";
let loading = null;  // [factory, WebAssembly.Module] promise

function loadScript() {
  return new Promise((resolve, reject) => {
    const script = document.createElement("script");
    script.src = kModule + ".js";
    script.onload = () => resolve(window.vyxPrograms);
    script.onerror = () => reject(new Error(kModule + ".js"));
    document.head.appendChild(script);
  });
}

// A server that does not send .wasm as application/wasm still serves the bytes.
async function compileWasm() {
  const name = kModule + ".wasm";
  try {
    return await WebAssembly.compileStreaming(fetch(name));
  } catch (error) {
    const response = await fetch(name);
    if (!response.ok) throw new Error(name);
    return WebAssembly.compile(await response.arrayBuffer());
  }
}

// A failed load is tried again at the next start.
function loadPrograms() {
  if (!loading) loading = Promise.all([loadScript(), compileWasm()]).catch((error) => {
    loading = null;
    throw error;
  });
  return loading;
}

let host = null;      // the running program's side of the page
let lastModule = null;  // the last program started: its file system reaches the storage

function makeHost(name, files) {
  const events = [];
  let wakeUp = null, timer = 0;
  const errors = [];
  // A program that ends meanwhile (Halt) leaves its stack with emscripten's "unwind".
  const wakeProgram = (wake, value) => {
    try {
      wake(value);
    } catch (error) {
      if (error !== "unwind") throw error;
    }
  };
  const resume = () => {
    if (!wakeUp) return;
    const wake = wakeUp;
    wakeUp = null;
    clearTimeout(timer);
    wakeProgram(wake);
  };
  return {
    name, files, events, errors,
    wake: wakeProgram,
    running: true,
    seed: fixedSeed,
    // The program's picture, of which the rectangle x, y, width, height changed.
    present(bytes, x, y, width, height) {
      const rows = [y * kWidth * 4, (y + height) * kWidth * 4];
      image.data.set(bytes.subarray(rows[0], rows[1]), rows[0]);
      pictureContext.putImageData(image, 0, 0, x, y, width, height);
      schedulePicture();
      if (page.firstPictureMs === null) {
        page.firstPictureMs = performance.now();
        keepSiteForOffline();
      }
    },
    setCursorVisible(visible) { canvas.style.cursor = visible ? "default" : "none"; },
    narrate(text, assertive) {
      narration.say(text, assertive);
      if (name === "Vyx") followGame(text);
    },
    recap(text) { narration.recap(text); },
    toggleFullscreen,
    // The program waits up to `ms`; input ends the wait at once.
    waitForInput(ms, wake) {
      wakeUp = wake;
      timer = setTimeout(resume, ms);
    },
    push(event) {
      events.push(event);
      resume();
    },
    load(fs) { return syncStorage(fs, true); },
    async takeKeptCopy(fs) {
      try {
        await keptCopy.take(fs);
      } catch (error) {
        // its files are in the folder all the same; the next save stores them
      }
    },
    // The program's folder is ready: how Vyx is played in this run.
    folderReady(fs) {
      this.controlMode = null;
      try {
        this.controlMode = fs.readFile("/vyx/" + kSettingsName)[kSettingsRecord.controlModeAt];
      } catch (error) {
        // no record: the program ends at once
      }
    },
    storageFor,
    store(fs, file, bytes, reopen) {
      return this.storageError ? Promise.reject(this.storageError) : storeFile(fs, file, bytes, reopen);
    },
    storageError: null,
    storageMissing(error) {
      this.storageError = error;
      showMessage("Pamięć przeglądarki jest niedostępna (" + (error.message === kNoIndexedDB
        ? "ta przeglądarka nie ma IndexedDB" : error.message || error) + "): SETUP.GRA nie zostanie zapisany.", true);
    },
    forget(fs, file) { return this.storageError ? Promise.resolve() : forgetFile(fs, file); },
    // SETUP.GRA saved (the tournament's journal is kept quietly).
    stored(file) {
      if (file !== kSettingsName) return;
      page.saves += 1;
      showMessage("Zapisano " + file + ".");
    },
    storeFailed(file, error) {
      showMessage("Nie udało się zapisać " + file + " w pamięci przeglądarki: " + error, true);
    },
    ended(code, screenText) {
      this.running = false;
      resumeButton.hidden = true;
      programEnded(name, code, errors.length ? errors.join("\n") : screenText);
    },
  };
}

async function startProgram(name) {
  choices.hidden = true;
  upload.disabled = uploadButton.disabled = true;
  report.textContent = "";
  statusLine.textContent = "Ładowanie programu " + name + "…";
  page.state = "running";
  page.program = name;
  page.exitCode = null;
  page.lastWords = "";
  canvas.style.cursor = "default";
  canvas.focus();
  let factory, wasm, files;
  try {
    [[factory, wasm], files] = await Promise.all([loadPrograms(), dataFiles]);
  } catch (error) {
    programEnded(name, null, "Nie można załadować programu: " + error.message);
    return;
  }
  host = makeHost(name, files);
  const thisHost = host;
  statusLine.textContent = "Działa: " + name;
  try {
    lastModule = await factory({
      arguments: [name],
      vyxHost: thisHost,
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance));
        return {};
      },
      print() {},
      printErr(line) { thisHost.errors.push(line); },
      onAbort(what) {
        if (thisHost.running) {
          thisHost.running = false;
          programEnded(name, null, "Błąd programu: " + what);
        }
      },
    });
  } catch (error) {
    if (thisHost.running) {
      thisHost.running = false;
      programEnded(name, null, "Błąd programu: " + error);
    }
  }
}

// What the programs' runtime errors (their own English line, kept as they write it) mean.
const kExitMeanings = {
  2: "nie ma pliku",
  101: "nie udało się zapisać pliku: pamięć przeglądarki go nie przyjęła",
};

function programEnded(name, code, lastWords) {
  holdWakeLock(false);
  showMarks(new Map());
  page.endedMs = performance.now();
  page.state = "ended";
  page.exitCode = code;
  page.lastWords = lastWords;
  page.runs += 1;
  canvas.style.cursor = "default";
  statusLine.textContent = code === null
    ? "Program " + name + " przerwał działanie."
    : "Program " + name + " zakończył działanie, kod wyjścia " + code +
      (kExitMeanings[code] && lastWords.startsWith("Runtime error") ? " (" + kExitMeanings[code] + ")" : "") + ".";
  report.textContent = lastWords;
  choices.hidden = false;
  upload.disabled = uploadButton.disabled = false;
}

for (const button of choices.querySelectorAll("button")) {
  button.addEventListener("click", () => startProgram(button.dataset.program));
}

// ---- input --------------------------------------------------------------

function programRuns() { return host && host.running; }

function pushKey(code, key) {
  page.keyMs = performance.now();
  if (programRuns()) host.push({ kind: 1, code, key, ctrl: 0, alt: 0, altGraph: 0 });
}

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
  host.push({
    kind: 1, code: event.code, key: event.key,
    ctrl: event.ctrlKey ? 1 : 0, alt: event.altKey ? 1 : 0,
    altGraph: event.getModifierState("AltGraph") ? 1 : 0,
  });
});

// The text field raises a phone's own keyboard: what is typed there goes to the
// program as typed keys. While it has the focus it holds one invisible character,
// as some phone keyboards send no Backspace in an empty field.
const typing = document.getElementById("typing");
const kHeld = "\u200b";
function typeField() {
  for (const ch of typing.value) if (ch !== kHeld) pushKey("", ch);
  typing.value = kHeld;
}
typing.addEventListener("focus", () => { typing.value = kHeld; });
typing.addEventListener("blur", () => { typing.value = ""; });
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

// A paste into the page is typed up to its first line break; the rest of it is
// dropped, so a pasted line never runs menu commands after it.
document.addEventListener("paste", (event) => {
  if (!programRuns() || event.target === upload) return;
  event.preventDefault();
  const text = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
  if (text) host.push({ kind: 4, text });
});

// ---- the page's keys ----------------------------------------------------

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

// A phone's keyboard covers the page's lower part (visualViewport): the picture keeps
// its size and the text field is scrolled into view instead.
if (window.visualViewport) {
  visualViewport.addEventListener("resize", () => {
    if (document.activeElement === typing) typing.scrollIntoView({ block: "nearest" });
  });
}

// Vyx's letter panel: two rows of thirteen cells of 32x21 pixels that a click hits
// at x 11 to 426, y 191 to 211 and 213 to 233; drawn framed in white on brown.
const kPanel = { left: 11, right: 426, rows: [[191, 211], [213, 233]], cell: [32, 21] };
function letterPanelShown() {
  const white = [255, 255, 255], brown = [0xAA, 0x55, 0];
  const at = (x, y, colour) => pictureContext.getImageData(x, y, 1, 1).data.slice(0, 3).every((c, i) => c === colour[i]);
  return at(10, 190, white) && at(423, 232, white) && at(12, 214, brown) && at(12, 193, brown);
}

// A finger that lands near a letter cell means that cell: within half a cell of the
// panel, outside it and off the button row, the tap counts for the nearest cell.
function nearestLetterCell(x, y) {
  const [top, bottom] = [kPanel.rows[0][0], kPanel.rows[1][1]];
  const [halfWidth, halfHeight] = [kPanel.cell[0] / 2, Math.floor(kPanel.cell[1] / 2)];
  if (y < top - halfHeight || y > bottom || x < kPanel.left - halfWidth || x > kPanel.right + halfWidth) return [x, y];
  if (y < top) y = top;
  else if (y > kPanel.rows[0][1] && y < kPanel.rows[1][0]) y = y - kPanel.rows[0][1] < 1.5 ? kPanel.rows[0][1] : kPanel.rows[1][0];
  return [Math.min(Math.max(x, kPanel.left), kPanel.right), y];
}

// Pointer positions as picture pixels, whatever the canvas's scale.
function pushPointer(event) {
  if (!programRuns()) return;
  const rect = canvas.getBoundingClientRect();
  const touch = event.pointerType === "touch";
  let x = (event.clientX - rect.left) * kWidth / rect.width;
  let y = (event.clientY - rect.top) * kHeight / rect.height;
  if (touch && host.name === "Vyx" && letterPanelShown()) [x, y] = nearestLetterCell(x, y);
  host.push({
    kind: 2,
    x: Math.min(Math.max(Math.floor(x), 0), kWidth - 1),
    y: Math.min(Math.max(Math.floor(y), 0), kHeight - 1),
    buttons: event.buttons & 7,
    touch: touch ? 1 : 0,
  });
}

// In Keyboard mode Vyx takes no taps on its picture: the first one says so, and where
// to change it.
function hintKeyboardMode(event) {
  if (event.pointerType !== "touch" || !programRuns() || host.name !== "Vyx" || host.hinted) return;
  if (host.controlMode !== kSettingsRecord.controlModes.keyboard) return;
  host.hinted = true;
  showMessage("Przy sterowaniu za pomocą klawiatury Vyx nie reaguje na dotknięcia obrazu: graj klawiszami strony." +
              " Dotknięcia włączysz w programie SETUP: Opcje, „Sterowanie gra”, „Myszki” albo „Klawiatury i myszy”.");
}
canvas.addEventListener("pointerdown", (event) => {
  canvas.focus();
  canvas.setPointerCapture(event.pointerId);
  event.preventDefault();
  hintKeyboardMode(event);
  pushPointer(event);
});
canvas.addEventListener("pointermove", pushPointer);
canvas.addEventListener("pointerup", pushPointer);
canvas.addEventListener("pointercancel", pushPointer);
canvas.addEventListener("contextmenu", (event) => event.preventDefault());

// ---- following Vyx's game --------------------------------------------------

const resumeButton = document.getElementById("resume");
resumeButton.addEventListener("click", () => {
  resumeButton.hidden = true;
  pushKey("KeyT", "t");
});

// What Vyx tells a listener says where the game is: a turn ("Teraz gra ..."), a word's
// first letter, each guess row's marks, the main menu again after a tournament.
const kMarkTexts = { "na miejscu": "exact", "jest w haśle": "misplaced", "nie ma": "absent" };
const kMarkRank = { absent: 1, misplaced: 2, exact: 3 };
let letterMarks = new Map();  // upper-case letter: its best mark in this word
page.letterMarks = letterMarks;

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
    const marks = new Map(letterMarks);
    for (const [, letter, said] of parts) {
      const mark = kMarkTexts[said];
      if (!marks.has(letter) || kMarkRank[mark] > kMarkRank[marks.get(letter)]) marks.set(letter, mark);
    }
    showMarks(marks);
  }
}

// The letter keys carry the marks of the word's rows so far, where letters are keyed.
function showMarks(marks) {
  letterMarks = page.letterMarks = marks;
  const keyed = !host || host.controlMode !== kSettingsRecord.controlModes.mouse;
  for (const button of keys.querySelectorAll("button[data-letter]")) {
    const mark = keyed ? marks.get(button.dataset.letter.toUpperCase()) : undefined;
    for (const kind of Object.keys(kMarkRank)) button.classList.toggle(kind, mark === kind);
    button.dataset.mark = mark || "";
  }
}

// The screen stays on through a tournament (14 minutes of thinking and taps); the
// browser lets the lock go when the page is hidden, so it is taken again on return.
let wakeLock = null, wakeLockWanted = false;
async function holdWakeLock(wanted) {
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

// ---- SETUP.GRA: download and upload -------------------------------------

function showMessage(text, refused) {
  message.textContent = text;
  message.className = refused ? "refused" : "";
}

// The record the browser's storage holds (a save it refused is not in it), or
// the site's default where nothing was stored yet.
async function storedSettings() {
  if (lastModule) {
    try {
      return lastModule.FS.readFile("/store/" + kSettingsName);
    } catch (error) {
      // nothing stored: the default
    }
  } else {
    const stored = await readStoredFile(kSettingsName);  // no program ran here yet (a second tab)
    if (stored) return stored;
  }
  return (await dataFiles).get(kSettingsName) || null;
}

document.getElementById("download").addEventListener("click", async () => {
  const bytes = await storedSettings();
  if (!bytes) {
    showMessage("Nie ma jeszcze pliku SETUP.GRA.", true);
    return;
  }
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
  link.download = kSettingsName;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  canvas.focus();
});

// Why `bytes` cannot be a SETUP.GRA, or "" when it can: one record of the programs' size
// whose names and note are no longer than their places in it.
function settingsFault(bytes) {
  if (bytes.length < kSettingsRecord.size)
    return "jest za krótki (" + bytes.length + " B, SETUP.GRA ma " + kSettingsRecord.size + " B)";
  if (bytes.length > kSettingsRecord.size)
    return "jest za długi (" + bytes.length + " B, SETUP.GRA ma " + kSettingsRecord.size + " B)";
  const record = kSettingsRecord;
  for (let entry = 0; entry < record.scoreEntries; ++entry)
    if (bytes[entry * record.scoreEntrySize + record.nameLengthAt] > record.nameCapacity)
      return "nie jest plikiem SETUP.GRA (imię na liście wyników za długie)";
  if (bytes[record.noteLengthAt] > record.noteCapacity) return "nie jest plikiem SETUP.GRA (notatka za długa)";
  return "";
}

uploadButton.addEventListener("click", () => upload.click());
upload.addEventListener("change", async () => {
  const file = upload.files[0];
  upload.value = "";
  if (!file || programRuns()) return;
  const bytes = new Uint8Array(await file.arrayBuffer());
  const fault = settingsFault(bytes);
  if (fault) {
    showMessage("Plik " + file.name + " " + fault + ". Zapisany SETUP.GRA zostaje bez zmian.", true);
    return;
  }
  try {
    await storeFile(lastModule.FS, kSettingsName, bytes);
    lastModule.FS.writeFile("/vyx/" + kSettingsName, bytes);
    showMessage("Wczytano SETUP.GRA z pliku " + file.name + ".");
  } catch (error) {
    showMessage("Nie udało się zapisać SETUP.GRA: " + error, true);
  }
});

// ---- leaving and coming back ---------------------------------------------

// Hidden, closed, reloaded, left or frozen, the page keeps what the window's close
// button would save; the program goes on if the page comes back. The save runs at
// once (the program wakes to it), and its file is copied before the page may go.
function keep() {
  if (programRuns()) host.push({ kind: 3 });
  if (lastModule) keptCopy.keep(lastModule.FS);
}
document.addEventListener("visibilitychange", () => {
  if (document.visibilityState === "hidden") keep();
});
window.addEventListener("pagehide", keep);
document.addEventListener("freeze", keep);

// ---- the start ----------------------------------------------------------

// The service worker fetches the whole site at once: after the first picture, so
// that Vyx loads first.
function keepSiteForOffline() {
  if ("serviceWorker" in navigator) navigator.serviceWorker.register("sw.js").catch(() => {});
}
// The kept site answered because the network was slow, and the network brought a new one.
if ("serviceWorker" in navigator) {
  navigator.serviceWorker.addEventListener("message", (event) => {
    if (event.data && event.data.kind === "new-version" && !page.newVersion) {
      page.newVersion = true;
      showMessage("Jest nowa wersja Vyx: zacznie działać przy następnym uruchomieniu strony.");
    }
  });
}

if (location.protocol === "file:") {
  // Browsers fetch nothing from a file:// page.
  statusLine.textContent = "Vyx potrzebuje serwera WWW, np.: python3 -m http.server -d build-web/site 8000";
} else if (navigator.locks) {
  loadPrograms();  // compiled while the lock is asked for
  // One page at a time owns SETUP.GRA; a second one waits until the first is gone.
  navigator.locks.request("vyx", { ifAvailable: true }, (lock) => {
    if (lock) {
      startProgram("Vyx");
      return new Promise(() => {});
    }
    statusLine.textContent = "Vyx jest już otwarty w innej karcie lub oknie. Ta karta zacznie, gdy tamta zostanie zamknięta.";
    page.state = "elsewhere";
    return navigator.locks.request("vyx", () => {
      startProgram("Vyx");
      return new Promise(() => {});
    });
  });
} else {
  startProgram("Vyx");
}
