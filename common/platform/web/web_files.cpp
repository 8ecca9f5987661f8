#include "web_files.h"

#include <emscripten.h>

#include <cerrno>

// The storage is an IndexedDB folder (IDBFS) mounted at /store; the programs
// run in /vyx. Module.vyxHost.files holds the site's data files by name. Without
// a storage (a browser that refuses IndexedDB) every save fails.

// The page's JavaScript, kept as written. Each wait ends through the page's
// wake, which lets a program that ends meanwhile leave its stack (Halt).
// clang-format off
EM_JS(void, vyx_web_prepare_folder, (), {
  return Asyncify.handleSleep(function(wakeUp) { (async function() {
    const host = Module.vyxHost;
    FS.mkdir("/store");
    FS.mount(IDBFS, {}, "/store");
    /* The page opened the database at its start (storage.js). */
    const opened = await host.storageFor(IDBFS.DB_VERSION, IDBFS.DB_STORE_NAME);
    if (opened) IDBFS.dbs["/store"] = opened;
    try {
      await host.load(FS);
      await host.takeKeptCopy(FS);  /* what a page that went had no time to store */
    } catch (error) {
      host.storageMissing(error);  /* the programs run, their saves fail */
    }
    FS.mkdir("/vyx");
    host.files.forEach(function(bytes, name) { FS.writeFile("/vyx/" + name, bytes); });
    for (const name of FS.readdir("/store")) {
      if (name == "." || name == "..") continue;
      FS.writeFile("/vyx/" + name, FS.readFile("/store/" + name));
    }
    FS.chdir("/vyx");
    host.folderReady(FS);
  })().then(function() { Module.vyxHost.wake(wakeUp); }); });
});

// Stores the finished temporary file `from` under the name `to`: the file takes
// that name only once the storage holds it.
EM_JS(int, vyx_web_store_file, (const char* from, const char* to), {
  return Asyncify.handleSleep(function(wakeUp) { (async function() {
    const file = UTF8ToString(to).split("/").pop();
    try {
      /* A closed connection is dropped, and IDBFS opens a new one. */
      await Module.vyxHost.store(FS, file, FS.readFile(UTF8ToString(from)), function() { delete IDBFS.dbs["/store"]; });
      Module.vyxHost.stored(file);
      return 1;
    } catch (error) {
      Module.vyxHost.storeFailed(file, error);
      return 0;
    }
  })().then(function(stored) { Module.vyxHost.wake(wakeUp, stored); }); });
});
// clang-format on

namespace platform {

void WebFileSystem::PrepareFolder() { vyx_web_prepare_folder(); }

int WebFileSystem::Rename(const char* from, const char* to) {
  if (!vyx_web_store_file(from, to)) {
    errno = ENOSPC;
    return -1;
  }
  return FileSystem::Rename(from, to);
}

}  // namespace platform
