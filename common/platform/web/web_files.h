#pragma once
// The programs' folder in the page: the site's data files side by side with
// what the programs saved before, which lives in the browser's storage
// (IndexedDB). A file is stored, and the storage flushed, as soon as a save of
// it is complete, so a reload right after a save keeps it.
#include "platform/file_system.h"

namespace platform {

class WebFileSystem : public FileSystem {
 public:
  // Fills the current folder from the site and the storage and goes there.
  // Waits for the storage (the browser runs meanwhile).
  static void PrepareFolder();

  // A save is complete when its temporary file takes the file's name: the
  // storage takes it first, and one that refuses it fails the save as a full
  // disk, the old file kept in both places.
  int Rename(const char* from, const char* to) override;

  // A file the storage holds (the tournament's journal), kept in step with it:
  // written, it shows in the storage's folder at once (the page's copy as it goes
  // finds it); flushed, it is stored; removed, it goes from the storage too.
  ssize_t WriteAt(int fd, const void* buffer, size_t size, off_t offset) override;
  int Sync(int fd) override;
  int Unlink(const char* path) override;
};

}  // namespace platform
