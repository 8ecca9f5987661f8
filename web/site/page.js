// The page around the programs: one canvas, the three programs started in it one
// at a time, SETUP.GRA kept in the browser's storage, its download and upload.
"use strict";

const kWidth = 640, kHeight = 480;
const kSettingsName = "SETUP.GRA", kSettingsSize = 190;
// The game folder's data files, side by side with the programs.
const kDataFiles = ["Vyx1.dat", "Vyx2.dat", "EGAVGA.BGI", "TRIP.CHR", "SANS.CHR", kSettingsName];

// index.html?seed=N: every run draws the same words and numbers (replays, tests).
const seedParameter = new URLSearchParams(location.search).get("seed");
const fixedSeed = /^[0-9]{1,15}$/.test(seedParameter || "") ? Number(seedParameter) : null;

const stage = document.getElementById("stage");
const canvas = document.getElementById("screen");
const context = canvas.getContext("2d", { alpha: false });
const image = context.createImageData(kWidth, kHeight);
const choices = document.getElementById("choices");
const statusLine = document.getElementById("status");
const report = document.getElementById("report");
const message = document.getElementById("message");
const upload = document.getElementById("upload");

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
};
window.vyxPage = page;

// ---- the picture --------------------------------------------------------

// The largest whole scale that fits in device pixels; smaller screens get the
// picture shrunk to fit with its shape kept.
function fitCanvas() {
  const ratio = window.devicePixelRatio || 1;
  const width = stage.clientWidth * ratio, height = stage.clientHeight * ratio;
  let scale = Math.floor(Math.min(width / kWidth, height / kHeight));
  if (scale < 1) scale = Math.min(width / kWidth, height / kHeight);
  canvas.style.width = (kWidth * scale / ratio) + "px";
  canvas.style.height = (kHeight * scale / ratio) + "px";
}
window.addEventListener("resize", fitCanvas);
document.addEventListener("fullscreenchange", fitCanvas);
fitCanvas();

function toggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else stage.requestFullscreen().catch(() => {});
}
document.getElementById("fullscreen").addEventListener("click", () => {
  toggleFullscreen();
  canvas.focus();
});

// ---- the data files -----------------------------------------------------

// A file missing from the site is missing from the programs' folder too.
const dataFiles = Promise.all(kDataFiles.map(async (name) => {
  try {
    const response = await fetch(name);
    return response.ok ? [name, new Uint8Array(await response.arrayBuffer())] : null;
  } catch (error) {
    return null;
  }
})).then((entries) => new Map(entries.filter((entry) => entry)));

// ---- the programs -------------------------------------------------------

const compiled = new Map();  // program name -> [factory, WebAssembly.Module] promise

function loadScript(name) {
  return new Promise((resolve, reject) => {
    const script = document.createElement("script");
    script.src = name + ".js";
    script.onload = () => resolve(window["vyxProgram_" + name]);
    script.onerror = () => reject(new Error(name + ".js"));
    document.head.appendChild(script);
  });
}

// A server that does not send .wasm as application/wasm still serves the bytes.
async function compileWasm(name) {
  try {
    return await WebAssembly.compileStreaming(fetch(name + ".wasm"));
  } catch (error) {
    const response = await fetch(name + ".wasm");
    if (!response.ok) throw new Error(name + ".wasm");
    return WebAssembly.compile(await response.arrayBuffer());
  }
}

function loadProgram(name) {
  if (!compiled.has(name)) compiled.set(name, Promise.all([loadScript(name), compileWasm(name)]));
  return compiled.get(name);
}

let host = null;      // the running program's side of the page
let lastModule = null;  // the last program started: its file system reaches the storage

function syncStorage(fs, populate) {
  return new Promise((resolve, reject) => fs.syncfs(populate, (error) => (error ? reject(error) : resolve())));
}

function makeHost(name, files) {
  const events = [];
  let wakeUp = null, timer = 0;
  const errors = [];
  const resume = () => {
    if (!wakeUp) return;
    const wake = wakeUp;
    wakeUp = null;
    clearTimeout(timer);
    wake();
  };
  return {
    name, files, events, errors,
    running: true,
    seed: fixedSeed,
    // The program's picture, of which the rectangle x, y, width, height changed.
    present(bytes, x, y, width, height) {
      const rows = [y * kWidth * 4, (y + height) * kWidth * 4];
      image.data.set(bytes.subarray(rows[0], rows[1]), rows[0]);
      context.putImageData(image, 0, 0, x, y, width, height);
      if (page.firstPictureMs === null) page.firstPictureMs = performance.now();
    },
    setCursorVisible(visible) { canvas.style.cursor = visible ? "default" : "none"; },
    narrate(text, assertive) { narration.say(text, assertive); },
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
    sync(fs, populate) {
      return this.storageError ? Promise.reject(this.storageError) : syncStorage(fs, populate);
    },
    storageError: null,
    storageMissing(error) {
      this.storageError = error;
      showMessage("Pamiec przegladarki jest niedostepna (" + error + "): SETUP.GRA nie zostanie zapisany.", true);
    },
    stored(file) {
      page.saves += 1;
      showMessage("");
    },
    storeFailed(file, error) {
      showMessage("Nie udalo sie zapisac " + file + " w pamieci przegladarki: " + error, true);
    },
    ended(code, screenText) {
      this.running = false;
      programEnded(name, code, errors.length ? errors.join("\n") : screenText);
    },
  };
}

async function startProgram(name) {
  choices.hidden = true;
  upload.disabled = true;
  report.textContent = "";
  statusLine.textContent = "Ladowanie programu " + name + "...";
  page.state = "running";
  page.program = name;
  page.exitCode = null;
  page.lastWords = "";
  canvas.style.cursor = "default";
  canvas.focus();
  let factory, wasm, files;
  try {
    [[factory, wasm], files] = await Promise.all([loadProgram(name), dataFiles]);
  } catch (error) {
    programEnded(name, null, "Nie mozna zaladowac programu: " + error.message);
    return;
  }
  host = makeHost(name, files);
  const thisHost = host;
  statusLine.textContent = "Dziala: " + name;
  try {
    lastModule = await factory({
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
          programEnded(name, null, "Blad programu: " + what);
        }
      },
    });
  } catch (error) {
    if (thisHost.running) {
      thisHost.running = false;
      programEnded(name, null, "Blad programu: " + error);
    }
  }
}

function programEnded(name, code, lastWords) {
  page.endedMs = performance.now();
  page.state = "ended";
  page.exitCode = code;
  page.lastWords = lastWords;
  page.runs += 1;
  canvas.style.cursor = "default";
  statusLine.textContent = code === null
    ? "Program " + name + " przerwal dzialanie."
    : "Program " + name + " zakonczyl dzialanie, kod wyjscia " + code + ".";
  report.textContent = lastWords;
  choices.hidden = false;
  upload.disabled = false;
}

for (const button of choices.querySelectorAll("button")) {
  button.addEventListener("click", () => startProgram(button.dataset.program));
}

// ---- input --------------------------------------------------------------

function programRuns() { return host && host.running; }

document.addEventListener("keydown", (event) => {
  if (!programRuns() || event.target instanceof HTMLInputElement) return;  // the upload, the switch
  // The browser keeps its own full-screen and developer keys.
  if (event.key === "F11" || event.key === "F12") return;
  event.preventDefault();
  host.push({
    kind: 1, code: event.code, key: event.key,
    ctrl: event.ctrlKey ? 1 : 0, alt: event.altKey ? 1 : 0,
    altGraph: event.getModifierState("AltGraph") ? 1 : 0,
  });
});

// Pointer positions as picture pixels, whatever the canvas's scale.
function pushPointer(event) {
  if (!programRuns()) return;
  const rect = canvas.getBoundingClientRect();
  const x = Math.floor((event.clientX - rect.left) * kWidth / rect.width);
  const y = Math.floor((event.clientY - rect.top) * kHeight / rect.height);
  host.push({
    kind: 2,
    x: Math.min(Math.max(x, 0), kWidth - 1),
    y: Math.min(Math.max(y, 0), kHeight - 1),
    buttons: event.buttons & 7,
    touch: event.pointerType === "touch" ? 1 : 0,
  });
}
canvas.addEventListener("pointerdown", (event) => {
  canvas.focus();
  canvas.setPointerCapture(event.pointerId);
  event.preventDefault();
  pushPointer(event);
});
canvas.addEventListener("pointermove", pushPointer);
canvas.addEventListener("pointerup", pushPointer);
canvas.addEventListener("pointercancel", pushPointer);
canvas.addEventListener("contextmenu", (event) => event.preventDefault());

// ---- SETUP.GRA: download and upload -------------------------------------

function showMessage(text, refused) {
  message.textContent = text;
  message.className = refused ? "refused" : "";
}

// The file the programs read now: the stored one, or the site's default.
function currentSettings() {
  if (!lastModule) return null;
  try {
    return lastModule.FS.readFile("/vyx/" + kSettingsName);
  } catch (error) {
    return null;
  }
}

document.getElementById("download").addEventListener("click", () => {
  const bytes = currentSettings();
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

// Why `bytes` cannot be a SETUP.GRA, or "" when it can: one record of 190 bytes
// whose names and note are no longer than their places in it.
function settingsFault(bytes) {
  if (bytes.length < kSettingsSize)
    return "jest za krotki (" + bytes.length + " B, SETUP.GRA ma " + kSettingsSize + " B)";
  if (bytes.length > kSettingsSize)
    return "jest za dlugi (" + bytes.length + " B, SETUP.GRA ma " + kSettingsSize + " B)";
  for (let entry = 0; entry < 5; ++entry)
    if (bytes[entry * 13 + 2] > 10) return "nie jest plikiem SETUP.GRA (imie na liscie wynikow za dlugie)";
  if (bytes[69] > 120) return "nie jest plikiem SETUP.GRA (notatka za dluga)";
  return "";
}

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
    lastModule.FS.writeFile("/store/" + kSettingsName, bytes);
    await syncStorage(lastModule.FS, false);
    lastModule.FS.writeFile("/vyx/" + kSettingsName, bytes);
    showMessage("Wczytano SETUP.GRA z pliku " + file.name + ".");
  } catch (error) {
    showMessage("Nie udalo sie zapisac SETUP.GRA: " + error, true);
  }
});

// The page opens on the game.
startProgram("Vyx");
