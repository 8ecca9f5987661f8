/*
 * Answers questions about the terminal type from its terminfo entry.
 */
#include "tty_terminfo.h"

#include <unistd.h>

#include <term.h>
#include "tty_curses.h"

namespace platform {

const char* TerminfoString(const char* name) {
  const char* value = tigetstr(const_cast<char*>(name));
  // tigetstr returns -1 for a name that is no string capability, and null for an absent one.
  return value != nullptr && value != reinterpret_cast<char*>(-1) && *value ? value : nullptr;
}

const char* ScreenTerminalProblem() {
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return "this terminal type (TERM) is not known.";
  const bool placesCursor = TerminfoString("cup") != nullptr;
  // Frees the entry, so the lookup has to come before it.
  del_curterm(cur_term);
  return placesCursor ? nullptr : "this terminal type (TERM) cannot place the cursor.";
}

}  // namespace platform
