#pragma once
// The ends of a session that come from outside: SIGTERM and SIGHUP (a desktop's
// logout, a terminal gone), taken as the close button at the next poll so the
// program leaves by its own way out; and the X connection broken before any
// signal came, where the program leaves at once.
namespace platform::sdl_signals {

// Installs the handlers of SIGTERM and SIGHUP (no SA_RESTART: a wait on the
// display ends at once).
void CatchEndSignals();

// True when one of them came since the last TakeEndSignal; EndSignalled leaves it noted.
bool TakeEndSignal();
bool EndSignalled();

// The program leaves as by its close button (Vyx writes SETUP.GRA), right here,
// for Xlib may not be returned to; the process ends with the exit code that
// gives, and a save's error line on standard error. From then on DisplayLost.
[[noreturn]] void LeaveWithoutDisplay();
// Set once the X connection has broken: no call may reach the display again.
bool DisplayLost();

}  // namespace platform::sdl_signals
