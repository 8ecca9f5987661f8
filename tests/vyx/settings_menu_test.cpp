// The in-game settings menu: its text screens, the check mark, the key and click
// tables, and the way back to graphics.
#include <gtest/gtest.h>

#include <vector>

#include "platform/console.h"
#include "vyx_run.h"

namespace {

constexpr int64_t kInMenuMs = 2000;  // the title is skipped at 1 s

GameSettings Options(uint8_t controlMode, uint8_t playersMode, uint8_t wordLevel, uint8_t computerIq) {
  GameSettings record = RecordWithControlMode(controlMode);
  record.playersMode = playersMode;
  record.wordLevel = wordLevel;
  record.computerIq = computerIq;
  return record;
}

struct Line {
  int row;
  std::string text;  // from column 25
};

// The whole text screen: these lines at column 25, white on blue, the rest blank
// blue; the cursor at (70, 20).
void ExpectMenuScreen(platform::HeadlessDevice& device, const std::vector<Line>& lines) {
  ASSERT_FALSE(device.InGraphics());
  for (int row = 1; row <= 25; ++row) {
    std::string expected;
    for (const auto& line : lines)
      if (line.row == row) expected = std::string(24, ' ') + line.text;
    EXPECT_EQ(TrimmedRow(device, row), expected) << "row " << row;
    for (int column = 1; column <= 80; ++column) {
      const uint8_t attr = device.TextAttr(column, row);
      EXPECT_EQ(attr >> 4, 1) << "background at " << column << "," << row;
      if (device.TextRow(row)[column - 1] != ' ') {
        EXPECT_EQ(attr & 15, 15) << "at " << column << "," << row;
      }
    }
  }
  EXPECT_EQ(platform::Text().cursorX + 1, 70);
  EXPECT_EQ(platform::Text().cursorY + 1, 20);
}

TEST(SettingsMenu, TopMenuScreen) {
  VyxRun run;
  run.Stop(SkipTitle().At(kInMenuMs).Key('b'));
  ExpectMenuScreen(run.Device(), {{7, "Co chcesz ustawic ?:"},
                                  {9, "A - Poziom trudnosci"},
                                  {10, "B - Liczba graczy"},
                                  {11, "C - IQ komputera"},
                                  {12, "ESC - Powrot"}});
}

// A line with the check mark (code 251) at `column`.
std::string Marked(std::string text, int column) {
  text.resize(column - 25, ' ');
  return text + '\xFB';
}

// The sub-menu screens with the check mark on the line of the current value.
TEST(SettingsMenu, SubMenuScreensMarkTheCurrentValue) {
  struct Case {
    char key;
    GameSettings record;
    std::vector<Line> lines;
  };
  const Case cases[] = {
      {'a',
       Options(0, 0, 1, 0),
       {{8, "Jakie maja byc hasla ?:"},
        {10, "A - Latwe"},
        {11, Marked("B - Trudne", 46)},
        {12, "C - Latwe+trudne"},
        {13, "D - Nieokreslone"},
        {14, "ESC - Powrot"}}},
      {'a',
       Options(0, 0, 3, 0),
       {{8, "Jakie maja byc hasla ?:"},
        {10, "A - Latwe"},
        {11, "B - Trudne"},
        {12, "C - Latwe+trudne"},
        {13, Marked("D - Nieokreslone", 46)},
        {14, "ESC - Powrot"}}},
      {'b',
       Options(0, 0, 0, 0),
       {{8, "Kto z kim ma grac ?:"},
        {10, Marked("A - Gracz kontra Gracz", 52)},
        {11, "B - Gracz kontra Komputer"},
        {12, "ESC - Powrot"}}},
      {'b',
       Options(0, 1, 0, 0),
       {{8, "Kto z kim ma grac ?:"},
        {10, "A - Gracz kontra Gracz"},
        {11, Marked("B - Gracz kontra Komputer", 52)},
        {12, "ESC - Powrot"}}},
      {'c',
       Options(0, 0, 0, 2),
       {{8, "Jaki ma byc komputer w grze ?:"},
        {10, "A - Kiepski"},
        {11, "B - Dobry"},
        {12, Marked("C - Bardzo dobry", 46)},
        {13, "D - SUPER !"},
        {14, "ESC - Powrot"}}},
      // Values outside the list (a hand-edited file): no mark anywhere.
      {'a',
       Options(0, 0, 4, 0),
       {{8, "Jakie maja byc hasla ?:"},
        {10, "A - Latwe"},
        {11, "B - Trudne"},
        {12, "C - Latwe+trudne"},
        {13, "D - Nieokreslone"},
        {14, "ESC - Powrot"}}},
      {'b',
       Options(0, 2, 0, 0),
       {{8, "Kto z kim ma grac ?:"},
        {10, "A - Gracz kontra Gracz"},
        {11, "B - Gracz kontra Komputer"},
        {12, "ESC - Powrot"}}},
      {'c',
       Options(0, 0, 0, 255),
       {{8, "Jaki ma byc komputer w grze ?:"},
        {10, "A - Kiepski"},
        {11, "B - Dobry"},
        {12, "C - Bardzo dobry"},
        {13, "D - SUPER !"},
        {14, "ESC - Powrot"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "sub-menu " << c.key << ", options " << int(c.record.playersMode) << " "
                                    << int(c.record.wordLevel) << " " << int(c.record.computerIq));
    VyxRun run(c.record);
    run.Stop(SkipTitle().At(kInMenuMs).Key('b').Key(c.key));
    ExpectMenuScreen(run.Device(), c.lines);
  }
}

struct Choice {
  std::string keys;  // typed in the main menu, after "b"
  uint8_t playersMode, wordLevel, computerIq;
};

void PrintTo(const Choice& c, std::ostream* out) {
  *out << "keys \"";
  for (char ch : c.keys) *out << (ch == 27 ? "ESC" : ch == 13 ? "Enter" : std::string(1, ch));
  *out << "\"";
}

class SettingsKeys : public testing::TestWithParam<Choice> {};

// Starting from players 1, word level 2, strength 3; the menu is left with ESC,
// the game with ESC, and the file shows what was chosen.
TEST_P(SettingsKeys, ChooseAndComeBackToTheTopMenu) {
  const Choice c = GetParam();
  VyxRun run(Options(0, 1, 2, 3));
  ASSERT_EQ(run.Run(SkipTitle().At(kInMenuMs).Key('b').Keys(c.keys).Keys("\x1b\x1b")).exitCode, 0);
  const GameSettings record = run.FileRecord();
  EXPECT_EQ(record.playersMode, c.playersMode);
  EXPECT_EQ(record.wordLevel, c.wordLevel);
  EXPECT_EQ(record.computerIq, c.computerIq);
}

INSTANTIATE_TEST_SUITE_P(Tables, SettingsKeys,
                         testing::Values(Choice{"", 1, 2, 3}, Choice{"aa", 1, 0, 3}, Choice{"AB", 1, 1, 3},
                                         Choice{"ac", 1, 2, 3}, Choice{"aD", 1, 3, 3}, Choice{"a\x1b", 1, 2, 3},
                                         Choice{"ba", 0, 2, 3}, Choice{"Bb", 1, 2, 3},
                                         Choice{"bcdx\x1b", 1, 2, 3},  // c and d are not in the players' table
                                         Choice{"ca", 1, 2, 0}, Choice{"cb", 1, 2, 1}, Choice{"Cc", 1, 2, 2},
                                         Choice{"xd\rba", 0, 2, 3},  // keys outside the top menu's table
                                         Choice{"aabacb", 0, 0, 1}));

// A click at a text cell: the driver reports 8 units per cell, the cell's corner.
void ClickCell(platform::Script& script, int column, int row) {
  script = PointAndClick(script.After(300), column * 8, row * 8);
}

struct Clicks {
  const char* what;
  uint8_t controlMode;
  std::vector<std::pair<int, int>> cells;  // mouse columns and rows, counted from 0
  uint8_t playersMode, wordLevel, computerIq;
};

void PrintTo(const Clicks& c, std::ostream* out) { *out << c.what; }

class SettingsClicks : public testing::TestWithParam<Clicks> {};

// Settings opened and the game left by clicks on the main menu, keys typed all
// along: Mouse mode never reads them.
TEST_P(SettingsClicks, HitTheLinesOnTheirMouseRowsBetweenColumns25And43) {
  const Clicks c = GetParam();
  VyxRun run(Options(c.controlMode, 0, 2, 0));
  platform::Script script = SkipTitle();
  script = PointAndClick(script.At(kInMenuMs), kMenuX, kSettingsY);
  for (auto [column, row] : c.cells) {
    ClickCell(script, column, row);
    if (c.controlMode == 1) script.Keys("bb");
  }
  ClickCell(script, 30, 11);  // "ESC - Powrot" of the top menu
  script = PointAndClick(script.After(300), kMenuX, kExitY);
  ASSERT_EQ(run.Run(script).exitCode, 0);
  const GameSettings record = run.FileRecord();
  EXPECT_EQ(record.playersMode, c.playersMode);
  EXPECT_EQ(record.wordLevel, c.wordLevel);
  EXPECT_EQ(record.computerIq, c.computerIq);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, SettingsClicks,
    testing::Values(
        Clicks{"nothing", 1, {}, 0, 2, 0}, Clicks{"word level B", 1, {{25, 8}, {43, 10}}, 0, 1, 0},
        Clicks{"word level A, D at columns 24 and 44 miss", 1, {{25, 8}, {24, 12}, {44, 12}, {25, 9}}, 0, 0, 0},
        Clicks{"word level ESC", 1, {{40, 8}, {40, 13}}, 0, 2, 0},
        Clicks{"players B", 1, {{30, 9}, {30, 10}}, 1, 2, 0},
        Clicks{"players row 12 misses", 1, {{30, 9}, {30, 12}, {30, 11}}, 0, 2, 0},
        Clicks{"strength D", 1, {{30, 10}, {30, 12}}, 0, 2, 3},
        Clicks{"title rows miss", 1, {{30, 6}, {30, 7}, {30, 12}, {24, 8}, {44, 8}}, 0, 2, 0},
        Clicks{"KeyboardAndMouse", 2, {{30, 10}, {30, 9}, {30, 8}, {30, 10}}, 0, 1, 0}));

TEST(SettingsMenu, KeyboardAndMouseTakesKeysAndClicksOnEveryScreen) {
  VyxRun run(Options(2, 0, 0, 0));
  platform::Script script = SkipTitle();
  script.At(kInMenuMs).Key('b');
  ClickCell(script, 30, 8);  // word level by click, D by key
  script.After(300).Key('d').After(300).Key('c');
  ClickCell(script, 30, 10);  // strength B by click, leave by key
  script.After(300).Key(27);
  script.After(300).Key(27);
  ASSERT_EQ(run.Run(script).exitCode, 0);
  EXPECT_EQ(run.FileRecord().wordLevel, 3);
  EXPECT_EQ(run.FileRecord().computerIq, 1);
}

TEST(SettingsMenu, LeavingRedrawsTheMainMenuAndTheFileWaitsForTheExit) {
  VyxRun run(Options(0, 0, 0, 0));
  run.AgeFile();
  run.Stop(SkipTitle().At(kInMenuMs).Keys("bab\x1b"));
  EXPECT_TRUE(run.Device().InGraphics());
  EXPECT_EQ(CurrentScreen(run.Device()), Screen::MainMenu);
  EXPECT_FALSE(run.FileWritten());
}

}  // namespace
