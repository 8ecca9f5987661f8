#pragma once
// What the terminal type can do, from its terminfo entry, read before curses
// writes anything to the terminal.

namespace platform {

// Why the programs cannot show their screen on this terminal type (not known,
// or unable to place the cursor, as a "dumb" or a printing terminal); nullptr
// when they can.
const char* ScreenTerminalProblem();

}  // namespace platform
