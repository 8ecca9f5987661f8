// Vyx in a window.
#include "platform/program.h"
#include "platform/sdl/sdl_device.h"
#include "shell/shell.h"

int main() {
  platform::SdlDevice device;
  return RunProgram(device, VyxMain);
}
