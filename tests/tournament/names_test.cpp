// Before the first word: names in text mode, who begins, the counters, the banner, the screen.
#include <gtest/gtest.h>

#include <set>

#include "game_run.h"
#include "game_state.h"
#include "mouse.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "player_fields.h"
#include "shell/shell.h"
#include "test_folder.h"
#include "text_screen.h"

namespace {

using platform::Script;

// Fixture that gives a test a fresh TestFolder made from kGameFiles. The global game is not part
// of it: what one test leaves there stays, so a test sets game itself before it runs anything.
class Names : public testing::Test {
 protected:
  TestFolder folder_{kGameFiles};
};

// Rows count from 1. Leading blanks survive the trimming, so an expected row also fixes the column
// where its text starts: 21 spaces mean column 22.
std::string TrimmedRow(int row) { return Trimmed(Row(row)); }

// Column and row count from 1, the cell array from 0 with the row first. The high four bits are
// the background and the low four the text colour: 0x1E is yellow (14) on blue (1).
uint8_t Attr(int column, int row) { return platform::Text().cells[row - 1][column - 1].attr; }

// The tournament until it waits for input that the script does not give.
void RunTournament(WatchedDevice& device, uint64_t seed = 1) {
  // The throw is the expected end here: with the script used up, 3 s without input stops the run
  // at whatever was waiting. The screen and game keep that state for the checks that follow.
  device.SetIdleBudgetMs(3000);
  EXPECT_THROW(RunOnGraphics(device, PlayTournament, seed), platform::ScriptExhausted);
}

void NewGame(int16_t playersMode) {
  game = GameState{};
  game.playersMode = playersMode;
  game.wordLevel = RandomLetters;
}

TEST_F(Names, OnePlayerPromptOnBlueAnEmptyNameIsAskedAgainAtTheSamePlace) {
  NewGame(PlayerVsComputer);
  // Two empty answers in a row. The prompt must still stand in row 10 with the cursor at column 29
  // of that row, so a refused name moves nothing down.
  WatchedDevice device(Script().Keys("\r\r"));
  RunTournament(device);
  EXPECT_FALSE(platform::GraphicsActive());
  EXPECT_EQ(TrimmedRow(10), std::string(21, ' ') + "Podaj imie gracza (max 10 zn.):");
  for (int row = 1; row <= 25; ++row) {
    if (row != 10) {
      EXPECT_EQ(TrimmedRow(row), "") << row;
    }
    for (int column = 1; column <= 80; ++column) EXPECT_EQ(Attr(column, row) >> 4, 1) << column << "," << row;
  }
  EXPECT_EQ(Attr(22, 10), 0x1E);
  EXPECT_EQ(platform::Text().cursorX, 29);
  EXPECT_EQ(platform::Text().cursorY, 10);
}

TEST_F(Names, TwoPlayersAreAskedOneAfterTheOtherAnyOtherModeToo) {
  // Mode 4 is neither of the two named modes, yet it must ask for two names as PlayerVsPlayer
  // does.
  for (int16_t mode : {int16_t{PlayerVsPlayer}, int16_t{4}}) {
    SCOPED_TRACE(mode);
    NewGame(mode);
    WatchedDevice first;
    RunTournament(first);
    EXPECT_EQ(TrimmedRow(10), std::string(21, ' ') + "Podaj imie gracza nr.1 (max 10 zn.):");
    NewGame(mode);
    // The bare Enter is refused at the second prompt, so the run ends with that question still
    // showing.
    WatchedDevice second(Script().Keys("Ala\r\r"));
    RunTournament(second);
    EXPECT_EQ(TrimmedRow(10), std::string(24, ' ') + "Teraz imie drugiego gracza:");
    EXPECT_EQ(TrimmedRow(11), "");
    EXPECT_EQ(platform::Text().cursorX, 29);
    EXPECT_EQ(platform::Text().cursorY, 10);
    EXPECT_EQ(game.playerName1.Text(), "Ala");
  }
}

TEST_F(Names, NamesAreTakenAsTypedUpToTheLineLimitThenChanceNamesWhoBegins) {
  NewGame(PlayerVsPlayer);
  const std::string longName(130, 'x');
  WatchedDevice device(Script().Keys("   \r" + longName + "\r"));
  std::string begins;
  uint8_t beginsAttr = 0;
  device.onStep = [&] {
    if (!begins.empty() || TrimmedRow(10).find("Gre rozpocznie") == std::string::npos) return;
    begins = TrimmedRow(10);
    beginsAttr = Attr(30, 10);
    throw StopRun{};
  };
  EXPECT_THROW(RunOnGraphics(device, PlayTournament), StopRun);
  EXPECT_EQ(game.playerName1.Text(), "   ");
  // The row check below needs the draw to fall on this long name: 29 blanks and 15 characters of
  // text leave 36 columns for the x's, while a name of blanks would be trimmed off the row.
  EXPECT_EQ(game.playerName2.Text(), std::string(126, 'x'));
  // The long name runs on past the end of the line.
  EXPECT_EQ(begins, (std::string(29, ' ') + "Gre rozpocznie " + game.currentName.Text()).substr(0, 80));
  EXPECT_EQ(beginsAttr, 0x1F);
}

TEST_F(Names, EitherPlayerMayBeginTheComputerToo) {
  std::set<int> first;
  // A single run shows one outcome. If both are equally likely, twelve runs all alike have a
  // chance of 2 in 4096.
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    NewGame(PlayerVsComputer);
    WatchedDevice device(Script().Keys("Ala\r"));
    std::string begins;
    int player = 0;
    device.onStep = [&] {
      if (TrimmedRow(10).find("Gre rozpocznie") == std::string::npos) return;
      begins = TrimmedRow(10).substr(29);
      player = game.currentPlayer;
      throw StopRun{};
    };
    EXPECT_THROW(RunOnGraphics(device, PlayTournament, seed), StopRun);
    EXPECT_EQ(game.playerName2.Text(), "Komputer");
    EXPECT_EQ(begins, player == 1 ? "Gre rozpocznie Ala" : "Gre rozpocznie Komputer");
    EXPECT_EQ(game.currentName.Text(), player == 1 ? "Ala" : "Komputer");
    first.insert(player);
  }
  EXPECT_EQ(first, (std::set<int>{1, 2}));
}

TEST_F(Names, TheFirstWordStartsWithFreshCountersBoardsAndScreen) {
  NewGame(PlayerVsPlayer);
  game.controlMode = KeyboardAndMouse;
  // Leftovers of an earlier game, none equal to what a new one must start with, so a counter that
  // is not reset shows up in the checks.
  game.money1 = game.money2 = 900;
  game.bonus1 = game.bonus2 = 300;
  game.redBalls1 = game.redBalls2 = 0;
  game.wordNumber = 17;
  game.rowY = 178;
  game.lastChance = 1;
  game.computerSolves = 4;
  WatchedDevice device(Script().Keys("Ala\rOla\r"));
  bool bannerHidCursor = false, bannerSeen = false;
  Picture banner{};
  device.onStep = [&] {
    // wordNumber was set to 17, so the value 1 tells that the reset is done. The first graphics
    // step after it gives the banner, and bannerSeen keeps later steps from overwriting that
    // picture.
    if (!platform::GraphicsActive() || game.wordNumber != 1 || bannerSeen) return;
    bannerSeen = true;
    banner = CurrentPicture();
    bannerHidCursor = !device.PointerVisible();
  };
  RunTournament(device);
  const Picture screen = CurrentPicture();  // waiting for the first letter
  EXPECT_EQ(game.money1, 0);
  EXPECT_EQ(game.money2, 0);
  EXPECT_EQ(game.bonus1, 0);
  EXPECT_EQ(game.bonus2, 0);
  EXPECT_EQ(game.redBalls1, 3);
  EXPECT_EQ(game.redBalls2, 3);
  EXPECT_EQ(game.wordNumber, 1);
  EXPECT_EQ(game.rowY, 28);
  EXPECT_EQ(game.lastChance, 0);
  EXPECT_EQ(game.computerSolves, 0);
  EXPECT_EQ(CrossedCells(1), kPreMarkedCells);
  EXPECT_EQ(CrossedCells(2), kPreMarkedCells);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(game.secretWord[i] >= 'A' && game.secretWord[i] <= 'Z') << i;
  EXPECT_TRUE(bannerSeen);
  EXPECT_TRUE(bannerHidCursor);
  EXPECT_TRUE(ShowsText(banner, 190, 170, 11, "n r.  1", platform::kTriplexFont, 8));
  // Waiting for the first letter: the screen with names, word number and both boards.
  EXPECT_TRUE(device.PointerVisible());
  EXPECT_TRUE(ShowsText(screen, 30, 340, 15, "Ala"));
  EXPECT_TRUE(ShowsText(screen, 30, 377, 15, "Ola"));
  EXPECT_TRUE(ShowsText(screen, 125, 425, 15, "1"));
  for (int player : {1, 2}) {
    const int16_t* numbers = BoardNumbers(player);
    // First, middle and last cell. Cells count from 1, the numbers array from 0.
    for (int cell : {1, 13, 25}) {
      const auto [x, y] = CellCorner(player, cell);
      EXPECT_TRUE(ShowsText(screen, x + 10, y + 10, 15, Str(numbers[cell - 1]))) << player << "," << cell;
    }
    for (int cell : kPreMarkedCells) EXPECT_EQ(MarkPixel(screen, player, cell), 6) << player << "," << cell;
  }
}

TEST_F(Names, TheWordBannerHidesTheCursorForItsThreeSeconds) {
  game = GameState{};
  game.controlMode = Mouse;
  game.wordNumber = 12;
  WatchedDevice device;
  bool inBanner = false, hiddenWhileShown = true;
  int64_t took = -1;
  Picture picture{};
  // Latched: one step with the pointer visible during the banner makes the flag false for good.
  device.onStep = [&] { hiddenWhileShown = hiddenWhileShown && !(inBanner && device.PointerVisible()); };
  RunOnGraphics(device, [&] {
    // The pointer must be on and the bottom row drawn beforehand, otherwise a hidden cursor and a
    // cleared screen would prove nothing.
    MouseShow();
    SetColor(15);
    Line(0, 479, 639, 479);
    const int64_t start = device.NowMs();
    inBanner = true;
    ShowWordBanner();
    inBanner = false;
    took = device.NowMs() - start;
    picture = CurrentPicture();
  });
  EXPECT_TRUE(hiddenWhileShown);
  EXPECT_TRUE(device.PointerVisible());
  EXPECT_EQ(took, 3000);
  EXPECT_TRUE(ShowsText(picture, 150, 80, 12, "H a s l o", platform::kTriplexFont, 8));
  EXPECT_TRUE(ShowsText(picture, 190, 170, 11, "n r.  12", platform::kTriplexFont, 8));
  EXPECT_TRUE(ShowsText(picture, 250, 300, 9, "T u r n i e j", platform::kTriplexFont, 3));
  EXPECT_EQ(picture[479][320], 0) << "the screen is cleared first";
}

}  // namespace
