// SETUP in the terminal.
#include "command_line.h"
#include "platform/program.h"
#include "platform/tty/tty_device.h"
#include "setup_shell.h"

namespace {

constexpr ProgramUsage kUsage{"SETUP", R"(Usage: SETUP [--help | --version]

SETUP is the options program of the quiz game Vyx, in a terminal of at least
80x25. It sets the control device, the players, the word level and the
computer's strength, keeps a short note, clears the score list and shows the
rules. It takes no arguments when it runs.

Game folder: the current folder. SETUP reads SETUP.GRA there at start and
writes it only from "Zapisanie ustawien setupu" in Opcje.
The launcher vyx-setup runs SETUP in $XDG_DATA_HOME/vyx (by default
~/.local/share/vyx).

Keys: O options, U play settings, I instructions, W leave; Up, Down, Enter and
ESC in the menus. The mouse works where the terminal reports it.

Exit codes: 0 normal end; 1 a bad argument; 2 SETUP.GRA not found, 5 access
denied, 100 file too short, 101 disk full, 150 write-protected; 255 Ctrl-C.
)"};

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = AnswerArguments(argc, argv, kUsage)) return *answered;
  platform::TtyDevice device;
  return RunProgram(device, RunSetup);
}
