// The terminal program: the run in the terminal; --window hands it to the
// window program.
#include "platform/program.h"
#include "platform/tty/tty_device.h"
#include "text_program.h"
#include "window_program.h"

int RunStarted(const TextProgram& program, const TextProgramStart& start) {
  if (start.window) return BecomeWindowProgram(program.usage.name, start.argv);
  platform::TtyDevice device;
  return RunProgram(device, program.run);
}
