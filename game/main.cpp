// Vyx in a window.
#include "command_line.h"
#include "platform/program.h"
#include "platform/sdl/sdl_device.h"
#include "platform/standard_files.h"
#include "shell/shell.h"
#include "window_icon.h"

namespace {

// Plain text that nothing checks against the program: a change to the keys, the needed files or
// the exit codes has to be repeated here by hand.
constexpr ProgramUsage kUsage{"Vyx", R"(Usage: Vyx [--window | --help | --version]

Vyx is a Polish word-guessing quiz for two players, or one player against the
computer, in a 640x480 window. It takes no arguments when it plays; with
--window (as the desktop menu starts it) an error that ends Vyx before its
first picture also shows in the window, until a key.

Game folder: the current folder. It must hold SETUP.GRA (options and score
list, written when the game is left), the word lists Vyx1.dat and Vyx2.dat, and
EGAVGA.BGI, TRIP.CHR and SANS.CHR. The launcher vyx runs Vyx in
$XDG_DATA_HOME/vyx (by default ~/.local/share/vyx).

Keys: main menu A start, B settings, C score list, ESC leave (saves SETUP.GRA);
in a word the letters, Backspace, Enter, and ESC to end the tournament early;
Alt+Enter full screen. The mouse works when SETUP's options allow it. The
window's close button, SIGTERM and SIGHUP leave as ESC in the main menu does.

Exit codes: 0 normal end; 1 graphics could not start (no EGAVGA.BGI) or a bad
argument; 2 file not found, 5 access denied, 100 file too short, 101 disk full,
150 write-protected; 255 Ctrl-Break.
)"};

constexpr platform::SdlWindowRole kWindow{
    "Vyx", "Vyx", "Vyx", false, window_icon::kIcons, window_icon::kIconsLength};

}  // namespace

int main(int argc, char** argv) {
  // Stays ahead of everything that may open a file: POSIX gives out the lowest free descriptor, so
  // with 0, 1 or 2 closed, a later file could take that number.
  platform::OpenClosedStandardFiles();
  bool window = false;
  const char* refusal = nullptr;
  // A returned value is the exit code, and main ends before a device exists. Without one, the run
  // goes on with what the call left in `window` and `refusal`.
  if (const auto answered = AnswerArguments(argc, argv, kUsage, &window, &refusal)) return *answered;
  platform::SdlDevice device(kWindow);
  if (window) device.ShowEarlyErrorsInAWindow();
  // The refusal takes the place of the game as the body of the run, so it uses the same device
  // and, with --window, the setting made just above.
  if (refusal) return RunProgram(device, [refusal] { ShowRefusal(refusal); });
  return RunProgram(device, VyxMain);
}
