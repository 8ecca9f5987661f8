// The browser's storage of the programs' files: an IndexedDB database as emscripten's
// IDBFS keeps a folder (web_files.cpp mounts it at /store in each program run), and a
// copy of that folder kept synchronously when the page goes, for the saves the page
// had no time to finish.
"use strict";

// Opened at once, as IDBFS opens it: on a first visit the browser takes a few
// hundred ms to create it, which pass while the page and Vyx load. IDBFS then
// uses this connection.
const kStorage = { name: "/store", version: 21, objects: "FILE_DATA" };

function openStorage() {
  return new Promise((resolve) => {
    try {
      const request = indexedDB.open(kStorage.name, kStorage.version);
      request.onupgradeneeded = () => {
        request.result.createObjectStore(kStorage.objects).createIndex("timestamp", "timestamp", { unique: false });
      };
      request.onsuccess = () => {
        const storage = request.result;
        // Closed by the browser (the site's data cleared) or asked to make way for
        // another version: the next run opens the storage again.
        const reopen = () => {
          storage.close();
          if (storageOpening === opening) storageOpening = opening = openStorage();
        };
        storage.onclose = storage.onversionchange = reopen;
        resolve(storage);
      };
      request.onerror = request.onblocked = () => resolve(null);
    } catch (error) {
      resolve(null);  // no IndexedDB: the programs find out for themselves
    }
  });
}
let storageOpening = null, opening = null;
storageOpening = opening = openStorage();

// The early connection, where it is the database IDBFS of `version` with its
// `objects` would open; otherwise none, and IDBFS opens its own.
async function storageFor(version, objects) {
  const storage = await storageOpening;
  if (storage && (storage.version !== version || !storage.objectStoreNames.contains(objects))) {
    storage.close();  // it would hold back IDBFS's upgrade
    storageOpening = Promise.resolve(null);
    return null;
  }
  return storage;
}

function indexedDBPresent() {
  try {
    return !!window.indexedDB;
  } catch (error) {
    return false;
  }
}

// emscripten's storage aborts the program where the browser has no IndexedDB.
const kNoIndexedDB = "brak IndexedDB";
function syncStorage(fs, populate) {
  if (!indexedDBPresent()) return Promise.reject(new Error(kNoIndexedDB));
  return new Promise((resolve, reject) => fs.syncfs(populate, (error) => (error ? reject(error) : resolve())));
}

// Puts `bytes` in the storage as `name`; a storage that refuses them keeps what it
// held, in memory too. A connection the browser closed is opened again (`reopen`)
// and the save tried once more.
async function storeFile(fs, name, bytes, reopen) {
  const path = "/store/" + name;
  let previous = null;
  try {
    previous = fs.readFile(path);
  } catch (error) {
    // a first save
  }
  fs.writeFile(path, bytes);
  try {
    try {
      await syncStorage(fs, false);
    } catch (error) {
      if (!reopen || !indexedDBPresent()) throw error;
      reopen();
      await syncStorage(fs, false);
    }
    keptCopy.drop();  // the storage holds all of it now
  } catch (error) {
    if (previous) fs.writeFile(path, previous);
    else fs.unlink(path);
    keptCopy.drop();  // it may hold the refused bytes
    throw error;
  }
}

// Takes `name` out of the storage.
async function forgetFile(fs, name) {
  try {
    fs.unlink("/store/" + name);
  } catch (error) {
    return;  // not stored
  }
  await syncStorage(fs, false);
  keptCopy.drop();  // it may still hold the file
}

// The files of the storage's folder in `fs`, by name.
function storedFiles(fs) {
  const files = new Map();
  for (const name of fs.readdir("/store")) {
    const path = "/store/" + name;
    if (fs.isFile(fs.stat(path).mode)) files.set(name, fs.readFile(path));
  }
  return files;
}

// A page that goes (reload, navigation, the back/forward cache, a closed tab) may be
// gone before its storage finishes a save. So the folder's files, as the programs
// left them, are also copied synchronously into localStorage, stamped with the time;
// the next start takes the copy where it is newer than everything the storage holds.
const keptCopy = (() => {
  const kKey = "vyx-kept-files";

  function encode(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function decode(text) {
    return Uint8Array.from(atob(text), (ch) => ch.charCodeAt(0));
  }

  function read() {
    try {
      const copy = JSON.parse(localStorage.getItem(kKey));
      return copy && typeof copy.stamp === "number" && copy.files ? copy : null;
    } catch (error) {
      return null;
    }
  }

  return {
    keep(fs) {
      try {
        const files = {};
        for (const [name, bytes] of storedFiles(fs)) files[name] = encode(bytes);
        localStorage.setItem(kKey, JSON.stringify({ stamp: Date.now(), files }));
      } catch (error) {
        // no localStorage, or full: what the storage finishes is kept
      }
    },
    drop() {
      try {
        localStorage.removeItem(kKey);
      } catch (error) {
        // nothing kept
      }
    },
    // The copy's bytes of `name` where the copy is newer than `stampMs`; undefined where
    // it is not, null where the newer copy has no such file.
    newerFile(name, stampMs) {
      const copy = read();
      if (!copy || copy.stamp <= stampMs) return undefined;
      return name in copy.files ? decode(copy.files[name]) : null;
    },
    // Makes the storage's folder in `fs` the copy where the copy is newer than every
    // file there, stores it, and drops the copy.
    async take(fs) {
      const copy = read();
      if (!copy) return;
      const held = storedFiles(fs);
      let newest = 0;
      for (const name of held.keys()) newest = Math.max(newest, fs.stat("/store/" + name).mtime.getTime());
      if (copy.stamp > newest) {
        for (const name of held.keys()) if (!(name in copy.files)) fs.unlink("/store/" + name);
        for (const [name, text] of Object.entries(copy.files)) fs.writeFile("/store/" + name, decode(text));
        await syncStorage(fs, false);
      }
      this.drop();
    },
  };
})();

// The stored `name` read from the storage itself, for a page whose programs have not
// run (a second tab): the kept copy where it is newer; null where none is stored.
async function readStoredFile(name) {
  let entry = null;
  try {
    const storage = await storageOpening;
    if (storage) {
      entry = await new Promise((resolve, reject) => {
        const request = storage.transaction(kStorage.objects, "readonly").objectStore(kStorage.objects)
          .get(kStorage.name + "/" + name);
        request.onsuccess = () => resolve(request.result || null);
        request.onerror = () => reject(request.error);
      });
    }
  } catch (error) {
    entry = null;
  }
  const stamp = entry && entry.timestamp ? new Date(entry.timestamp).getTime() : 0;
  const copied = keptCopy.newerFile(name, stamp);
  if (copied !== undefined) return copied;
  return entry && entry.contents ? new Uint8Array(entry.contents) : null;
}
