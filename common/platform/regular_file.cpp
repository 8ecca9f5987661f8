#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_system.h"

namespace platform {
namespace {

int OpenRegular(FileSystem& files, const char* path, int flags) {
  // A device is not even opened (opening some has effects of its own); what the
  // name turns into after this check the descriptor's own check below still finds.
  struct stat named {};
  if (stat(path, &named) == 0 && !S_ISREG(named.st_mode)) {
    errno = ENOENT;
    return -1;
  }
  const int fd = files.Open(path, flags | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) {
    if (errno == EISDIR) errno = ENOENT;
    return -1;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    files.CloseFd(fd);
    errno = ENOENT;
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// The driver file and the fonts are graphics files, read past the typed-file calls.
FileSystem osFiles;

}  // namespace

int OpenRegularFile(const char* path, int flags) { return OpenRegular(Files(), path, flags); }

std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxSize) {
  const int fd = OpenRegular(osFiles, path.c_str(), O_RDONLY);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = osFiles.ReadAt(fd, buffer, sizeof buffer, static_cast<off_t>(bytes.size()))) > 0 &&
         bytes.size() <= maxSize)
    bytes.append(buffer, static_cast<size_t>(got));
  osFiles.CloseFd(fd);
  if (got < 0 || bytes.size() > maxSize) return std::nullopt;
  return bytes;
}

}  // namespace platform
