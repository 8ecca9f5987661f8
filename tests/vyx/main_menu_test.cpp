// The main menu: its picture, its keys per control mode, its click areas with
// their strict bounds, and the way back from each entry.
#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "vyx_run.h"

namespace {

// This is a second after the title has given way, so whatever a script types or clicks from here
// on meets a menu that is already drawn and polling.
constexpr int64_t kInMenuMs = 2000;  // the title is skipped at 1 s

TEST(MainMenu, PictureTextsInTheirColoursAndPlaces) {
  VyxRun run;
  run.Stop(SkipTitle().At(kInMenuMs));
  const Picture menu = CurrentPicture();
  struct Text {
    const char* what;
    uint8_t colour;
    // The boxes share no row, for instance 220 to 249 and then 250 to 279, so a pixel can't be
    // counted twice in the sum below.
    Box box;  // from the text's corner to the next text's
  };
  const Text texts[] = {
      {"V y x", 14, {200, 10, 639, 109}},
      {"Autor: Ilmar Bodrun", 2, {160, 110, 639, 219}},
      {"A - Start", 4, {200, 220, 639, 249}},
      {"B - Ustawienia", 4, {200, 250, 639, 279}},
      {"C - Lista wynikow", 4, {200, 280, 639, 309}},
      {"ESC - Wyjscie", 4, {200, 310, 639, 345}},
  };
  int drawn = 0;
  for (const auto& text : texts) {
    EXPECT_GT(CountColour(menu, text.colour, text.box), 0) << text.what;
    drawn += CountColour(menu, text.colour, text.box);
  }
  EXPECT_EQ(ColoursIn(menu), (std::set<uint8_t>{0, 2, 4, 14}));
  // Texts and background must add up to the whole 640x480 screen. A coloured pixel outside its own
  // box is missing from both counts and breaks the equality.
  EXPECT_EQ(CountColour(menu, 0), 640 * 480 - drawn) << "a text outside its place";
}

struct KeyCase {
  uint8_t controlMode;
  unsigned char key;
  // This is not compared when ESC leaves the game, as that case is judged by the exit code and the
  // written file.
  Screen then;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << "mode " << int(c.controlMode) << " key " << int(c.key);
}

class MenuKey : public testing::TestWithParam<KeyCase> {};

// The exit code tells who ended the run: 0 is the game's own exit, 255 the Break that comes 500 ms
// after the key for a game still waiting.
TEST_P(MenuKey, OpensItsEntryUnlessTheModeIsMouse) {
  const KeyCase c = GetParam();
  VyxRun run(RecordWithControlMode(c.controlMode));
  run.AgeFile();
  const auto result = run.Run(SkipTitle().At(kInMenuMs).Key(c.key).After(500).Break());
  // ESC in mode 1 must not take this branch: there it is one more unread key, so the run has to
  // last until the Break.
  if (c.key == 27 && c.controlMode != 1) {
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(run.FileWritten());
    return;
  }
  EXPECT_EQ(result.exitCode, 255);
  // The settings file is written on the way out through the menu, so a run cut off by the Break
  // must leave it alone.
  EXPECT_FALSE(run.FileWritten());
  EXPECT_EQ(CurrentScreen(run.Device()), c.then);
}

// Modes 3 and 255 take keys just as 0 and 2 do, so of the values tried here only 1 shuts the
// keyboard out.
INSTANTIATE_TEST_SUITE_P(Keys, MenuKey,
                         testing::Values(KeyCase{0, 'a', Screen::NameEntry}, KeyCase{0, 'A', Screen::NameEntry},
                                         KeyCase{0, 'b', Screen::SettingsMenu},
                                         KeyCase{0, 'B', Screen::SettingsMenu}, KeyCase{0, 'c', Screen::ScoreList},
                                         KeyCase{0, 'C', Screen::ScoreList}, KeyCase{0, 27, Screen::MainMenu},
                                         KeyCase{0, 'x', Screen::MainMenu}, KeyCase{0, 13, Screen::MainMenu},
                                         // Mouse mode never reads the keyboard here.
                                         KeyCase{1, 'a', Screen::MainMenu}, KeyCase{1, 'b', Screen::MainMenu},
                                         KeyCase{1, 'c', Screen::MainMenu}, KeyCase{1, 27, Screen::MainMenu},
                                         KeyCase{2, 'b', Screen::SettingsMenu}, KeyCase{2, 27, Screen::MainMenu},
                                         KeyCase{3, 'c', Screen::ScoreList},
                                         KeyCase{255, 'a', Screen::NameEntry}));

struct ClickCase {
  int x, y;
  Screen then;  // MainMenu: nothing happened
  // It tells the exit entry from a miss, since both carry MainMenu. When it is true the run must
  // end with code 0 and `then` is not compared.
  bool exits = false;
};

void PrintTo(const ClickCase& c, std::ostream* out) { *out << "(" << c.x << "," << c.y << ")"; }

class MenuClick : public testing::TestWithParam<std::tuple<uint8_t, ClickCase>> {};

TEST_P(MenuClick, HitsOnlyInsideTheStrictBounds) {
  const auto [controlMode, c] = GetParam();
  VyxRun run(RecordWithControlMode(controlMode));
  const auto result = run.Run(PointAndClick(SkipTitle().At(kInMenuMs), c.x, c.y).After(500).Break());
  if (controlMode == 0) {
    EXPECT_EQ(result.exitCode, 255) << "Keyboard mode ignores the mouse";
    EXPECT_EQ(CurrentScreen(run.Device()), Screen::MainMenu);
    // This asks for more than an unchanged screen: Keyboard mode may not even call the mouse
    // driver.
    EXPECT_EQ(platform::MouseDriverCalls(), 0);
    return;
  }
  EXPECT_EQ(result.exitCode, c.exits ? 0 : 255);
  if (!c.exits) {
    EXPECT_EQ(CurrentScreen(run.Device()), c.then);
  }
}

// Each of the 15 points is tried in three modes. An area excludes its own bounds: Start takes y
// from 221 to 249 and x from 201 to 399, so 220 and 250 miss, and y = 250 belongs neither to Start
// nor to the settings entry below it.
INSTANTIATE_TEST_SUITE_P(
    Clicks, MenuClick,
    testing::Combine(
        testing::Values(0, 1, 2),
        testing::Values(ClickCase{kMenuX, kStartY, Screen::NameEntry}, ClickCase{201, 221, Screen::NameEntry},
                        ClickCase{399, 249, Screen::NameEntry},
                        ClickCase{kMenuX, kSettingsY, Screen::SettingsMenu},
                        ClickCase{kMenuX, kScoreListY, Screen::ScoreList},
                        ClickCase{kMenuX, kExitY, Screen::MainMenu, true},
                        ClickCase{399, 339, Screen::MainMenu, true},
                        // On a bound or outside: nothing.
                        ClickCase{kMenuX, 220, Screen::MainMenu}, ClickCase{kMenuX, 250, Screen::MainMenu},
                        ClickCase{kMenuX, 280, Screen::MainMenu}, ClickCase{kMenuX, 310, Screen::MainMenu},
                        ClickCase{kMenuX, 340, Screen::MainMenu}, ClickCase{200, kStartY, Screen::MainMenu},
                        ClickCase{400, kExitY, Screen::MainMenu}, ClickCase{100, 100, Screen::MainMenu})));

// The button goes down over the exit entry at 2020 ms, the pointer reaches the settings entry at
// 2120 and the button comes up at 2220. Exit code 0 shows that the position of the press was used,
// while the time shows that the menu still waited for the release before acting.
TEST(MainMenu, AClickCountsWhereTheButtonWentDownNotWhereItWasLetGo) {
  VyxRun run(RecordWithControlMode(1));
  platform::Script script = SkipTitle();
  script.At(kInMenuMs)
      .Move(kMenuX, kExitY)
      .After(20)
      .Press()
      .After(100)
      .Move(kMenuX, kSettingsY)
      .After(100)
      .Release();
  EXPECT_EQ(run.Run(script).exitCode, 0);
  EXPECT_EQ(run.Device().NowMs(), kInMenuMs + 220) << "left at the release";
}

TEST(MainMenu, TheScoreListKeyWaitsBeforeTheListTheClickDoesNot) {
  VyxRun byKey;
  // The 1 puts the stop 1 ms after the key, inside the 100 ms wait. It takes effect when that wait
  // ends, at 2100 ms, with the menu still on the screen.
  byKey.Stop(SkipTitle().At(kInMenuMs).Key('c'), 1);
  EXPECT_EQ(CurrentScreen(byKey.Device()), Screen::MainMenu);
  EXPECT_EQ(byKey.Device().NowMs(), kInMenuMs + 100);

  VyxRun byClick(RecordWithControlMode(2));
  // The same 1 ms after a click is already late enough to find the list drawn, as no wait comes
  // between them.
  byClick.Stop(PointAndClick(SkipTitle().At(kInMenuMs), kMenuX, kScoreListY), 1);
  EXPECT_EQ(CurrentScreen(byClick.Device()), Screen::ScoreList);
}

TEST(MainMenu, EachEntryComesBackToTheMenu) {
  struct Case {
    const char* entry;
    platform::Script script;
  };
  // In the tournament script "bad" and ESC choose undefined words in the settings, then 'a' starts
  // the game and Enter closes each of the two names. ESC at 30 s brings up the quit question,
  // which 't' answers a second later.
  const Case cases[] = {
      {"settings", SkipTitle().At(kInMenuMs).Keys("b\x1b")},
      {"score list by key", SkipTitle().At(kInMenuMs).Key('c').At(3000).Key('x')},
      {"score list by click",
       PointAndClick(SkipTitle().At(kInMenuMs), kMenuX, kScoreListY).At(3000).Click(10, 10)},
      // Random letters need no word list. The first guess is left through the quit question.
      {"tournament", SkipTitle()
                         .At(kInMenuMs)
                         .Keys("bad\x1b")
                         .Key('a')
                         .Keys("Ala\rOla\r")
                         .At(30'000)
                         .Key(27)
                         .At(31'000)
                         .Key('t')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    // Mode 2 is needed because the cases mix keys and clicks.
    VyxRun run(RecordWithControlMode(2));
    run.Stop(c.script);
    EXPECT_EQ(CurrentScreen(run.Device()), Screen::MainMenu);
    EXPECT_TRUE(run.Device().PointerVisible());
    // And the menu answers again.
    VyxRun again(RecordWithControlMode(2));
    // After and Key extend the script they are called on, so the constant case is copied first.
    // The added ESC must end the game, which a menu that is drawn but no longer polling would not
    // do.
    EXPECT_EQ(again.Run(platform::Script(c.script).After(500).Key(27)).exitCode, 0);
  }
}

// An extended key arrives as two bytes, a zero and then its scan code. The list takes only the
// first to end, so the menu reads the second as if it were a typed letter.
TEST(MainMenu, AnExtendedKeyEndingTheScoreListLeavesItsScanCodeForTheMenu) {
  VyxRun run;
  // F8's scan code is 66, the code of "B": the settings menu opens.
  run.Stop(SkipTitle().At(kInMenuMs).Key('c').At(3000).Extended(66));
  EXPECT_EQ(CurrentScreen(run.Device()), Screen::SettingsMenu);
}

}  // namespace
