// The game screen's drawing primitives: the pixels their loops paint and leave,
// and the colour and text style each leaves behind.
#include <gtest/gtest.h>

#include "game_state.h"
#include "graphics_fixture.h"
#include "platform/fonts.h"
#include "screen/screen.h"

namespace {

using platform::GetPixel;

bool Contains(int x1, int y1, int x2, int y2, uint8_t colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (GetPixel(x, y) == colour) return true;
  return false;
}

constexpr uint8_t kBlack = 0, kBlue = 1, kRed = 4, kMagenta = 5, kBrown = 6, kLightGrey = 7, kDarkGrey = 8,
                  kYellow = 14, kWhite = 15;

TEST(DrawGrid, BlueSquareYellowCellsAndBevelledFrame) {
  RunWithGraphics([] {
    DrawGrid(20, 20);
    // Cells and grid lines.
    EXPECT_TRUE(AreaIs(21, 21, 49, 49, kBlue));
    EXPECT_TRUE(AreaIs(141, 141, 169, 169, kBlue));
    for (int k = 0; k <= 5; ++k) {
      EXPECT_TRUE(AreaIs(20 + 30 * k, 21, 20 + 30 * k, 169, kYellow)) << k;
      EXPECT_TRUE(AreaIs(21, 20 + 30 * k, 169, 20 + 30 * k, kYellow)) << k;
    }
    // The dark grey frame, with black between it and the square on the right and below.
    EXPECT_TRUE(AreaIs(14, 176, 176, 176, kDarkGrey));
    EXPECT_TRUE(AreaIs(176, 14, 176, 176, kDarkGrey));
    EXPECT_TRUE(AreaIs(171, 20, 175, 169, kBlack));
    EXPECT_TRUE(AreaIs(21, 171, 169, 175, kBlack));
    // The magenta bands: each line one pixel longer than the one inside it.
    EXPECT_TRUE(AreaIs(15, 21, 19, 169, kMagenta));
    EXPECT_TRUE(AreaIs(21, 15, 169, 19, kMagenta));
    EXPECT_EQ(GetPixel(15, 175), kMagenta);
    EXPECT_EQ(GetPixel(19, 171), kMagenta);
    EXPECT_EQ(GetPixel(19, 172), kBlack);
    EXPECT_EQ(GetPixel(175, 15), kMagenta);
    EXPECT_EQ(GetPixel(171, 19), kMagenta);
    EXPECT_EQ(GetPixel(172, 19), kBlack);
    // The bevel corners: white at the top left over the grid's corner, dark grey at the bottom right.
    for (int k = 0; k <= 5; ++k) EXPECT_EQ(GetPixel(20 - k, 20 - k), kWhite) << k;
    for (int k = 0; k <= 5; ++k) EXPECT_EQ(GetPixel(170 + k, 170 + k), kDarkGrey) << k;
    EXPECT_EQ(GetPixel(16, 15), kMagenta);
    EXPECT_TRUE(AreaIs(0, 0, 639, 13, kBlack));
    EXPECT_TRUE(AreaIs(0, 0, 13, 479, kBlack));
    EXPECT_TRUE(AreaIs(177, 0, 639, 479, kBlack));
  });
}

TEST(DrawEntryStrip, BlueInsideFiveYellowCells) {
  RunWithGraphics([] {
    DrawEntryStrip(240, 20);
    EXPECT_TRUE(AreaIs(241, 21, 269, 49, kBlue));
    EXPECT_TRUE(AreaIs(361, 21, 389, 49, kBlue));
    EXPECT_TRUE(AreaIs(240, 20, 390, 20, kYellow));
    EXPECT_TRUE(AreaIs(240, 50, 390, 50, kYellow));
    for (int k = 0; k <= 5; ++k) EXPECT_TRUE(AreaIs(240 + 30 * k, 20, 240 + 30 * k, 50, kYellow)) << k;
    EXPECT_EQ(InkBox().left, 240);
    EXPECT_EQ(InkBox().right, 390);
    EXPECT_EQ(InkBox().bottom, 50);
  });
}

TEST(ClearMessageBox, RaisedGreyBarErasesTheMessage) {
  RunWithGraphics([] {
    ClearMessageBox(10, 260);
    SetMessageStyle();
    OutTextXY(20, 265, "Podaj haslo !");
    EXPECT_TRUE(Contains(20, 265, 124, 272, kRed));
    ClearMessageBox(10, 260);
    EXPECT_TRUE(AreaIs(11, 261, 423, 279, kLightGrey));
    EXPECT_TRUE(AreaIs(11, 280, 424, 280, kDarkGrey));
    EXPECT_TRUE(AreaIs(424, 261, 424, 280, kDarkGrey));
    EXPECT_TRUE(AreaIs(10, 260, 424, 260, kWhite));
    EXPECT_TRUE(AreaIs(10, 260, 10, 280, kWhite));
    EXPECT_EQ(GetPixel(425, 270), kBlack);
    EXPECT_EQ(GetPixel(100, 281), kBlack);
  });
}

TEST(DrawLogo, RedBarTrapezoidAndTwoGreenFrames) {
  RunWithGraphics([] {
    DrawLogo(265, 100);
    EXPECT_TRUE(AreaIs(265, 100, 290, 114, kRed));
    EXPECT_TRUE(AreaIs(335, 100, 365, 114, kRed));
    EXPECT_TRUE(Contains(295, 105, 334, 112, 13));  // "V * x" on the bar
    // The trapezoid's first row lies on the bar's last one; the rows narrow by
    // one pixel a side, down to 295..335 at y 145.
    EXPECT_TRUE(AreaIs(265, 115, 365, 115, 9));
    EXPECT_TRUE(AreaIs(266, 116, 364, 116, 9));
    EXPECT_EQ(GetPixel(265, 116), kBlack);
    EXPECT_TRUE(AreaIs(295, 145, 335, 145, 9));
    EXPECT_EQ(GetPixel(294, 145), kBlack);
    EXPECT_EQ(GetPixel(336, 145), kBlack);
    EXPECT_TRUE(AreaIs(296, 146, 334, 149, kBlack));
    for (int inset : {0, 2}) {
      EXPECT_TRUE(AreaIs(258 + inset, 93 + inset, 372 - inset, 93 + inset, 2)) << inset;
      EXPECT_TRUE(AreaIs(258 + inset, 152 - inset, 372 - inset, 152 - inset, 2)) << inset;
      EXPECT_TRUE(AreaIs(258 + inset, 93 + inset, 258 + inset, 152 - inset, 2)) << inset;
    }
    EXPECT_TRUE(AreaIs(259, 94, 259, 151, kBlack));
  });
}

// Row 191 (just under the top outline) holds only the fill and the cell lines.
void ExpectCellLines(int y, std::initializer_list<int> whiteColumns) {
  for (int x = 10; x <= 423; ++x) {
    const bool line = std::find(whiteColumns.begin(), whiteColumns.end(), x) != whiteColumns.end();
    EXPECT_EQ(GetPixel(x, y), line ? kWhite : kBrown) << x << "," << y;
  }
}

TEST(DrawLetterPanel, ThirteenCellsPerRowTheLastTwentyNineWide) {
  RunWithGraphics([] {
    DrawLetterPanel(10, 190);
    for (int top : {190, 212}) {
      ExpectCellLines(top + 1, {10, 42, 74, 106, 138, 170, 202, 234, 266, 298, 330, 362, 394, 423});
      ExpectCellLines(top + 19, {10, 42, 74, 106, 138, 170, 202, 234, 266, 298, 330, 362, 394, 423});
      EXPECT_TRUE(AreaIs(10, top, 423, top, kWhite));
      EXPECT_TRUE(AreaIs(10, top + 20, 423, top + 20, kWhite));
    }
    ExpectCellLines(235, {10, 117, 233, 330, 423});
    // Letters in green, 8 pixels right of each cell's line: A at 18, M at 402, N below A.
    EXPECT_TRUE(AreaIs(424, 190, 639, 254, kBlack));
    for (auto [x, y, letter] : {std::tuple{18, 193, 'A'}, {402, 193, 'M'}, {18, 215, 'N'}, {402, 215, 'Z'}}) {
      const uint8_t* glyph = platform::Glyph8x8(letter);
      for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
          if (glyph[row] & (0x80 >> column)) {
            EXPECT_EQ(GetPixel(x + 2 * column, y + 2 * row), 2) << letter;
          }
    }
  });
}

TEST(DrawInfoPanel, WhiteBandBetweenGreyOutlinesAndTheRuling) {
  RunWithGraphics([] {
    DrawInfoPanel(20, 300);
    EXPECT_TRUE(AreaIs(20, 300, 420, 300, kLightGrey));
    EXPECT_TRUE(AreaIs(25, 305, 119, 305, kLightGrey));
    EXPECT_TRUE(AreaIs(25, 401, 25, 445, kLightGrey));
    // The ruling is drawn last, over the inner grey outline where they meet.
    for (auto [x, y] : {std::pair{120, 305}, {220, 305}, {320, 305}, {25, 325}, {25, 362}, {25, 400}})
      EXPECT_EQ(GetPixel(x, y), kWhite) << x << "," << y;
    EXPECT_TRUE(AreaIs(21, 301, 24, 449, kWhite));
    EXPECT_TRUE(AreaIs(416, 301, 419, 449, kWhite));
    EXPECT_TRUE(AreaIs(21, 446, 419, 449, kWhite));
    for (int x : {120, 220, 320}) {
      EXPECT_TRUE(AreaIs(x, 326, x, 400, kWhite)) << x;
      EXPECT_EQ(GetPixel(x, 401), kBlack) << x;
    }
    for (int y : {325, 362, 400}) EXPECT_TRUE(AreaIs(25, y, 415, y, kWhite)) << y;
    EXPECT_TRUE(AreaIs(26, 326, 119, 361, kBlack));
    EXPECT_TRUE(AreaIs(26, 401, 29, 444, kBlack));
    EXPECT_EQ(InkBox().left, 20);
    EXPECT_EQ(InkBox().right, 420);
    EXPECT_EQ(InkBox().bottom, 450);
  });
}

TEST(Marks, ExactMarkFillsTheCellAndErasingLeavesARedBorder) {
  RunWithGraphics([] {
    DrawGrid(20, 20);
    DrawExactMark(50, 50);
    // Fourteen outlines from the grid lines inward; the centre pixel, inside the
    // smallest, keeps its colour until the letter is printed over it.
    EXPECT_TRUE(AreaIs(51, 51, 79, 64, kRed));
    EXPECT_TRUE(AreaIs(51, 66, 79, 79, kRed));
    EXPECT_TRUE(AreaIs(51, 65, 64, 65, kRed));
    EXPECT_TRUE(AreaIs(66, 65, 79, 65, kRed));
    EXPECT_EQ(GetPixel(65, 65), kBlue);
    EXPECT_TRUE(AreaIs(50, 50, 80, 50, kYellow));
    EXPECT_TRUE(AreaIs(80, 50, 80, 80, kYellow));
    SetLetterStyle();
    OutTextXY(58, 58, "K");
    EraseLetterCell(50, 50);
    EXPECT_TRUE(AreaIs(52, 52, 77, 77, kBlue));
    // One pixel of red on the left and top, two on the right and bottom.
    EXPECT_TRUE(AreaIs(51, 51, 79, 51, kRed));
    EXPECT_TRUE(AreaIs(51, 51, 51, 79, kRed));
    EXPECT_TRUE(AreaIs(78, 51, 79, 79, kRed));
    EXPECT_TRUE(AreaIs(51, 78, 79, 79, kRed));
    EXPECT_TRUE(AreaIs(50, 50, 50, 80, kYellow));
    EXPECT_TRUE(AreaIs(50, 80, 80, 80, kYellow));
  });
}

TEST(Marks, NumberMarkCrossesTheNumberOutAndErasingRemovesBoth) {
  RunWithGraphics([] {
    DrawGrid(470, 20);
    SetColor(kWhite);
    OutTextXY(480, 30, "45");  // cell (1, 1) of board 1
    DrawNumberMark(470, 20);
    EXPECT_TRUE(AreaIs(476, 26, 494, 44, kBrown));
    EXPECT_TRUE(AreaIs(471, 21, 475, 49, kBlue));
    EXPECT_TRUE(AreaIs(495, 21, 499, 25, kBlue));
    EraseLetterCell(470, 20);
    EXPECT_TRUE(AreaIs(472, 22, 497, 47, kBlue));
    EXPECT_TRUE(AreaIs(471, 21, 499, 49, kBlue));  // no digit pixel was outside the erased interior
  });
}

TEST(Marks, MisplacedMarkIsABrownDiscOfRadiusThirteen) {
  RunWithGraphics([] {
    DrawGrid(20, 20);
    DrawMisplacedMark(20, 20);
    const int cx = 34, cy = 34;
    for (auto [x, y] : {std::pair{cx, cy - 13}, {cx, cy + 13}, {cx - 13, cy}, {cx + 13, cy}})
      EXPECT_EQ(GetPixel(x, y), kBrown) << x << "," << y;
    for (auto [x, y] : {std::pair{cx, cy + 14}, {cx + 15, cy}, {cx + 14, cy}, {cx + 10, cy + 10}})
      EXPECT_EQ(GetPixel(x, y), kBlue) << x << "," << y;
    // The disc is the same on every side of its centre.
    for (int dy = -13; dy <= 13; ++dy)
      for (int dx = -13; dx <= 13; ++dx) {
        EXPECT_EQ(GetPixel(cx + dx, cy + dy), GetPixel(cx - dx, cy + dy)) << dx << "," << dy;
        EXPECT_EQ(GetPixel(cx + dx, cy + dy), GetPixel(cx + dy, cy + dx)) << dx << "," << dy;
      }
    EXPECT_EQ(GetPixel(cx, cy), kBlue);  // radius 0 is not among the outlines
  });
}

TEST(Counters, AFieldIsClearedWholeBeforeAShorterNumber) {
  RunWithGraphics([] {
    // What "0 zl" and "-5 zl" alone look like at the bonus places.
    OutTextXY(130, 340, "0 zl");
    OutTextXY(130, 377, "-5 zl");
    const auto expected = Snapshot();
    ClearDevice();
    SetColor(3);
    for (int y = 335; y <= 395; ++y) Line(125, y, 215, y);  // something under the fields
    game = GameState{};
    game.bonus1 = 1100;
    game.bonus2 = 32000;
    ShowBonuses();
    game.bonus1 = 0;
    game.bonus2 = -5;
    ShowBonuses();
    for (int y = 340; y <= 352; ++y)
      for (int x = 130; x <= 210; ++x) {
        EXPECT_EQ(GetPixel(x, y), expected[y * 640 + x]) << x << "," << y;
        EXPECT_EQ(GetPixel(x, y + 37), expected[(y + 37) * 640 + x]) << x << "," << y + 37;
      }
    // The field is exactly 81x13: its surroundings keep what was there.
    EXPECT_EQ(GetPixel(129, 345), 3);
    EXPECT_EQ(GetPixel(211, 345), 3);
    EXPECT_EQ(GetPixel(150, 339), 3);
    EXPECT_EQ(GetPixel(150, 353), 3);
  });
}

TEST(Counters, EachDisplayPrintsBothPlayersInItsColumn) {
  const struct {
    const char* name;
    void (*show)();
    int column;
    const char *player1, *player2;
  } displays[] = {
      {"ShowBonuses", ShowBonuses, 130, "100 zl", "0 zl"},
      {"ShowMoney", ShowMoney, 230, "2300 zl", "-100 zl"},
      {"ShowRedBallCounts", ShowRedBallCounts, 330, "3 szt.", "1 szt."},
  };
  for (const auto& display : displays) {
    SCOPED_TRACE(display.name);
    RunWithGraphics([&] {
      OutTextXY(display.column, 340, display.player1);
      OutTextXY(display.column, 377, display.player2);
      const auto expected = Snapshot();
      ClearDevice();
      game = GameState{};
      game.bonus1 = 100;
      game.money1 = 2300;
      game.money2 = -100;
      game.redBalls1 = 3;
      game.redBalls2 = 1;
      SetColor(2);
      SetTextStyle(platform::kSansSerifFont, 0, 4);
      display.show();
      EXPECT_EQ(Snapshot(), expected);
    });
  }
}

// What each primitive leaves set: a line afterwards shows the colour, a letter
// the text style, where the table says the primitive sets one.
TEST(Primitives, LeaveTheColourAndTextStyleTheirCallersRelyOn) {
  const struct {
    const char* name;
    void (*draw)();
    uint8_t colour;
    int textSize;  // 0: text style left as it was
  } primitives[] = {
      {"DrawGameScreen", DrawGameScreen, kWhite, 1},
      {"DrawGrid", [] { DrawGrid(20, 20); }, kDarkGrey, 0},
      {"DrawLogo", [] { DrawLogo(265, 100); }, 13, 1},
      {"DrawLetterPanel", [] { DrawLetterPanel(10, 190); }, kWhite, 2},
      {"DrawEntryStrip", [] { DrawEntryStrip(240, 20); }, kYellow, 0},
      {"ClearMessageBox", [] { ClearMessageBox(10, 260); }, kWhite, 0},
      {"DrawInfoPanel", [] { DrawInfoPanel(20, 300); }, kWhite, 1},
      {"ClearCounterField", [] { ClearCounterField(130, 340); }, kWhite, 1},
      {"ShowRedBallCounts", ShowRedBallCounts, kWhite, 1},
      {"ShowBonuses", ShowBonuses, kWhite, 1},
      {"ShowMoney", ShowMoney, kWhite, 1},
      {"EraseLetterCell", [] { EraseLetterCell(20, 20); }, kBlue, 0},
      {"DrawExactMark", [] { DrawExactMark(20, 20); }, kRed, 0},
      {"DrawMisplacedMark", [] { DrawMisplacedMark(20, 20); }, kBrown, 0},
      {"DrawNumberMark", [] { DrawNumberMark(470, 20); }, kBrown, 0},
      {"SetMessageStyle", SetMessageStyle, kRed, 1},
      {"SetLetterStyle", SetLetterStyle, kWhite, 2},
  };
  for (const auto& primitive : primitives) {
    SCOPED_TRACE(primitive.name);
    RunWithGraphics([&] {
      game = GameState{};
      SetColor(3);
      SetTextStyle(platform::kDefaultFont, 0, 3);  // a style no primitive sets
      primitive.draw();
      Line(600, 470, 630, 470);
      EXPECT_EQ(GetPixel(615, 470), primitive.colour);
      // Text at an empty place: the cell of a "H" in the style in force.
      SetColor(kWhite);
      OutTextXY(560, 400, "H");
      const int size = primitive.textSize ? primitive.textSize : 3;
      const uint8_t* glyph = platform::Glyph8x8('H');
      for (int row = 0; row < 8 * size; ++row)
        for (int column = 0; column < 8 * size; ++column) {
          const bool ink = glyph[row / size] & (0x80 >> (column / size));
          ASSERT_EQ(GetPixel(560 + column, 400 + row), ink ? kWhite : kBlack) << column << "," << row;
        }
    });
  }
}

}  // namespace
