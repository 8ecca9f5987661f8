// ZORDAN in the terminal.
#include "command_line.h"
#include "platform/program.h"
#include "platform/tty/tty_device.h"
#include "zordan.h"

namespace {

constexpr ProgramUsage kUsage{"ZORDAN", R"(Usage: ZORDAN [--help | --version]

ZORDAN writes a fresh SETUP.GRA for the quiz game Vyx with the default options
and score list, after asking. It is the way back when SETUP.GRA is lost or
damaged. It takes no arguments when it runs.

Game folder: the current folder; ZORDAN never reads SETUP.GRA, it replaces it.
The launcher vyx-zordan runs ZORDAN in $XDG_DATA_HOME/vyx (by default
~/.local/share/vyx).

Keys: T writes the file, N leaves it as it is; other keys are ignored.

Exit codes: 0 normal end; 1 a bad argument; 5 access denied, 101 disk full,
150 write-protected; 255 Ctrl-C.
)"};

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = AnswerArguments(argc, argv, kUsage)) return *answered;
  platform::TtyDevice device;
  return RunProgram(device, ZordanMain);
}
