#include "tty_terminfo.h"

#include <unistd.h>

#include "tty_curses.h"
#include <term.h>

namespace platform {

const char* ScreenTerminalProblem() {
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return "this terminal type (TERM) is not known.";
  const char* move = tigetstr(const_cast<char*>("cup"));
  const bool placesCursor = move != nullptr && move != reinterpret_cast<char*>(-1) && *move;
  del_curterm(cur_term);
  return placesCursor ? nullptr : "this terminal type (TERM) cannot place the cursor.";
}

}  // namespace platform
