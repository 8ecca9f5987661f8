/*
 * Notes ending signals in a flag that ordinary code reads later, and ends the process on the spot
 * when the display is lost.
 */
#include "sdl_signals.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "platform/error_line.h"
#include "platform/halt.h"
#include "platform/poll_device.h"

namespace platform::sdl_signals {
namespace {

volatile std::sig_atomic_t endSignalled = 0;

void NoteEndSignal(int) { endSignalled = 1; }

bool displayLost = false;

}  // namespace

void CatchEndSignals() {
  struct sigaction action {};
  action.sa_handler = NoteEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  for (int signal : {SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool TakeEndSignal() {
  if (!endSignalled) return false;
  endSignalled = 0;
  return true;
}

bool EndSignalled() { return endSignalled != 0; }

void LeaveWithoutDisplay() {
  // Set before ActOnClose, so a Step or KeepErrorShown reached from the close handler returns
  // without touching the display.
  displayLost = true;
  int code = 255;
  try {
    ActOnClose();
  } catch (const HaltRequest& halt) {
    // A halt raised while closing supplies the exit code in place of 255.
    code = halt.code;
  }
  std::fputs(PendingErrorLine().c_str(), stderr);
  // _exit does not flush stdio buffers, so buffered output would be lost.
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(code);  // no exit handlers: a library's might call the display
}

bool DisplayLost() { return displayLost; }

}  // namespace platform::sdl_signals
