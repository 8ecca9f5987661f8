#pragma once
// What the terminal type can do, from its terminfo entry.

namespace platform {

// A string capability of the terminal type set up last, or nullptr when it has none.
const char* TerminfoString(const char* name);

// Why the programs cannot show their screen on this terminal type (not known,
// or unable to place the cursor, as a "dumb" or a printing terminal); nullptr
// when they can. Asked before curses writes anything to the terminal.
const char* ScreenTerminalProblem();

}  // namespace platform
