#include "file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <random>

#include "file_system.h"

namespace platform {

std::string ResolvedTarget(const std::string& name) {
  constexpr int kMostLinks = 40;  // as the kernel's own limit
  std::string path = name;
  for (int i = 0; i < kMostLinks; ++i) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
    char target[4096];
    const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
    if (length <= 0) break;
    const std::string next(target, static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    path = next.front() == '/' || slash == std::string::npos ? next : path.substr(0, slash + 1) + next;
  }
  return path;
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

int CreateFileBeside(const std::string& target, mode_t mode, std::string& tempName) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::mt19937_64 names{std::random_device{}() ^ static_cast<uint64_t>(getpid())};
  constexpr int kTries = 100;
  for (int i = 0; i < kTries; ++i) {
    std::string name = target + ".";
    for (int c = 0; c < 6; ++c) name += kLetters[names() % (sizeof kLetters - 1)];
    const int fd = Files().Open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return -1;
    tempName = name;
    // The mode exactly, whatever the umask took away.
    if (fchmod(fd, mode) != 0) {
      const int err = errno;
      Files().CloseFd(fd);
      Files().Unlink(name.c_str());
      tempName.clear();
      errno = err;
      return -1;
    }
    return fd;
  }
  errno = EEXIST;
  return -1;
}

void SyncFolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

void IgnoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

void HoldEndSignals(sigset_t& previous) {
  sigset_t held;
  sigemptyset(&held);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, signal);
  sigprocmask(SIG_BLOCK, &held, &previous);
}

void ReleaseEndSignals(const sigset_t& previous) { sigprocmask(SIG_SETMASK, &previous, nullptr); }

}  // namespace platform
