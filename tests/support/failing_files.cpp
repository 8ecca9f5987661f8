/*
 * Passes file calls on to the real file system, logging each one and making chosen ones fail.
 * Every override asks Fails first, which writes the log and decides; unless the call is to fail,
 * the base class does the work. Open and CloseFd keep a list of descriptors and paths, so that
 * calls given only a descriptor can be logged by file.
 */
#include "failing_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

const char* FileOpName(FileOp op) {
  switch (op) {
    case FileOp::Open:
      return "open";
    case FileOp::Read:
      return "read";
    case FileOp::Write:
      return "write";
    case FileOp::Sync:
      return "sync";
    case FileOp::Truncate:
      return "truncate";
    case FileOp::Close:
      return "close";
    case FileOp::Rename:
      return "rename";
    case FileOp::Unlink:
      return "unlink";
    case FileOp::Access:
      return "access";
  }
  return "?";
}

FailingFiles::FailingFiles(FileOp op, int err, int nth) : armed_(true), op_(op), err_(err), nth_(nth) {}

bool FailingFiles::Fails(FileOp op, const std::string& path, bool counts) {
  // Logged before the decision, so failed calls are in the log too.
  calls_.push_back({op, path});
  if (!armed_ || op != op_ || !counts) return false;
  // Only calls of the chosen kind advance the number. With nth_ = 2 the first two pass, the third
  // fails and later ones pass again.
  const int number = seen_++;
  if (nth_ != kEveryCall && number != nth_) return false;
  hit_ = true;
  errno = err_;
  return true;
}

std::string FailingFiles::PathOf(int fd) const {
  const auto it = std::find_if(open_.begin(), open_.end(), [fd](const auto& entry) { return entry.first == fd; });
  // A descriptor not opened through this object gives an empty path.
  return it == open_.end() ? std::string() : it->second;
}

int FailingFiles::Open(const char* path, int flags, mode_t mode) {
  if (Fails(FileOp::Open, path)) return -1;
  // Comes after Fails, so a refused call is logged as well and a planned failure takes precedence
  // with its own errno.
  if (refuseNewFiles_ && (flags & O_CREAT)) {
    errno = EACCES;
    return -1;
  }
  const int fd = FileSystem::Open(path, flags, mode);
  if (fd >= 0) open_.emplace_back(fd, path);
  return fd;
}

ssize_t FailingFiles::ReadAt(int fd, void* buffer, size_t size, off_t offset) {
  // A short transfer really moves the first half, rounded down: of 190 bytes 95 are read, and the
  // caller gets that count instead of -1.
  if (Fails(FileOp::Read, PathOf(fd)))
    return err_ == kShortTransfer ? FileSystem::ReadAt(fd, buffer, size / 2, offset) : -1;
  return FileSystem::ReadAt(fd, buffer, size, offset);
}

ssize_t FailingFiles::WriteAt(int fd, const void* buffer, size_t size, off_t offset) {
  if (Fails(FileOp::Write, PathOf(fd)))
    return err_ == kShortTransfer ? FileSystem::WriteAt(fd, buffer, size / 2, offset) : -1;
  return FileSystem::WriteAt(fd, buffer, size, offset);
}

int FailingFiles::Sync(int fd) { return Fails(FileOp::Sync, PathOf(fd)) ? -1 : FileSystem::Sync(fd); }

int FailingFiles::Truncate(int fd, off_t length) {
  return Fails(FileOp::Truncate, PathOf(fd)) ? -1 : FileSystem::Truncate(fd, length);
}

// A failing close still releases the descriptor, as close(2) does.
int FailingFiles::CloseFd(int fd) {
  // Decided before closing, while the path can still be looked up.
  const bool fails = Fails(FileOp::Close, PathOf(fd));
  const int result = FileSystem::CloseFd(fd);
  // The system hands out descriptor numbers again; an old entry would be found first and give the
  // next file the wrong path.
  std::erase_if(open_, [fd](const auto& entry) { return entry.first == fd; });
  if (!fails) return result;
  // Set again because the real close in between may have changed errno.
  errno = err_;
  return -1;
}

int FailingFiles::Rename(const char* from, const char* to) {
  return Fails(FileOp::Rename, from) ? -1 : FileSystem::Rename(from, to);
}

int FailingFiles::Unlink(const char* path) { return Fails(FileOp::Unlink, path) ? -1 : FileSystem::Unlink(path); }

int FailingFiles::Access(const char* path, int mode) {
  // Existence checks are logged but passed with counts false, so they neither fail nor use up a
  // number.
  return Fails(FileOp::Access, path, mode == W_OK) ? -1 : FileSystem::Access(path, mode);
}
