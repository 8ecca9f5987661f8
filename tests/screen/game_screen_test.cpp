// The whole game screen: every element at its place, nothing left of what was before.
#include <gtest/gtest.h>

#include "graphics_fixture.h"
#include "platform/fonts.h"
#include "screen/screen.h"

namespace {

using platform::GetPixel;

TEST(DrawGameScreen, EveryElementAtItsPlace) {
  RunWithGraphics([] {
    SetColor(12);
    for (int y = 0; y < 480; y += 3) Line(0, y, 639, y);  // whatever the last screen left
    DrawGameScreen();
    const struct {
      const char* what;
      int x, y;
      uint8_t colour;
    } places[] = {
        {"word board cell", 35, 35, 1},    {"word board corner", 20, 20, 15},  {"word board frame", 14, 100, 8},
        {"board 1 cell", 605, 155, 1},     {"board 1 frame", 626, 100, 8},     {"board 2 cell", 485, 235, 1},
        {"board 2 band", 465, 300, 5},     {"board 2 frame", 545, 376, 8},     {"entry strip cell", 255, 35, 1},
        {"entry strip line", 390, 35, 14}, {"logo bar", 270, 105, 4},          {"logo trapezoid", 315, 140, 9},
        {"logo frame", 258, 120, 2},       {"letter row A-M", 12, 192, 6},     {"letter row N-Z", 421, 231, 6},
        {"button row", 12, 252, 6},        {"message bar", 200, 270, 7},       {"message bar shade", 424, 270, 8},
        {"info panel band", 22, 380, 15},  {"info panel outline", 20, 380, 7}, {"column line", 220, 350, 15},
        {"empty name field", 60, 345, 0},  {"between the boards", 300, 70, 0}, {"below the panel", 300, 460, 0},
    };
    for (const auto& place : places) EXPECT_EQ(GetPixel(place.x, place.y), place.colour) << place.what;
    // The labels under the number boards, white in font 0 at size 1.
    for (auto [x, y, text] : {std::tuple{490, 180, "Gracz nr.1"}, {490, 380, "Gracz nr.2"}})
      for (int i = 0; text[i]; ++i) {
        const uint8_t* glyph = platform::Glyph8x8(text[i]);
        for (int row = 0; row < 8; ++row)
          for (int column = 0; column < 8; ++column)
            EXPECT_EQ(GetPixel(x + 8 * i + column, y + row), (glyph[row] & (0x80 >> column)) ? 15 : 0) << text;
      }
    // Nothing of the stripes survives outside the drawn elements.
    EXPECT_TRUE(AreaIs(0, 0, 9, 479, 0));
    EXPECT_TRUE(AreaIs(0, 455, 639, 479, 0));
    EXPECT_TRUE(AreaIs(180, 55, 255, 90, 0));
  });
}

}  // namespace
