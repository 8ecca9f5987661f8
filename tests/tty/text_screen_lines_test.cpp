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

// For a terminal without UTF-8: every byte as one printable ASCII character,
// text without diacritics as it is.
TEST(TextScreenLines, InAsciiEveryByteIsOnePrintableCharacter) {
  TextScreen screen;
  Put(screen, 0, 0, "Opcje: Sterowanie gra [x] 1-5 ~");
  Put(screen, 1, 0, "\xB1\xAF\xFB\xDA\xC4\xBF\xB3\xC0\xD9\xC5\xC9\xCD\xBB\xBA\x1B\x07\x82\x8E\xDB\xFF\x01");
  EXPECT_EQ(TextScreenLines(screen, true), "Opcje: Sterowanie gra [x] 1-5 ~\n#>v+-+|++++-+|<oeA# o\n");
  for (int code = 0; code < 256; ++code) {
    Put(screen, 2, 0, std::string(1, static_cast<char>(code)) + "|");
    const std::string lines = TextScreenLines(screen, true);
    const std::string row = lines.substr(lines.rfind('\n', lines.size() - 2) + 1);
    ASSERT_EQ(row.size(), 3u) << code;
    EXPECT_TRUE(row[0] >= 0x20 && row[0] < 0x7F) << code;
  }
}

}  // namespace
