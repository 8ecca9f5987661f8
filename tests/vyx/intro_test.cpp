// The title sequence: its waits, its skip checks, and what each step draws.
#include <gtest/gtest.h>

#include "vyx_run.h"

namespace {

struct Skip {
  int64_t typedAtMs;
  unsigned char key;
  int64_t menuAtMs;  // when the main menu takes the ESC typed with it
};

void PrintTo(const Skip& skip, std::ostream* out) {
  *out << "key " << int(skip.key) << " at " << skip.typedAtMs << " ms";
}

class TitleSkip : public testing::TestWithParam<Skip> {};

// ESC typed with the key leaves the game as soon as the main menu polls, so the
// end of the run is the moment the title gave way to the menu.
TEST_P(TitleSkip, EnterEndsTheTitleAtTheNextSkipCheckOtherKeysAreDropped) {
  const Skip skip = GetParam();
  VyxRun run;
  platform::Script script;
  script.At(skip.typedAtMs).Key(skip.key);
  if (skip.key == 13) script.Key(27);
  script.At(14'000).Key(27);  // during the last wait, which has no skip check after it
  ASSERT_EQ(run.Run(script).exitCode, 0);
  EXPECT_GE(run.Device().NowMs(), skip.menuAtMs);
  EXPECT_LE(run.Device().NowMs(), skip.menuAtMs + 10);
}

INSTANTIATE_TEST_SUITE_P(Checks, TitleSkip,
                         testing::Values(Skip{0, 13, 1000}, Skip{1500, 13, 2000}, Skip{2999, 13, 3000},
                                         Skip{3010, 13, 5000}, Skip{7000, 13, 8000},
                                         Skip{8500, 13, 9000},   // during the white frame: seen after it
                                         Skip{9500, 13, 10800},  // during the black frame and its wait
                                         Skip{11000, 13, 11400}, Skip{11700, 13, 12000}, Skip{0, 'x', kTitleMs},
                                         Skip{0, 27, kTitleMs}, Skip{5000, ' ', kTitleMs}));

TEST(Title, WithoutAKeyTheMenuComesAfterFifteenSeconds) {
  VyxRun run;
  run.Stop(platform::Script().At(kTitleMs - 5), 0);
  EXPECT_NE(CurrentScreen(run.Device()), Screen::MainMenu);
  VyxRun later;
  later.Stop(platform::Script().At(kTitleMs + 5), 0);
  EXPECT_EQ(CurrentScreen(later.Device()), Screen::MainMenu);
}

TEST(Title, EnterSkipsInMouseModeToo) {
  VyxRun run(RecordWithControlMode(1));
  EXPECT_EQ(run.Run(PointAndClick(SkipTitle().At(2000), kMenuX, kExitY)).exitCode, 0);
  EXPECT_LT(run.Device().NowMs(), 2100);
}

// The picture as the title leaves it at `ms`: a Ctrl-Break then stops the run
// at its next service call, at the latest when the wait under way ends.
Picture TitleAt(int64_t ms) {
  VyxRun run;
  run.Stop(platform::Script().At(ms), 0);
  EXPECT_TRUE(run.Device().InGraphics());
  return CurrentPicture();
}

TEST(Title, EachStepDrawsInItsColourFromItsPlace) {
  struct Step {
    const char* what;
    int64_t beforeMs, afterMs;
    uint8_t colour;
    Box within;
  };
  // Stroked texts: from their top-left corner, no further down than the next line.
  const Step steps[] = {
      {"Ilmar Bodrun", 500, 1500, 14, {200, 100, 639, 139}},
      {"Prezentuje", 1500, 2500, 12, {220, 140, 639, 185}},
      {"Gre", 2500, 3500, 11, {270, 180, 639, 219}},
      {"V y x", 3500, 5500, 10, {230, 220, 639, 300}},
      // Font 0 size 2: 16x16 cells, "C + +" five of them, "2 0" three.
      {"C + +", 11'300, 11'500, 14, {255, 168, 255 + 5 * 16 - 1, 168 + 15}},
      {"2 0", 11'500, 12'500, 14, {255, 198, 255 + 3 * 16 - 1, 198 + 15}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    const Picture before = TitleAt(step.beforeMs), after = TitleAt(step.afterMs);
    const Box changed = ChangedBox(before, after);
    EXPECT_FALSE(changed.Empty());
    EXPECT_TRUE(changed.Inside(step.within))
        << "changed " << changed.x1 << "," << changed.y1 << " - " << changed.x2 << "," << changed.y2;
    EXPECT_EQ(ChangedColours(before, after), std::set<uint8_t>{step.colour});
  }
  EXPECT_EQ(ColoursIn(TitleAt(500)), std::set<uint8_t>{0}) << "a black screen for the first second";
}

TEST(Title, TheWhiteFrameFillsItsAreaAndTheBlackFrameErasesIt) {
  const Box area{191, 101, 399, 299};
  const int areaPixels = (399 - 191 + 1) * (299 - 101 + 1);
  EXPECT_EQ(CountColour(TitleAt(8995), 15, area), areaPixels);
  const Picture halfway = TitleAt(9505);  // the black frame half drawn, from the centre
  EXPECT_EQ(ColoursIn(halfway, {250, 150, 340, 250}), std::set<uint8_t>{0});
  EXPECT_EQ(ColoursIn(halfway, {191, 101, 230, 299}), std::set<uint8_t>{15});
  EXPECT_EQ(CountColour(TitleAt(9995), 15, area), 0);
}

TEST(Title, TheGridCarriesTheYearInWhite) {
  const Picture before = TitleAt(9995), after = TitleAt(11'300);
  EXPECT_TRUE(ChangedBox(before, after).Inside({240, 90, 410, 260})) << "the grid at (250,100)";
  EXPECT_GT(CountColour(after, 1, {250, 100, 400, 250}), 0) << "the grid's blue";
  EXPECT_GT(CountColour(after, 15, {255, 108, 255 + 7 * 16 - 1, 108 + 15}), 0) << "1 9 9 6";
}

}  // namespace
