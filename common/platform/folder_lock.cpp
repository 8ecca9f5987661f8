#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/error_line.h"
#include "platform/file_replacement.h"

namespace platform {
namespace {
int lockFd = -1;

// The holder writes its name into the file; a name cut short or missing counts as Vyx's.
std::string HolderOf(int fd) {
  char name[16] = {};
  const ssize_t got = pread(fd, name, sizeof name - 1, 0);
  std::string holder(name, got > 0 ? static_cast<size_t>(got) : 0);
  for (const char* known : {"Vyx", "SETUP", "ZORDAN"})
    if (holder == known) return holder;
  return "Vyx";
}

// The lock taken is the file's that has the name now: the one a program leaving
// removed (it removes the file it held) is no lock any more.
bool IsTheNamedFile(int fd) {
  struct stat held {
  }, named{};
  return fstat(fd, &held) == 0 && stat(kLockFileName, &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}
}  // namespace

void LockGameFolder(const char* program) {
  ReleaseGameFolder();
  int fd = -1;
  for (int tries = 0; tries < 100 && lockFd < 0; ++tries) {
    // Never through a link or onto a FIFO: a lock file is a plain file of the folder's own.
    fd = open(kLockFileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, NewFileMode());
    struct stat file {};
    if (fd >= 0 && (fstat(fd, &file) != 0 || !S_ISREG(file.st_mode))) {
      close(fd);
      fd = -1;
    }
    if (fd < 0) return;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const std::string holder = HolderOf(fd);
      close(fd);
      EndWithError(1, holder + " juz dziala w tym folderze");
    }
    if (IsTheNamedFile(fd)) {
      lockFd = fd;
    } else {
      close(fd);
    }
  }
  if (lockFd < 0) return;
  const std::string name(program);
  IgnoreFileSizeLimitSignal();  // past a size limit of 0 the name is just not written
  if (ftruncate(lockFd, 0) == 0) [[maybe_unused]]
    const ssize_t put = pwrite(lockFd, name.data(), name.size(), 0);
}

void ReleaseGameFolder() {
  if (lockFd < 0) return;
  unlink(kLockFileName);  // still held: nobody has taken the file meanwhile
  close(lockFd);
  lockFd = -1;
}

}  // namespace platform
