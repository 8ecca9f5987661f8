#include "platform/runtime.h"
#include "platform/tty_device.h"
#include "zordan.h"

int main() {
  platform::TtyDevice device;
  return RunProgram(device, ZordanMain);
}
