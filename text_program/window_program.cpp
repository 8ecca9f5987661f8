#include "window_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

std::string WindowProgramPath(const std::string& self, const char* name) {
  return (std::filesystem::path(self).parent_path() / (std::string(name) + "-window")).string();
}

int BecomeWindowProgram(const char* name, char** argv) {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    std::fprintf(stderr, "%s: no window: its own file cannot be found: %s\n", name, error.message().c_str());
    return 1;
  }
  const std::string path = WindowProgramPath(self.string(), name);
  execv(path.c_str(), argv);
  std::fprintf(stderr, "%s: no window: %s: %s\n", name, path.c_str(), std::strerror(errno));
  return 1;
}
