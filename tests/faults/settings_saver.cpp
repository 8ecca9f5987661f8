// SaveSettings as a program of its own, for saves on the real system (another
// user, a file-size limit, two at once): `settings_saver BYTE` saves a record
// whose every byte is BYTE (a number) to SETUP.GRA in the current folder and
// exits with the run's code, the error line on standard error.
#include <cstdlib>
#include <cstring>

#include "platform/headless/headless_device.h"
#include "platform/program.h"
#include "settings.h"

int main(int argc, char** argv) {
  if (argc != 2) return 64;
  const int fill = std::atoi(argv[1]);
  platform::HeadlessDevice device;
  return RunProgram(device, [fill] {
    std::memset(static_cast<void*>(&gameSettings), fill, sizeof gameSettings);
    SaveSettings();
  });
}
