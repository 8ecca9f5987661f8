// The text screen printed to the terminal when the program ends.
#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/text_screen_lines.h"

namespace {

using platform::TextScreen;
using platform::TextScreenLines;

void Put(TextScreen& screen, int row, int column, std::string_view bytes) {
  for (char ch : bytes) screen.cells[row][column++].ch = static_cast<uint8_t>(ch);
}

TEST(TextScreenLines, RowsDownToTheLastUsedOneWithoutTrailingBlanks) {
  TextScreen screen;
  EXPECT_EQ(TextScreenLines(screen), "");
  Put(screen, 0, 0, "Koniec programu.");
  EXPECT_EQ(TextScreenLines(screen), "Koniec programu.\n");
  Put(screen, 3, 2, "x");
  screen.cells[3][10].ch = 0;  // code 0 is a blank too
  screen.cells[3][10].attr = 0x70;
  EXPECT_EQ(TextScreenLines(screen), "Koniec programu.\n\n\n  x\n");
}

TEST(TextScreenLines, BytesBecomeTheirGlyphsNeverControls) {
  TextScreen screen;
  Put(screen, 24, 0, "\xB1\xAF\xFB\x1B\x9B\x07\x0D\x0A\x7F\xDB");
  screen.cells[24][79].ch = 'z';  // the bottom-right cell
  const std::string last = "▒»√←¢•♪◙⌂█" + std::string(69, ' ') + "z\n";
  EXPECT_EQ(TextScreenLines(screen), std::string(24, '\n') + last);
}

}  // namespace
