// The text screen drawn as the picture the window and the page show.
#include <gtest/gtest.h>

#include <vector>

#include "platform/fonts.h"
#include "platform/text_screen_picture.h"

namespace {

TEST(TextScreenPicture, CellsInTheirColoursAndTheCursorAsAnUnderline) {
  platform::TextScreen screen;
  screen.cells[1][2] = {'A', 0x1E};  // yellow on blue
  screen.cells[24][79] = {219, 0x4F};
  screen.cursorX = 10;
  screen.cursorY = 3;
  std::vector<uint8_t> pixels(platform::kTextPixelWidth * platform::kTextPixelHeight, 99);
  auto at = [&](int x, int y) { return pixels[y * platform::kTextPixelWidth + x]; };
  platform::RenderTextScreen(screen, pixels.data(), false);
  const uint8_t* a = platform::Glyph8x16('A');
  for (int line = 0; line < 16; ++line)
    for (int bit = 0; bit < 8; ++bit) EXPECT_EQ(at(16 + bit, 16 + line), (a[line] & (0x80 >> bit)) ? 14 : 1);
  EXPECT_EQ(at(639, 399), 15);
  EXPECT_EQ(at(0, 0), 0);  // a blank light grey on black cell
  EXPECT_EQ(at(80 + 3, 48 + 15), 0);
  platform::RenderTextScreen(screen, pixels.data(), true);
  for (int bit = 0; bit < 8; ++bit) {
    EXPECT_EQ(at(80 + bit, 48 + 14), 7);
    EXPECT_EQ(at(80 + bit, 48 + 15), 7);
    EXPECT_EQ(at(80 + bit, 48 + 13), 0);
  }
}

}  // namespace
