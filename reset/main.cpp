// ZORDAN in the terminal, or in a window of its own with --window: built as
// ZORDAN and as ZORDAN-window (text_program/).
#include "text_program.h"
#include "zordan.h"

namespace {

// The raw string keeps line breaks as typed and would end early at a closing parenthesis directly
// followed by a quotation mark. The keys it lists repeat the tests in ZordanMain, so a change
// there has to be repeated here.
constexpr TextProgram kZordan{{"ZORDAN", R"(Usage: ZORDAN [--window | --help | --version]

ZORDAN writes a fresh SETUP.GRA for the quiz game Vyx with the default options
and score list, after asking. It is the way back when SETUP.GRA is lost or
damaged. It runs in the terminal, or with --window in a window of its own.

Game folder: the current folder; ZORDAN never reads SETUP.GRA, it replaces it.
The launcher vyx-zordan runs ZORDAN in $XDG_DATA_HOME/vyx (by default
~/.local/share/vyx).

Keys: T writes the file, N leaves it as it is; other keys are ignored. In the
window the close button (and SIGTERM, SIGHUP) leaves the file as it is, as
Ctrl-C does.

Exit codes: 0 normal end; 1 a bad argument or no display for --window; 5
access denied, 101 disk full, 150 write-protected; 255 Ctrl-C or the window
closed.
)"},
                              "Vyx ZORDAN",
                              "Vyx-ZORDAN",
                              ZordanMain};

}  // namespace

// The returned value becomes the exit code when RunTextProgram comes back; ZordanMain itself
// finishes through Halt(0).
int main(int argc, char** argv) { return RunTextProgram(kZordan, argc, argv); }
