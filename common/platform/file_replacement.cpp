#include "platform/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <random>
#include <string_view>

#include "platform/file_system.h"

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
    // A relative target counts from the link's own folder: for a/b pointing to c, the path is cut
    // to a/ and becomes a/c.
    if (next.front() == '/' || slash == std::string::npos) {
      path = next;
    } else {
      path.resize(slash + 1);
      path += next;
    }
  }
  return path;
}

mode_t NewFileMode() {
#ifdef __EMSCRIPTEN__
  return 0666;  // the page's folder is the tab's own; emscripten's umask reads as 0777
#else
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
#endif
}

namespace {

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr size_t kTempLetters = 6;

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// `name` is `base` + "." + the letters CreateFileBeside adds.
bool IsTempNameOf(const std::string& base, std::string_view name) {
  // The length is compared first, which keeps name[base.size()] in range. For the base save.dat a
  // match has 8 + 1 + 6 = 15 characters.
  if (name.size() != base.size() + 1 + kTempLetters || !name.starts_with(base) || name[base.size()] != '.')
    return false;
  return name.substr(base.size() + 1).find_first_not_of(kLetters) == std::string_view::npos;
}

}  // namespace

int CreateFileBeside(const std::string& target, mode_t mode, std::string& tempName) {
  static std::mt19937_64 names{std::random_device{}() ^ static_cast<uint64_t>(getpid())};
  constexpr int kTries = 100;
  for (int i = 0; i < kTries; ++i) {
    std::string name = target + ".";
    for (size_t c = 0; c < kTempLetters; ++c) name += kLetters[names() % (sizeof kLetters - 1)];
    const int fd = Files().Open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return -1;
    tempName = name;
    // Held until the descriptor is closed (or the saver dies): a save beside this
    // one then knows the file is still being written, however long ago it began.
    flock(fd, LOCK_EX | LOCK_NB);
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

bool TakeOwnerAndMode(int fd, const struct stat& old) {
  struct stat now {};
  if (fstat(fd, &now) != 0) return false;
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && fchown(fd, old.st_uid, old.st_gid) != 0)
    return false;
  // After the owner: a change of owner clears the set-id bits.
  return fchmod(fd, old.st_mode & 07777) == 0;
}

namespace {

// No save holds the file `name` in `folder` any more: its lock can be taken.
// A file that cannot be opened or locked is taken as still in use.
bool SaverGone(int folder, const char* name, const struct stat& seen) {
  const int fd = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  const bool gone = fstat(fd, &info) == 0 && info.st_dev == seen.st_dev && info.st_ino == seen.st_ino &&
                    flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);
  return gone;
}

}  // namespace

void RemoveLeftoversBeside(const std::string& target) {
  constexpr time_t kLeftoverAge = 60;
  const std::string folder = FolderOf(target), base = BaseNameOf(target);
  DIR* entries = opendir(folder.c_str());
  if (!entries) return;
  const time_t now = time(nullptr);
  while (const dirent* entry = readdir(entries)) {
    if (!IsTempNameOf(base, entry->d_name)) continue;
    struct stat info {};
    if (fstatat(dirfd(entries), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(info.st_mode) && info.st_uid == geteuid() && info.st_mtime <= now - kLeftoverAge &&
        SaverGone(dirfd(entries), entry->d_name, info))
      Files().Unlink((folder + "/" + entry->d_name).c_str());
  }
  closedir(entries);
}

void SyncFolderOf(const std::string& path) {
  const int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

void IgnoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

// The caller keeps `previous` and hands it to ReleaseEndSignals, so signals that were blocked
// before the save stay blocked after it.
void HoldEndSignals(sigset_t& previous) {
  sigset_t held;
  sigemptyset(&held);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, signal);
  sigprocmask(SIG_BLOCK, &held, &previous);
}

void ReleaseEndSignals(const sigset_t& previous) { sigprocmask(SIG_SETMASK, &previous, nullptr); }

}  // namespace platform
