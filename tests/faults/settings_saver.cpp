// SaveSettings as a program of its own, for saves on the real system (another
// user, a file-size limit, two at once): `settings_saver BYTE` saves a record
// whose every byte is BYTE (a number) to SETUP.GRA in the current folder and
// exits with the run's code, the error line on standard error. With a second
// argument `stop`, the saver stops itself (SIGSTOP) once the record is written and
// flushed, just before the rename, as a save held up by a suspend would be.
#include <signal.h>

#include <cstdlib>
#include <cstring>

#include "platform/file_system.h"
#include "platform/headless/headless_device.h"
#include "platform/program.h"
#include "settings.h"

namespace {

class StoppedBeforeRename : public platform::FileSystem {
 public:
  int Rename(const char* from, const char* to) override {
    raise(SIGSTOP);
    return FileSystem::Rename(from, to);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "stop") != 0)) return 64;
  const int fill = std::atoi(argv[1]);
  StoppedBeforeRename stopping;
  if (argc == 3) platform::SetFileSystem(&stopping);
  platform::HeadlessDevice device;
  return RunProgram(device, [fill] {
    std::memset(static_cast<void*>(&gameSettings), fill, sizeof gameSettings);
    SaveSettings();
  });
}
