#include "typed_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "error_line.h"
#include "file_replacement.h"
#include "file_system.h"

int DosErrorFromErrno(int err) {
  switch (err) {
    case ENOENT: return 2;
    case ENOTDIR: case ENAMETOOLONG: case ELOOP: return 3;
    case EMFILE: case ENFILE: return 4;
    case EACCES: case EPERM: case EISDIR: case ETXTBSY: case EEXIST: return 5;
    case EBADF: return 6;
    case ENOMEM: return 8;
    case ENOSPC: case EDQUOT: case EFBIG: return 101;
    case EROFS: return 150;
    case ENXIO: case ENODEV: return 152;
    default: return 162;  // hardware failure
  }
}

namespace {

// The old content of a file rewritten in place, for PutBack; read past the
// typed-file calls, since it only guards against their failure.
std::string ContentOf(int fd) {
  std::string content;
  char buffer[4096];
  for (ssize_t got; (got = pread(fd, buffer, sizeof buffer, static_cast<off_t>(content.size()))) > 0;)
    content.append(buffer, static_cast<size_t>(got));
  return content;
}

// A rewrite in place that failed: the old content again, as far as the file takes it.
void PutBack(const TypedFile& file) {
  const auto size = static_cast<ssize_t>(file.before.size());
  if (pwrite(file.fd, file.before.data(), file.before.size(), 0) != size) return;
  [[maybe_unused]] const int cut = ftruncate(file.fd, size);  // the save fails with its own error either way
}

// The rewrite is over, done or failed: no temporary file stays, signals go through.
void EndRewriting(TypedFile& file) {
  if (!file.tempName.empty()) platform::Files().Unlink(file.tempName.c_str());
  file.tempName.clear();
  file.before.clear();
  if (file.rewriting != Rewriting::No) platform::ReleaseEndSignals(file.signalsBefore);
  file.rewriting = Rewriting::No;
}

[[noreturn]] void FileError(TypedFile& file, const char* operation, int dosError) {
  auto& files = platform::Files();
  if (file.fd >= 0 && file.rewriting == Rewriting::InPlace) PutBack(file);
  if (file.fd >= 0) files.CloseFd(file.fd);
  file.fd = -1;
  EndRewriting(file);
  RunError(dosError, std::string(operation) + "(" + file.name + ")");
}

[[noreturn]] void OsError(TypedFile& file, const char* operation) {
  FileError(file, operation, DosErrorFromErrno(errno));
}

void RequireOpen(TypedFile& file, const char* operation) {
  if (file.fd < 0) FileError(file, operation, 103);  // file not open
}

}  // namespace

void Assign(TypedFile& file, const std::string& name) {
  file = TypedFile{};
  file.name = name;
}

void Reset(TypedFile& file, int recordSize, FileAccess access) {
  if (file.fd >= 0) Close(file);
  const int flags = (access == FileAccess::ReadWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC;
  file.fd = platform::Files().Open(file.name.c_str(), flags, 0);
  if (file.fd < 0) OsError(file, "Reset");
  file.recordSize = recordSize;
  file.position = 0;
}

void Rewrite(TypedFile& file, int recordSize) {
  if (file.fd >= 0) Close(file);
  auto& files = platform::Files();
  // The file must be writable, as opening it for writing would require.
  if (files.Access(file.name.c_str(), F_OK) == 0 && files.Access(file.name.c_str(), W_OK) != 0)
    OsError(file, "Rewrite");
  platform::IgnoreFileSizeLimitSignal();
  platform::HoldEndSignals(file.signalsBefore);
  file.rewriting = Rewriting::BesideIt;
  file.target = platform::ResolvedTarget(file.name);
  struct stat old {};
  const bool exists = stat(file.target.c_str(), &old) == 0;
  const mode_t mode = exists ? (old.st_mode & 07777) : platform::NewFileMode();
  file.fd = platform::CreateFileBeside(file.target, mode, file.tempName);
  if (file.fd < 0 && exists && (errno == EACCES || errno == EPERM)) {
    // The folder refuses new files; the file itself may still be writable.
    file.rewriting = Rewriting::InPlace;
    file.fd = files.Open(file.target.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0);
    if (file.fd >= 0) file.before = ContentOf(file.fd);
  }
  if (file.fd < 0) OsError(file, "Rewrite");
  file.recordSize = recordSize;
  file.position = 0;
}

void Seek(TypedFile& file, long record) {
  RequireOpen(file, "Seek");
  if (record < 0) FileError(file, "Seek", 100);
  file.position = record;
}

void Read(TypedFile& file, void* record) {
  RequireOpen(file, "Read");
  const off_t offset = static_cast<off_t>(file.position) * file.recordSize;
  const ssize_t got = platform::Files().ReadAt(file.fd, record, file.recordSize, offset);
  if (got < 0) OsError(file, "Read");
  if (got < file.recordSize) FileError(file, "Read", 100);  // read past end of file
  ++file.position;
}

void Write(TypedFile& file, const void* record) {
  RequireOpen(file, "Write");
  const off_t offset = static_cast<off_t>(file.position) * file.recordSize;
  const ssize_t put = platform::Files().WriteAt(file.fd, record, file.recordSize, offset);
  if (put < 0) OsError(file, "Write");
  if (put < file.recordSize) FileError(file, "Write", 101);  // disk full
  ++file.position;
}

void Close(TypedFile& file) {
  RequireOpen(file, "Close");
  auto& files = platform::Files();
  if (file.rewriting == Rewriting::InPlace &&
      files.Truncate(file.fd, static_cast<off_t>(file.position) * file.recordSize) != 0)
    OsError(file, "Close");
  if (file.rewriting != Rewriting::No && files.Sync(file.fd) != 0) OsError(file, "Close");
  const int fd = file.fd;
  file.fd = -1;
  if (files.CloseFd(fd) != 0) OsError(file, "Close");
  if (file.rewriting == Rewriting::BesideIt) {
    if (files.Rename(file.tempName.c_str(), file.target.c_str()) != 0) OsError(file, "Close");
    file.tempName.clear();
    platform::SyncFolderOf(file.target);
  }
  EndRewriting(file);
}
