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

// After the first present only what differs goes out: one cell's box, nothing for
// an unchanged screen or a change that draws the same picture.
TEST(TextScreenPicture, ComposeGivesOnlyTheChangedPart) {
  constexpr int kTop = 40;
  platform::TextScreen screen;
  screen.cursorX = -1;
  platform::TextScreenPicture picture;
  const platform::ScreenArea whole = picture.Compose(screen, kTop, true);
  EXPECT_EQ(whole.y0, kTop);
  EXPECT_EQ(whole.y1, kTop + platform::kTextPixelHeight);
  picture.MarkShown();
  EXPECT_TRUE(picture.Compose(screen, kTop, false).Empty());  // the same version

  screen.cells[2][5] = {219, 0x07};
  ++screen.version;
  const platform::ScreenArea cell = picture.Compose(screen, kTop, false);
  EXPECT_EQ(cell.x0, 5 * 8);
  EXPECT_EQ(cell.x1, 6 * 8);
  EXPECT_EQ(cell.y0, kTop + 2 * 16);
  EXPECT_EQ(cell.y1, kTop + 3 * 16);
  EXPECT_EQ(picture.Row(2 * 16)[5 * 8], 7);
  picture.MarkShown();

  screen.cells[2][5] = {219, 0x07};  // written again, alike
  ++screen.version;
  EXPECT_TRUE(picture.Compose(screen, kTop, false).Empty());
}

}  // namespace
