// The browser's storage of SETUP.GRA: an IndexedDB database as emscripten's IDBFS
// keeps a folder (web_files.cpp mounts it at /store in each program run).
"use strict";

// Opened at once, as IDBFS opens it: on a first visit the browser takes a few
// hundred ms to create it, which pass while the page and Vyx load. IDBFS then
// uses this connection.
const kStorage = { name: "/store", version: 21, objects: "FILE_DATA" };
let storageOpening = new Promise((resolve) => {
  try {
    const request = indexedDB.open(kStorage.name, kStorage.version);
    request.onupgradeneeded = () => {
      request.result.createObjectStore(kStorage.objects).createIndex("timestamp", "timestamp", { unique: false });
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = request.onblocked = () => resolve(null);
  } catch (error) {
    resolve(null);  // no IndexedDB: the programs find out for themselves
  }
});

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
function syncStorage(fs, populate) {
  if (!indexedDBPresent()) return Promise.reject(new Error("brak IndexedDB"));
  return new Promise((resolve, reject) => fs.syncfs(populate, (error) => (error ? reject(error) : resolve())));
}

// Puts `bytes` in the storage as `name`; a storage that refuses them keeps
// what it held, in memory too.
async function storeFile(fs, name, bytes) {
  const path = "/store/" + name;
  let previous = null;
  try {
    previous = fs.readFile(path);
  } catch (error) {
    // a first save
  }
  fs.writeFile(path, bytes);
  try {
    await syncStorage(fs, false);
  } catch (error) {
    if (previous) fs.writeFile(path, previous);
    else fs.unlink(path);
    throw error;
  }
}
