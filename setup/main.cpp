#include "platform/program.h"
#include "platform/tty/tty_device.h"
#include "shell.h"

int main() {
  platform::TtyDevice device;
  return RunProgram(device, RunSetup);
}
