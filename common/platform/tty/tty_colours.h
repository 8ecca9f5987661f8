#pragma once
// A DOS text attribute (background << 4 | foreground) as a terminal can show it.
#include <cstdint>

namespace platform {

struct TerminalStyle {
  short foreground = 0;  // curses colour numbers
  short background = 0;
  bool bold = false;     // bright foreground where the terminal has only 8 colours
  bool reverse = false;  // a coloured background on a terminal without colours
};

// `colours`: how many the terminal has (curses' COLORS; 0 without colour).
TerminalStyle StyleForAttribute(uint8_t attr, int colours);

}  // namespace platform
