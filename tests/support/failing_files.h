#pragma once
// A file system that keeps a log of the calls made through it and can make one
// kind of call fail: every such call, or only the nth.
#include <string>
#include <vector>

#include "platform/file_system.h"

enum class FileOp { Open, Read, Write, Sync, Truncate, Close, Rename, Unlink, Access };
const char* FileOpName(FileOp op);

struct FileCall {
  FileOp op;
  std::string path;  // the file the call was on; for Rename its source
};

class FailingFiles : public platform::FileSystem {
 public:
  static constexpr int kEveryCall = -1;
  // As `err`: the read or write moves only half of what was asked, without an error.
  static constexpr int kShortTransfer = 0;

  FailingFiles() = default;  // fails nothing, only keeps the log
  // Calls of `op` fail with errno `err`: all of them, or the one numbered `nth`
  // (counted from 0). Only the write-permission checks count as Access calls:
  // a failed existence check would just say "no such file".
  FailingFiles(FileOp op, int err, int nth = kEveryCall);

  // As a folder the player may not write to: every file to be created is refused
  // (EACCES), besides the failure the file system was made with.
  void RefuseNewFiles() { refuseNewFiles_ = true; }

  const std::vector<FileCall>& Calls() const { return calls_; }
  bool FaultHit() const { return hit_; }

  int Open(const char* path, int flags, mode_t mode) override;
  ssize_t ReadAt(int fd, void* buffer, size_t size, off_t offset) override;
  ssize_t WriteAt(int fd, const void* buffer, size_t size, off_t offset) override;
  int Sync(int fd) override;
  int Truncate(int fd, off_t length) override;
  int CloseFd(int fd) override;
  int Rename(const char* from, const char* to) override;
  int Unlink(const char* path) override;
  int Access(const char* path, int mode) override;

 private:
  // Logs the call; true when it is the one to fail (errno is then set).
  bool Fails(FileOp op, const std::string& path, bool counts = true);
  std::string PathOf(int fd) const;

  bool armed_ = false;
  bool refuseNewFiles_ = false;
  FileOp op_ = FileOp::Open;
  int err_ = 0;
  int nth_ = kEveryCall;
  int seen_ = 0;  // calls of op_ so far
  bool hit_ = false;
  std::vector<FileCall> calls_;
  std::vector<std::pair<int, std::string>> open_;  // fd -> path
};

// Puts a file system in force for the life of the guard.
class FileSystemInForce {
 public:
  explicit FileSystemInForce(platform::FileSystem& files) { platform::SetFileSystem(&files); }
  ~FileSystemInForce() { platform::SetFileSystem(nullptr); }
  FileSystemInForce(const FileSystemInForce&) = delete;
  FileSystemInForce& operator=(const FileSystemInForce&) = delete;
};
