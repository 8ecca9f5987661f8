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
// A file the storage holds (the tournament's journal) stays in step with it: each
// write shows at once in the storage's folder, where the page's copy at its going
// finds it; a flush stores it; a removal removes it there too.
EM_JS(int, vyx_web_stored_descriptor, (int fd), {
  try {
    return FS.analyzePath("/store/" + FS.getStream(fd).node.name).exists ? 1 : 0;
  } catch (error) {
    return 0;
  }
});

EM_JS(void, vyx_web_mirror_descriptor, (int fd), {
  const node = FS.getStream(fd).node;
  FS.writeFile("/store/" + node.name, FS.readFile(FS.getPath(node)));
});

EM_JS(int, vyx_web_keep_descriptor, (int fd), {
  return Asyncify.handleSleep(function(wakeUp) { (async function() {
    const node = FS.getStream(fd).node;
    try {
      await Module.vyxHost.store(FS, node.name, FS.readFile(FS.getPath(node)), function() { delete IDBFS.dbs["/store"]; });
      return 1;
    } catch (error) {
      Module.vyxHost.storeFailed(node.name, error);
      return 0;
    }
  })().then(function(kept) { Module.vyxHost.wake(wakeUp, kept); }); });
});

EM_JS(int, vyx_web_is_stored, (const char* path), {
  return FS.analyzePath("/store/" + UTF8ToString(path).split("/").pop()).exists ? 1 : 0;
});

EM_JS(void, vyx_web_forget_file, (const char* path), {
  return Asyncify.handleSleep(function(wakeUp) { (async function() {
    try {
      await Module.vyxHost.forget(FS, UTF8ToString(path).split("/").pop());
    } catch (error) {
      /* the storage keeps it; the next start finds it and deals with it */
    }
  })().then(function() { Module.vyxHost.wake(wakeUp); }); });
});
// clang-format on

namespace platform {

void WebFileSystem::PrepareFolder() { vyx_web_prepare_folder(); }

int WebFileSystem::Rename(const char* from, const char* to) {
  if (!vyx_web_store_file(from, to)) {
    errno = ENOSPC;
    return -1;
  }
  const bool wasStored = vyx_web_is_stored(from);
  const int renamed = FileSystem::Rename(from, to);
  if (renamed == 0 && wasStored) vyx_web_forget_file(from);  // a file set aside under another name
  return renamed;
}

ssize_t WebFileSystem::WriteAt(int fd, const void* buffer, size_t size, off_t offset) {
  const ssize_t written = FileSystem::WriteAt(fd, buffer, size, offset);
  if (written > 0 && vyx_web_stored_descriptor(fd)) vyx_web_mirror_descriptor(fd);
  return written;
}

int WebFileSystem::Sync(int fd) {
  if (FileSystem::Sync(fd) != 0) return -1;
  if (vyx_web_stored_descriptor(fd) && !vyx_web_keep_descriptor(fd)) {
    errno = ENOSPC;
    return -1;
  }
  return 0;
}

int WebFileSystem::Unlink(const char* path) {
  const bool stored = vyx_web_is_stored(path);
  const int removed = FileSystem::Unlink(path);
  if (removed == 0 && stored) vyx_web_forget_file(path);
  return removed;
}

}  // namespace platform
