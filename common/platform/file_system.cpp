/*
 * Passes each file operation straight to its POSIX call, and hands callers whichever FileSystem
 * object is currently selected. Replacing that object redirects every later call made through
 * Files().
 */
#include "platform/file_system.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace platform {

int FileSystem::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
// Reading at an explicit offset leaves the descriptor's own position alone; fewer bytes than asked
// may come back.
ssize_t FileSystem::ReadAt(int fd, void* buffer, size_t size, off_t offset) {
  return ::pread(fd, buffer, size, offset);
}
ssize_t FileSystem::WriteAt(int fd, const void* buffer, size_t size, off_t offset) {
  return ::pwrite(fd, buffer, size, offset);
}
int FileSystem::Sync(int fd) { return ::fsync(fd); }
int FileSystem::Truncate(int fd, off_t length) { return ::ftruncate(fd, length); }
int FileSystem::CloseFd(int fd) { return ::close(fd); }
int FileSystem::Rename(const char* from, const char* to) { return ::rename(from, to); }
int FileSystem::Unlink(const char* path) { return ::unlink(path); }
int FileSystem::Access(const char* path, int mode) { return ::access(path, mode); }

namespace {
FileSystem realFiles;
FileSystem* files = &realFiles;
}  // namespace

FileSystem& Files() { return *files; }
// Only the pointer is kept, so a replacement must outlive its use here.
void SetFileSystem(FileSystem* replacement) { files = replacement ? replacement : &realFiles; }

}  // namespace platform
