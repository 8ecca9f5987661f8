#include "window_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// NAME-window in the folder of the executable `self` (even one an upgrade has
// since replaced, which the kernel names "PATH (deleted)").
std::string WindowProgramPath(const std::filesystem::path& self, const char* name) {
  return (self.parent_path() / (std::string(name) + "-window")).string();
}

}  // namespace

int BecomeWindowProgram(const char* name, char** argv) {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    std::fprintf(stderr, "%s: no window: its own file cannot be found: %s\n", name, error.message().c_str());
    return 1;
  }
  const std::string path = WindowProgramPath(self, name);
  execv(path.c_str(), argv);
  std::fprintf(stderr, "%s: no window: %s: %s\n", name, path.c_str(), std::strerror(errno));
  return 1;
}
