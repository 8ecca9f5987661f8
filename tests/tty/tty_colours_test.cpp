// DOS text attributes shown in terminal colours.
#include <gtest/gtest.h>

#include "platform/tty/tty_colours.h"
#include "platform/tty/tty_curses.h"

namespace {

using platform::StyleForAttribute;

struct Case {
  const char* name;
  // Bits 0 to 3 hold the DOS foreground, bits 4 to 6 the background and bit 7 the blink flag, so
  // 0x9C is foreground 12 on background 1, and the blink flag must not leak into either colour.
  uint8_t attr;
  // How many colours the terminal has. At 16 a bright foreground is the dark number plus 8, at 8
  // it is the dark number with bold, and at 0 only bold and reverse are left to show a difference.
  int colours;
  short foreground, background;
  bool bold, reverse;
};

// DOS and curses swap the bits of red and blue: DOS blue is 1 and red 4, curses red is 1 and blue
// 4. So 0x41, foreground 1 on background 4, must come out as COLOR_BLUE on COLOR_RED.
TEST(TerminalColours, DosOrderBecomesTerminalOrder) {
  const Case cases[] = {
      {"light grey on black", 0x07, 256, COLOR_WHITE, COLOR_BLACK, false, false},
      {"blue on red", 0x41, 256, COLOR_BLUE, COLOR_RED, false, false},
      {"red on blue", 0x14, 16, COLOR_RED, COLOR_BLUE, false, false},
      {"cyan on brown", 0x63, 16, COLOR_CYAN, COLOR_YELLOW, false, false},
      {"magenta on green", 0x25, 16, COLOR_MAGENTA, COLOR_GREEN, false, false},
      {"brown on cyan", 0x36, 16, COLOR_YELLOW, COLOR_CYAN, false, false},
      {"white on black", 0x0F, 16, COLOR_WHITE + 8, COLOR_BLACK, false, false},
      {"yellow on blue", 0x1E, 16, COLOR_YELLOW + 8, COLOR_BLUE, false, false},
      {"light blue on light grey", 0x79, 16, COLOR_BLUE + 8, COLOR_WHITE, false, false},
      {"dark grey", 0x08, 16, COLOR_BLACK + 8, COLOR_BLACK, false, false},
      {"blink bit is no colour", 0x9C, 16, COLOR_RED + 8, COLOR_BLUE, false, false},
      {"8 colours: bright is bold", 0x0E, 8, COLOR_YELLOW, COLOR_BLACK, true, false},
      {"8 colours: dark grey", 0x48, 8, COLOR_BLACK, COLOR_RED, true, false},
      {"8 colours: dark stays plain", 0x17, 8, COLOR_WHITE, COLOR_BLUE, false, false},
      {"no colours: marked bar", 0x70, 0, COLOR_BLACK, COLOR_WHITE, false, true},
      {"no colours: plain text", 0x0F, 0, COLOR_WHITE, COLOR_BLACK, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto style = StyleForAttribute(c.attr, c.colours);
    EXPECT_EQ(style.foreground, c.foreground);
    EXPECT_EQ(style.background, c.background);
    EXPECT_EQ(style.bold, c.bold);
    EXPECT_EQ(style.reverse, c.reverse);
  }
}

// A cell keeps the terminal's own colour for the side it has never been given one,
// and only where the terminal can show its own colours.
TEST(TerminalColours, CellsKeepTheTerminalsOwnColoursUntilGivenOne) {
  using platform::kStartBackground;
  using platform::kStartForeground;
  constexpr short kOwn = platform::kTerminalDefault;
  const struct {
    const char* name;
    // A set flag marks a side that has never been given a colour, so 0 means both were: 0x0E with
    // only kStartBackground set gives bright yellow in front and kOwn behind.
    uint8_t attr, startColours;
    int colours;
    // When this is false the flags in startColours change nothing: 0x07 with both set still gives
    // white on black.
    bool defaultColours;
    short foreground, background;
    // Bold comes from the attribute even where the foreground is the terminal's own, as for 0x0F
    // at 8 colours.
    bool bold, reverse;
  } cases[] = {
      {"untouched cell", 0x07, kStartForeground | kStartBackground, 16, true, kOwn, kOwn, false, false},
      {"only the foreground set", 0x0E, kStartBackground, 16, true, COLOR_YELLOW + 8, kOwn, false, false},
      {"only the background set", 0x47, kStartForeground, 16, true, kOwn, COLOR_RED, false, false},
      {"both set", 0x1E, 0, 16, true, COLOR_YELLOW + 8, COLOR_BLUE, false, false},
      {"no default colours: the attribute's own", 0x07, kStartForeground | kStartBackground, 16, false,
       COLOR_WHITE, COLOR_BLACK, false, false},
      {"8 colours: bold stays with the terminal's foreground", 0x0F, kStartForeground | kStartBackground, 8, true,
       kOwn, kOwn, true, false},
      {"no colours: the marked bar stays reversed", 0x70, 0, 0, false, COLOR_BLACK, COLOR_WHITE, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::TextCell cell;
    cell.attr = c.attr;
    cell.startColours = c.startColours;
    const auto style = platform::StyleForCell(cell, c.colours, c.defaultColours);
    EXPECT_EQ(style.foreground, c.foreground);
    EXPECT_EQ(style.background, c.background);
    EXPECT_EQ(style.bold, c.bold);
    EXPECT_EQ(style.reverse, c.reverse);
  }
}

}  // namespace
