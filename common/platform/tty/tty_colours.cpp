#include "tty_colours.h"

#include "tty_curses.h"

namespace platform {
namespace {
// DOS colour order (black, blue, green, cyan, red, magenta, brown, light grey)
// differs from the terminal's (red is 1 and blue 4 there).
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
}  // namespace

TerminalStyle StyleForAttribute(uint8_t attr, int colours) {
  const int foreground = attr & 0x0F;
  const int background = (attr >> 4) & 0x07;
  const bool bright = foreground >= 8;
  TerminalStyle style;
  style.background = kCursesColour[background];
  style.foreground = kCursesColour[foreground & 7];
  if (colours >= 16) {
    if (bright) style.foreground += 8;
  } else {
    style.bold = bright;
    style.reverse = colours < 8 && background != 0;
  }
  return style;
}

TerminalStyle StyleForCell(const TextCell& cell, int colours, bool defaultColours) {
  TerminalStyle style = StyleForAttribute(cell.attr, colours);
  if (defaultColours && (cell.startColours & kStartForeground)) style.foreground = kTerminalDefault;
  if (defaultColours && (cell.startColours & kStartBackground)) style.background = kTerminalDefault;
  return style;
}

}  // namespace platform
