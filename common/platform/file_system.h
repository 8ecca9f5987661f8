#pragma once
// The OS file calls behind the typed files, replaceable so that tests can make
// any one of them fail.
#include <sys/types.h>

namespace platform {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Each returns what the POSIX call returns; on failure -1 with errno set.
  virtual int Open(const char* path, int flags, mode_t mode);
  virtual ssize_t ReadAt(int fd, void* buffer, size_t size, off_t offset);
  virtual ssize_t WriteAt(int fd, const void* buffer, size_t size, off_t offset);
  virtual int Sync(int fd);
  virtual int Truncate(int fd, off_t length);
  virtual int CloseFd(int fd);
  virtual int Rename(const char* from, const char* to);
  virtual int Unlink(const char* path);
  virtual int Access(const char* path, int mode);
};

// The file system in force (the real one unless a test set another).
FileSystem& Files();
void SetFileSystem(FileSystem* replacement);  // nullptr: back to the real one

}  // namespace platform
