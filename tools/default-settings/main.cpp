// Writes the default SETUP.GRA into the current directory (the game folder).
#include "platform/headless/headless_device.h"
#include "platform/program.h"
#include "settings.h"

int main() {
  platform::HeadlessDevice device;
  return RunProgram(device, [] {
    DefaultSettings(gameSettings);
    SaveSettings();
  });
}
