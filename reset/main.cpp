// ZORDAN in the terminal, or in a window of its own with --window.
#include "command_line.h"
#include "platform/program.h"
#include "platform/sdl/sdl_device.h"
#include "platform/standard_files.h"
#include "platform/tty/tty_device.h"
#include "window_icon.h"
#include "zordan.h"

namespace {

constexpr ProgramUsage kUsage{"ZORDAN", R"(Usage: ZORDAN [--window | --help | --version]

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
)"};

constexpr platform::SdlWindowRole kWindow{"ZORDAN", "Vyx ZORDAN",        "Vyx-ZORDAN",
                                          true,     window_icon::kIcons, window_icon::kIconsLength};

}  // namespace

int main(int argc, char** argv) {
  platform::OpenClosedStandardFiles();
  bool window = false;
  const char* refusal = nullptr;
  if (const auto answered = AnswerArguments(argc, argv, kUsage, &window, &refusal)) return *answered;
  if (window) {
    platform::SdlDevice device(kWindow);
    if (refusal) return RunProgram(device, [refusal] { ShowRefusal(refusal); });
    return RunProgram(device, ZordanMain);
  }
  platform::TtyDevice device;
  return RunProgram(device, ZordanMain);
}
