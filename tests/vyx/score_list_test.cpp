// The score list screen: the five places as GameState holds them, and how the
// screen ends in each control mode.
#include <gtest/gtest.h>

#include "game_state.h"
#include "mouse.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "shell/shell.h"
#include "vyx_run.h"

namespace {

struct Place {
  const char* name;
  int16_t score;
};

// Takes at most five places. Those not given keep what a new GameState holds, so an empty list is
// enough where only the control mode matters.
GameState ListOf(std::initializer_list<Place> places, int16_t controlMode = 0) {
  GameState state;
  state.controlMode = controlMode;
  int i = 0;
  for (const auto& place : places) {
    state.scoreNames[i].Assign(place.name);
    // The index moves on here, after the name has used it, which keeps a name and its score in the
    // same place.
    state.scoreValues[i++] = place.score;
  }
  return state;
}

// ShowScoreList alone, from the graphics screen the main menu leaves.
class ScoreListRun {
 public:
  // Plays the script against ShowScoreList, by default a single space at 100 ms, which ends the
  // list in the modes that read keys.
  RunResult Show(const GameState& state, const platform::Script& script = platform::Script().At(100).Key(' ')) {
    device_.AddEvents(script);
    device_.SetIdleBudgetMs(5'000);
    return RunHeadless(device_, [&] {
      // The state has to be in `game` first, because InitGraph takes its driver and mode from
      // there and ShowScoreList gets no arguments.
      game = state;
      InitGraph(game.graphDriver, game.graphMode, "");
      // The pointer is set up only for modes that use it. Doing so in mode 0 would itself call the
      // mouse driver and spoil the check for zero calls in EndsAsTheControlModeSays.
      if (UsesMouse(game.controlMode)) {
        MouseReset();
        MouseShow();
      }
      ShowScoreList();
      // Reached only if the list ends by itself. A run stopped while it waits leaves the time at
      // -1.
      returnedAtMs_ = device_.NowMs();
      while (platform::KeyWaiting()) keysLeft_.push_back(static_cast<char>(platform::TakeKey()));
    });
  }
  platform::HeadlessDevice& Device() { return device_; }
  int64_t ReturnedAtMs() const { return returnedAtMs_; }
  const std::string& KeysLeft() const { return keysLeft_; }

 private:
  // Declared before the device, so the folder is set up first and outlives it.
  TestFolder folder_{kGraphicsFiles};
  platform::HeadlessDevice device_;
  int64_t returnedAtMs_ = -1;
  std::string keysLeft_;
};

// The list stays on the screen after ShowScoreList returns, so the picture can be taken once the
// run is over.
Picture ListPicture(const GameState& state) {
  ScoreListRun run;
  EXPECT_EQ(run.Show(state).exitCode, 0);
  return CurrentPicture();
}

constexpr int kNameX = 180, kScoreX = 330;
// Places count from 1 and rows are 30 pixels apart: place 1 starts at y = 200, place 5 at 320.
int RowY(int place) { return 200 + 30 * (place - 1); }
Box NameBox(int place) { return {kNameX, RowY(place), kScoreX - 1, RowY(place) + 29}; }
Box ScoreBox(int place) { return {kScoreX, RowY(place), 639, RowY(place) + 29}; }

// Two boxes of the same size show the same pixels.
bool SamePixels(const Picture& picture, const Box& a, const Box& b) {
  // The size comes from `a` alone; of `b` only the top-left corner counts.
  for (int y = 0; y <= a.y2 - a.y1; ++y)
    for (int x = 0; x <= a.x2 - a.x1; ++x)
      if (PixelAt(picture, a.x1 + x, a.y1 + y) != PixelAt(picture, b.x1 + x, b.y1 + y)) return false;
  return true;
}

TEST(ScoreList, TitleNamesAndScoresInTheirFontsColoursAndPlaces) {
  const Picture list = ListPicture(ListOf({{"Ala", 500}, {"Bartlomiej", -250}, {"Ktos", 0}, {"", 0}, {"", 0}}));
  EXPECT_EQ(ColoursIn(list), (std::set<uint8_t>{0, 2, 14}));
  EXPECT_GT(CountColour(list, 2, {150, 20, 639, 100}), 0);
  // The count inside the title's area equals the count on the whole screen only if no green pixel
  // lies elsewhere. The yellow check works the same way.
  EXPECT_EQ(CountColour(list, 2, {150, 20, 639, 100}), CountColour(list, 2)) << "green only in the title";
  EXPECT_EQ(CountColour(list, 14, {kNameX, RowY(1), 639, RowY(5) + 29}), CountColour(list, 14))
      << "yellow only in the five rows";
  for (int place = 1; place <= 3; ++place) EXPECT_GT(CountColour(list, 14, NameBox(place)), 0) << place;
  for (int place = 1; place <= 5; ++place) EXPECT_GT(CountColour(list, 14, ScoreBox(place)), 0) << place;
  // Empty names leave the name column empty, and " - 0" is the same text on every row.
  EXPECT_EQ(CountColour(list, 14, NameBox(4)), 0);
  EXPECT_EQ(CountColour(list, 14, NameBox(5)), 0);
  EXPECT_TRUE(SamePixels(list, ScoreBox(3), ScoreBox(4)));
  EXPECT_TRUE(SamePixels(list, ScoreBox(4), ScoreBox(5)));
  // Scores 500 and 0 must differ, which shows that the comparisons above can fail.
  EXPECT_FALSE(SamePixels(list, ScoreBox(1), ScoreBox(3)));
}

TEST(ScoreList, TheScoreColumnStartsWithTheDashAndAMinusSignForNegatives) {
  const Picture list = ListPicture(ListOf({{"A", 250}, {"A", -250}, {"A", 0}, {"A", 0}, {"A", 0}}));
  // Its y values are relative to a row. Shifted adds RowY, giving 200 to 229 for place 1 and 230
  // to 259 for place 2.
  const Box dash{kScoreX, 0, kScoreX + 45, 29};  // " - " then the number
  auto Shifted = [](Box box, int place) {
    box.y1 += RowY(place);
    box.y2 += RowY(place);
    return box;
  };
  EXPECT_TRUE(SamePixels(list, Shifted(dash, 1), Shifted(dash, 2)));
  // Both rows have the same digits, so the difference comes from the minus sign.
  EXPECT_FALSE(SamePixels(list, ScoreBox(1), ScoreBox(2)));
}

// The two lists differ only in the last four letters of the first name, so every changed pixel
// comes from "opol". The allowed area runs to the right edge because a long name may reach into
// the score column.
TEST(ScoreList, ANameLongerThanTheFileHoldsIsDrawnWhole) {
  const Picture whole = ListPicture(ListOf({{"Konstantynopol", 500}, {"B", 1}, {"C", 1}, {"D", 1}, {"E", 1}}));
  const Picture cut = ListPicture(ListOf({{"Konstantyn", 500}, {"B", 1}, {"C", 1}, {"D", 1}, {"E", 1}}));
  const Box changed = ChangedBox(cut, whole);
  EXPECT_FALSE(changed.Empty());
  EXPECT_TRUE(changed.Inside({kNameX, RowY(1), 639, RowY(1) + 29}));
  EXPECT_EQ(ChangedColours(cut, whole), std::set<uint8_t>{14});
}

struct Ending {
  const char* what;
  int16_t controlMode;
  platform::Script script;
  int64_t returnsAtMs;  // -1: still waiting when the run is stopped
  std::string keysLeft;
};

TEST(ScoreList, EndsAsTheControlModeSays) {
  using platform::Script;
  // A click counts at its release: pressed at 100 ms it returns at 150 by default, and held for
  // 300 ms from 200 it returns at 500.
  const Ending endings[] = {
      {"Keyboard: a key, dropped", 0, Script().At(100).Key('x'), 100, ""},
      {"Keyboard: an extended key, its scan code left", 0, Script().At(100).Extended(72), 100,
       "\x48"},  // NOLINT(modernize-raw-string-literal): scan code 0x48
      {"Keyboard: a click does nothing", 0, Script().At(100).Click(300, 300), -1, ""},
      {"Mouse: a key does nothing", 1, Script().At(100).Key('x'), -1, ""},
      {"Mouse: a click, at its release; one typed key dropped", 1,
       Script().At(100).Keys("xy").At(200).Click(5, 5, 300), 500, "y"},
      {"Mouse: a held button waits", 1, Script().At(100).Move(5, 5).Press(), -1, ""},
      {"KeyboardAndMouse: a key", 2, Script().At(100).Key('x'), 100, ""},
      {"KeyboardAndMouse: a click", 2, Script().At(100).Click(600, 10), 150, ""},
      {"byte 255 acts as KeyboardAndMouse", 255, Script().At(100).Click(600, 10), 150, ""},
  };
  for (const auto& ending : endings) {
    SCOPED_TRACE(ending.what);
    ScoreListRun run;
    platform::Script script = ending.script;
    // The Break at 2000 ms is later than every expected return, the last being 500, so it stops
    // only a list that is still waiting.
    const auto result = run.Show(ListOf({}, ending.controlMode), script.At(2000).Break());
    if (ending.returnsAtMs < 0) {
      EXPECT_EQ(result.exitCode, 255);
    } else {
      EXPECT_EQ(result.exitCode, 0);
      EXPECT_GE(run.ReturnedAtMs(), ending.returnsAtMs);
      // The 2 ms leave room for the polling step between the event and the return.
      EXPECT_LE(run.ReturnedAtMs(), ending.returnsAtMs + 2);
      EXPECT_EQ(run.KeysLeft(), ending.keysLeft);
      EXPECT_EQ(run.Device().PointerVisible(), UsesMouse(ending.controlMode));
    }
    // Checked for waiting runs as well, so the ignored click in Keyboard mode is covered too.
    if (ending.controlMode == 0) {
      EXPECT_EQ(platform::MouseDriverCalls(), 0);
    }
  }
}

}  // namespace
