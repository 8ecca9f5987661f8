// SETUP in the terminal, or in a window of its own with --window: built as
// SETUP and as SETUP-window (text_program/).
#include "setup_shell.h"
#include "text_program.h"

namespace {

constexpr TextProgram kSetup{{"SETUP", R"(Usage: SETUP [--window | --help | --version]

SETUP is the options program of the quiz game Vyx, in a terminal of at least
80x25, or with --window in a window of its own (the 80x25 text screen, scaled
as Vyx's window). It sets the control device, the players, the word level and
the computer's strength, keeps a short note, clears the score list and shows
the rules.

Game folder: the current folder. SETUP reads SETUP.GRA there at start and
writes it only from "Zapisanie ustawien setupu" in Opcje.
The launcher vyx-setup runs SETUP in $XDG_DATA_HOME/vyx (by default
~/.local/share/vyx).

Keys: O options, U play settings, I instructions, W leave; Up, Down, Enter and
ESC in the menus. The mouse works where the terminal reports it, and in the
window. In the window a paste is typed up to its first line break; the close
button (and SIGTERM, SIGHUP) leaves as W does, without saving.

Exit codes: 0 normal end; 1 a bad argument or no display for --window; 2
SETUP.GRA not found, 5 access denied, 100 file too short, 101 disk full, 150
write-protected; 255 Ctrl-C.
)"},
                             "Vyx SETUP",
                             "Vyx-SETUP",
                             RunSetup};

}  // namespace

// RunSetup is reached through the pointer in kSetup and ends with Halt(0) instead of handing a
// result back here.
int main(int argc, char** argv) { return RunTextProgram(kSetup, argc, argv); }
