#pragma once
// A DOS text attribute (background << 4 | foreground) as a terminal can show it.
#include <cstdint>

#include "platform/console.h"

namespace platform {

struct TerminalStyle {
  short foreground = 0;  // curses colour numbers
  short background = 0;
  bool bold = false;     // bright foreground where the terminal has only 8 colours
  bool reverse = false;  // a coloured background on a terminal without colours
};

inline constexpr short kTerminalDefault = -1;  // curses' number for the terminal's own colour

// `colours`: how many the terminal has (curses' COLORS; 0 without colour).
TerminalStyle StyleForAttribute(uint8_t attr, int colours);
// A cell's colours, where the start colours are the terminal's own when it can
// show those (`defaultColours`: curses' use_default_colors succeeded).
TerminalStyle StyleForCell(const TextCell& cell, int colours, bool defaultColours);

}  // namespace platform
