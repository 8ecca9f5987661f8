#include "platform/runtime.h"
#include "platform/tty_device.h"
#include "shell.h"

int main() {
  platform::TtyDevice device;
  return RunProgram(device, RunSetup);
}
