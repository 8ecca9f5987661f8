// The three programs in the page: their module loaded once, each run a new instance
// of it with the running program's side of the page (its host), and what the page
// says when a run ends.
import { page, statusLine, showMessage } from "./page_state.js";
import { canvas, presentPicture, toggleFullscreen } from "./picture.js";
import { dataFiles } from "./game_files.js";
import { keepSiteForOffline } from "./offline.js";

// index.html?seed=N: every run draws the same words and numbers (replays, tests).
const seedParameter = new URLSearchParams(location.search).get("seed");
const fixedSeed = /^[0-9]{1,15}$/.test(seedParameter || "") ? Number(seedParameter) : null;

const choices = document.getElementById("choices");
const report = document.getElementById("report");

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
export function loadPrograms() {
  if (!loading) loading = Promise.all([loadScript(), compileWasm()]).catch((error) => {
    loading = null;
    throw error;
  });
  return loading;
}

let host = null;      // the running program's side of the page
// The file system of the last run whose storage's folder was read in: until a new
// run's is, its folder is empty or partial, and a copy of it kept as the page goes
// (leaving.js) would stand for a storage without the player's files.
let lastFolder = null;

// The host of the program that runs or ran last, or null before the first run.
export function currentHost() { return host; }
export function programRuns() { return host && host.running; }
// The file system of the last run that read its folder in, or null before the first.
export function lastFiles() { return lastFolder; }
// An event for the running program, of a kind of web_protocol.js.
export function pushEvent(event) {
  if (programRuns()) host.push(event);
}

// Remote play's room (remote/remote.js), which the programs reach as
// Module.vyxHost.remote; null while the page plays alone.
let remoteRoom = () => null;
export function setRemoteRoom(room) { remoteRoom = room; }
// Something came for the program that waits (the other device's lines).
export function wakeProgram() {
  if (programRuns()) host.nudge();
}

// The parts of the page that follow the runs: each may have started(name),
// narrated(name, text), keysAnswered(keys) (kScreenKeys of web_protocol.js) and ended().
const followers = [];
export function followRuns(follower) { followers.push(follower); }
function tellFollowers(what, ...values) {
  for (const follower of followers) if (follower[what]) follower[what](...values);
}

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
    nudge: resume,
    get remote() { return remoteRoom(); },
    running: true,
    seed: fixedSeed,
    // The program's picture, of which the rectangle x, y, width, height changed.
    present(bytes, x, y, width, height) {
      presentPicture(bytes, x, y, width, height);
      if (page.firstPictureMs === null) {
        page.firstPictureMs = performance.now();
        keepSiteForOffline();
      }
    },
    setCursorVisible(visible) { canvas.style.cursor = visible ? "default" : "none"; },
    narrate(text, assertive) {
      narration.say(text, assertive);
      tellFollowers("narrated", name, text);
    },
    recap(text) { narration.recap(text); },
    answerKeys(keys) { tellFollowers("keysAnswered", keys); },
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
      lastFolder = fs;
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
      programEnded(name, code, errors.length ? errors.join("\n") : screenText);
    },
  };
}

export async function startProgram(name) {
  choices.hidden = true;
  tellFollowers("started", name);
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
    await factory({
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
  tellFollowers("ended");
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
}

for (const button of choices.querySelectorAll("button")) {
  button.addEventListener("click", () => startProgram(button.dataset.program));
}
