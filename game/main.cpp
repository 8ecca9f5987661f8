// Vyx in a window.
#include "platform/runtime.h"
#include "platform/sdl_device.h"
#include "shell/shell.h"

int main() {
  platform::SdlDevice device;
  return RunProgram(device, VyxMain);
}
