#include "platform/typed_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/error_line.h"
#include "platform/file_replacement.h"
#include "platform/file_system.h"
#include "platform/regular_file.h"

int DosErrorFromErrno(int err) {
  switch (err) {
    case ENOENT:
      return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
    case EEXIST:
      return 5;
    case EBADF:
      return 6;
    case ENOMEM:
      return 8;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return 101;
    case EROFS:
      return 150;
    case ENXIO:
    case ENODEV:
      return 152;
    default:
      return 162;  // hardware failure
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

// The temporary file is renamed into place (tempName cleared) or not wanted: it
// goes, and so does its lock.
void DropTempFile(TypedFile& file) {
  if (!file.tempName.empty()) platform::Files().Unlink(file.tempName.c_str());
  file.tempName.clear();
  if (file.tempLock >= 0) close(file.tempLock);
  file.tempLock = -1;
}

// The rewrite is over, done or failed: no temporary file stays, signals go through.
void EndRewriting(TypedFile& file) {
  DropTempFile(file);
  file.before.clear();
  if (file.rewriting != Rewriting::No) platform::ReleaseEndSignals(file.signalsBefore);
  file.rewriting = Rewriting::No;
}

bool LackOfSpace(int err) { return err == ENOSPC || err == EDQUOT; }

// Opens the file itself for a rewrite in place, keeping its old content for PutBack.
bool OpenInPlace(TypedFile& file) {
  file.rewriting = Rewriting::InPlace;
  file.fd = platform::OpenRegularFile(file.target.c_str(), O_RDWR | O_NOFOLLOW);
  if (file.fd >= 0) file.before = ContentOf(file.fd);
  return file.fd >= 0;
}

// The disk has no room for a new file but may have it for the old one rewritten:
// the records written so far go over the file itself. False, errno as it was, when
// that cannot be done either.
bool FallBackInPlace(TypedFile& file) {
  const int err = errno;
  if (file.rewriting != Rewriting::BesideIt || !LackOfSpace(err) || !file.replacesFile) return false;
  const std::string written = ContentOf(file.fd);
  auto& files = platform::Files();
  files.CloseFd(file.fd);
  DropTempFile(file);
  const auto size = static_cast<ssize_t>(written.size());
  if (OpenInPlace(file) && files.WriteAt(file.fd, written.data(), written.size(), 0) == size) return true;
  errno = err;
  return false;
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
  file.fd = platform::OpenRegularFile(file.name.c_str(), access == FileAccess::ReadWrite ? O_RDWR : O_RDONLY);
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
  file.replacesFile = lstat(file.target.c_str(), &old) == 0;
  if (file.replacesFile && S_ISLNK(old.st_mode)) {  // links without end
    errno = ELOOP;
    OsError(file, "Rewrite");
  }
  // A save writes only into a regular file, never through to a device, a FIFO or a folder.
  if (file.replacesFile && !S_ISREG(old.st_mode)) FileError(file, "Rewrite", 5);
  platform::RemoveLeftoversBeside(file.target);
  // A file of another owner, or with other names, is rewritten where it is: a new
  // file would take the saver as its owner, or leave the other names the old record.
  if (file.replacesFile && (old.st_uid != geteuid() || old.st_nlink > 1)) {
    OpenInPlace(file);
  } else {
    const mode_t mode = file.replacesFile ? (old.st_mode & 07777) : platform::NewFileMode();
    file.fd = platform::CreateFileBeside(file.target, mode, file.tempName);
    // The lock lasts until the rename, past Close's close of the file.
    if (file.fd >= 0) file.tempLock = fcntl(file.fd, F_DUPFD_CLOEXEC, 0);
    if (file.fd >= 0 && file.replacesFile && !platform::TakeOwnerAndMode(file.fd, old)) {
      files.CloseFd(file.fd);
      DropTempFile(file);
      file.fd = -1;
      errno = EPERM;
    }
    // The folder refuses new files, or the disk has no room for one: the file
    // itself may still be writable.
    if (file.fd < 0 && file.replacesFile && (errno == EACCES || errno == EPERM || LackOfSpace(errno)))
      OpenInPlace(file);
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
  auto& files = platform::Files();
  ssize_t put = files.WriteAt(file.fd, record, file.recordSize, offset);
  if (put >= 0 && put < file.recordSize) errno = ENOSPC;  // a short write: the disk is full
  if (put < file.recordSize && FallBackInPlace(file))
    put = files.WriteAt(file.fd, record, file.recordSize, offset);
  if (put < 0) OsError(file, "Write");
  if (put < file.recordSize) FileError(file, "Write", 101);  // disk full
  ++file.position;
}

void Close(TypedFile& file) {
  RequireOpen(file, "Close");
  auto& files = platform::Files();
  if (file.rewriting == Rewriting::BesideIt && files.Sync(file.fd) != 0 && !FallBackInPlace(file))
    OsError(file, "Close");
  if (file.rewriting == Rewriting::InPlace &&
      files.Truncate(file.fd, static_cast<off_t>(file.position) * file.recordSize) != 0)
    OsError(file, "Close");
  if (file.rewriting == Rewriting::InPlace && files.Sync(file.fd) != 0) OsError(file, "Close");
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
