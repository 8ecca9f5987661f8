// The draws after a found word: the command, the outcome, red balls, full lines, new boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "game_run.h"
#include "game_state.h"
#include "mouse.h"
#include "numbers/draw_steps.h"
#include "numbers/numbers.h"
#include "platform/console.h"
#include "platform/mouse_driver.h"
#include "platform/random.h"
#include "player_fields.h"
#include "screen/screen.h"
#include "test_folder.h"

namespace {

using platform::Script;

// One number draw: the ball (51 x 10 + 100 + 16 x 20 + 2000 ms), then 2000 ms.
constexpr int64_t kNumberDrawMs = 510 + 100 + 320 + 2000 + 2000;

// Builds the common start: a fixed seed gives the same two boards each time, with the pre-marked
// cells crossed and three red balls each. Tests change fields afterwards, since this call wipes
// the whole state.
void FreshGame(int16_t controlMode = Keyboard) {
  game = GameState{};
  game.controlMode = controlMode;
  game.playerName1.Assign("Ala");
  game.playerName2.Assign("Ola");
  game.currentPlayer = 1;
  game.currentName = game.playerName1;
  game.wordNumber = 3;
  RandSeed(11);
  FillBoardNumbers(1);
  FillBoardNumbers(2);
  ResetBoardMarks(1);
  ResetBoardMarks(2);
  game.redBalls1 = game.redBalls2 = 3;
}

// The draws on the game screen; unfinished when still waiting for the draw command as the script ends.
StepRun RunDraws(WatchedDevice& device, uint64_t seed = 1) {
  // Both boards are shown with a wait of 0, so the measured end time is made up of the draws and
  // not of the board display. The boards come from FreshGame's seed; the one given here goes to
  // RunStep.
  return RunStep(
      device,
      [] {
        DrawGameScreen();
        ShowBoard(1, 0);
        ShowBoard(2, 0);
        NumberDraws();
      },
      seed);
}

// ---- the outcome -------------------------------------------------------------

TEST(DrawOutcome, EveryOpenCellAndEveryRedBallLeftIsEquallyLikely) {
  // Empty means that no cell is crossed, so all 25 are open, while OneOpen leaves just cell 13.
  enum Board { Fresh, OneOpen, Empty };
  struct Case {
    const char* name;
    int player;
    int16_t redBalls1, redBalls2;
    Board board;
  };
  // A fresh board has 25 - 8 = 17 open cells, which with three red balls makes 3 in 20. Where the
  // two players' counts differ, reading the wrong player's red balls would give a clearly
  // different share.
  const std::vector<Case> cases = {
      {"fresh board, three red balls: 3 in 20", 1, 3, 0, Fresh},
      {"no red balls left: never", 1, 0, 3, Fresh},
      {"player 2's own red balls count", 2, 0, 3, Fresh},
      {"player 2 without red balls, player 1 with", 2, 3, 0, Fresh},
      {"one open cell, three red balls: 3 in 4", 1, 3, 3, OneOpen},
      {"empty board, one red ball: 1 in 26", 2, 0, 1, Empty},
  };
  constexpr int kDraws = 20000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game = GameState{};
    game.currentPlayer = static_cast<int16_t>(c.player);
    game.redBalls1 = c.redBalls1;
    game.redBalls2 = c.redBalls2;
    if (c.board == Fresh) ResetBoardMarks(c.player);
    if (c.board == OneOpen) CrossAllBut(c.player, {13});
    if (c.board == Empty) SetCrossedCells(c.player, {});
    const std::vector<int> crossed = CrossedCells(c.player);
    const int open = 25 - static_cast<int>(crossed.size());
    const int red = c.player == 1 ? c.redBalls1 : c.redBalls2;
    RandSeed(5);
    int reds = 0;
    std::map<int, int> hits;
    for (int i = 0; i < kDraws; ++i) {
      const int outcome = PickDrawOutcome();
      if (outcome == kRedBall) {
        ++reds;
        continue;
      }
      ASSERT_GE(outcome, 0);
      ASSERT_LT(outcome, 25);
      // Outcomes count cells from 0 and CrossedCells counts them from 1, hence the + 1.
      ASSERT_FALSE(std::count(crossed.begin(), crossed.end(), outcome + 1)) << "crossed cell drawn";
      ++hits[outcome];
    }
    const double p = static_cast<double>(red) / (red + open);
    // The tolerance is four standard deviations. For p = 0.15 over 20000 draws one is about
    // 0.0025, so the share may lie between roughly 0.14 and 0.16. For p = 0 the tolerance is 0 as
    // well.
    EXPECT_NEAR(static_cast<double>(reds) / kDraws, p, 4 * std::sqrt(p * (1 - p) / kDraws));
    if (red == 0) {
      EXPECT_EQ(reds, 0);
    }
    // Each open cell must have come up at least once. Crossed ones were ruled out above, so equal
    // counts mean the same cells.
    EXPECT_EQ(static_cast<int>(hits.size()), open);
    // What the red balls leave is shared evenly: on the fresh board 0.85 / 17 = 0.05 per cell.
    const double cellShare = (1 - p) / open;
    for (const auto& [cell, count] : hits)
      EXPECT_NEAR(static_cast<double>(count) / kDraws, cellShare,
                  4 * std::sqrt(cellShare * (1 - cellShare) / kDraws))
          << "cell " << cell + 1;
    // Picking takes no red ball away; the draw that shows it does.
    EXPECT_EQ(RedBalls(c.player), red);
  }
}

// ---- the draw command ---------------------------------------------------------

class Draws : public testing::Test {
 protected:
  TestFolder folder_{kGameFiles};
};

TEST_F(Draws, CommandBySpaceOrByAPressOnLosujAsTheControlModeAllows) {
  struct Case {
    const char* name;
    int16_t mode;
    Script script;
    bool finishes;
  };
  // The button is pressed and not released, so one script serves both draws: the second prompt
  // finds it still down.
  const auto hold = [](int x, int y) { return Script().Move(x, y).Press(); };
  // The bounds themselves do not count as the button: x must lie in 234 to 329 and y in 235 to
  // 255. The cases take the two innermost corners and one point on each of the four sides.
  const std::vector<Case> cases = {
      {"two spaces, keyboard", Keyboard, Script().Keys("  "), true},
      {"two spaces, keyboard and mouse", KeyboardAndMouse, Script().Keys("  "), true},
      {"spaces in mouse mode do nothing", Mouse, Script().Keys("  "), false},
      {"other keys are dropped, ESC and Enter too", Keyboard, Script().Keys("x\x1b\r"), false},
      {"dropped keys, then spaces", Keyboard, Script().Keys("x\x1b\r  "), true},
      {"held inside the top-left corner", Mouse, hold(234, 235), true},
      {"held inside the bottom-right corner", KeyboardAndMouse, hold(329, 255), true},
      {"on the left bound", Mouse, hold(233, 245), false},
      {"on the right bound", Mouse, hold(330, 245), false},
      {"on the top bound", Mouse, hold(280, 234), false},
      {"on the bottom bound", Mouse, hold(280, 256), false},
      {"on the Wyjdz button", Mouse, hold(360, 245), false},
      {"pointer over Losuj without a press", Mouse, Script().Move(280, 245), false},
      {"a press on Losuj in keyboard mode", Keyboard, hold(280, 245), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshGame(c.mode);
    SetCrossedCells(1, {});  // no line can be completed in two draws
    // Without red balls neither draw can end the sequence early, so finishing always means that
    // two commands were accepted.
    game.redBalls1 = 0;
    WatchedDevice device(c.script);
    device.SetIdleBudgetMs(3000);
    const StepRun run = RunDraws(device);
    EXPECT_EQ(run.finished, c.finishes);
    if (c.finishes) {
      EXPECT_EQ(CrossedCells(1).size(), 2u);
      // The counter starts at 1 and moves on after each number drawn, so two draws leave it at 3.
      // A red ball on the first draw leaves it at 1.
      EXPECT_EQ(game.drawCounter, 3);
    } else {
      EXPECT_TRUE(CrossedCells(1).empty());
    }
    // In keyboard mode the mouse driver must not be called even once, whatever the script does
    // with the mouse.
    if (c.mode == Keyboard) {
      EXPECT_EQ(platform::MouseDriverCalls(), 0);
    }
  }
}

TEST_F(Draws, InputGivenDuringTheFirstDrawStartsTheSecondAtItsPrompt) {
  struct Case {
    const char* name;
    int16_t mode;
    Script script;
    bool finishes;
  };
  // Typed keys wait in a queue, but the button counts only by its state when the prompt looks at
  // it. A space typed at 1000 ms, in the middle of the first draw, is therefore kept, while a
  // click made and released at that time is lost.
  const std::vector<Case> cases = {
      {"a space typed during the first ball", Keyboard, Script().Key(' ').At(1000).Key(' '), true},
      {"the button held on Losuj since the first draw", Mouse, Script().Move(280, 245).Press(), true},
      {"pressed during the first ball and still held", Mouse, Script().Click(280, 245).At(1000).Press(), true},
      {"a click that ends before the second prompt", Mouse, Script().Click(280, 245).At(1000).Click(280, 245),
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshGame(c.mode);
    SetCrossedCells(1, {});
    game.redBalls1 = 0;
    WatchedDevice device(c.script);
    device.SetIdleBudgetMs(3000);
    const StepRun run = RunDraws(device);
    ASSERT_EQ(run.finished, c.finishes);
    // A case that is meant to stay at the second prompt has no end time worth checking.
    if (!c.finishes) continue;
    // Neither draw waited: the second began the moment its prompt was shown.
    EXPECT_GE(run.endMs, 2 * kNumberDrawMs);
    // Two draws of 4930 ms make 9860 ms; the 20 ms of slack would not cover any real wait for
    // input.
    EXPECT_LE(run.endMs, 2 * kNumberDrawMs + 20);
  }
}

TEST_F(Draws, TheComputerDrawsWithoutInputOnlyAsPlayerTwoAgainstTheComputer) {
  struct Case {
    const char* name;
    int16_t playersMode;
    int16_t player;
    bool finishes;
  };
  // Both conditions are needed, the mode against the computer and player 2. The script is empty,
  // so any other combination stays at the first prompt and does not finish.
  for (const Case c : {Case{"computer", PlayerVsComputer, 2, true},
                       Case{"human against the computer", PlayerVsComputer, 1, false},
                       Case{"player 2 of two humans", PlayerVsPlayer, 2, false},
                       Case{"an unknown players mode plays as two humans", 5, 2, false}}) {
    SCOPED_TRACE(c.name);
    FreshGame(KeyboardAndMouse);
    game.playersMode = c.playersMode;
    game.currentPlayer = c.player;
    WatchedDevice device;
    device.SetIdleBudgetMs(3000);
    EXPECT_EQ(RunDraws(device).finished, c.finishes);
  }
}

// ---- red balls ------------------------------------------------------------------

TEST_F(Draws, ARedBallEndsTheDrawsPassesTheTurnAndStaysOnScreen) {
  struct Case {
    const char* name;
    int16_t playersMode;
    int16_t player;
    Script script;
  };
  // One space is enough for one draw only. If the red ball failed to end the sequence, the second
  // prompt would find no key and the run would not finish.
  const std::vector<Case> cases = {
      {"player 1 to player 2", PlayerVsPlayer, 1, Script().Keys(" ")},
      {"player 2 to player 1", PlayerVsPlayer, 2, Script().Keys(" ")},
      {"the computer to the human", PlayerVsComputer, 2, Script()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshGame();
    game.playersMode = c.playersMode;
    game.currentPlayer = c.player;
    CrossAllBut(c.player, {});  // nothing left to draw but red balls
    // A reference into the game state, so the check after the run reads the new count through the
    // same name.
    int16_t& own = RedBalls(c.player);
    own = 2;
    WatchedDevice device(c.script);
    device.SetIdleBudgetMs(3000);
    const StepRun run = RunDraws(device);
    ASSERT_TRUE(run.finished) << "a second draw was asked for";
    EXPECT_EQ(own, 1);
    // Subtracting from 3 swaps the players: 1 becomes 2 and 2 becomes 1.
    EXPECT_EQ(game.currentPlayer, 3 - c.player);
    EXPECT_EQ(game.currentName.Text(), c.player == 1 ? "Ola" : "Ala");
    // A red ball has no number, so the field holds 0, which no board number can be.
    EXPECT_EQ(game.drawnNumber, 0);
    EXPECT_EQ(game.drawCounter, 1);
    // Ball, two messages of 2000 ms each; no full-line check for a red ball.
    EXPECT_LE(run.endMs, 2930 + 4000 + 20);
    // A red disc of radius 10 where the ball was, black around it.
    EXPECT_EQ(run.picture[120][435], 4);
    // Pictures are indexed by row first and then by column, so this is the point x = 430, y = 125.
    EXPECT_EQ(run.picture[125][430], 4);
    EXPECT_EQ(run.picture[120][445], 0);
    EXPECT_EQ(run.picture[100][430], 0);
    EXPECT_TRUE(ShowsText(run.picture, 20, 268, 4, "Tracisz wiec kolejke."));
  }
}

TEST_F(Draws, TheRedBallCountShownDropsWithTheMessage) {
  FreshGame();
  CrossAllBut(1, {});
  game.redBalls1 = 1;
  WatchedDevice device(Script().Keys(" "));
  bool taken = false;
  Picture atMessage{};
  // Copies the screen at the first step that finds the count at 0, and the flag keeps later steps
  // from replacing it. Message and lowered count must both be visible by then, not one step later.
  device.onStep = [&] {
    if (taken || game.redBalls1 != 0) return;
    atMessage = CurrentPicture();
    taken = true;
  };
  ASSERT_TRUE(RunDraws(device).finished);
  ASSERT_TRUE(taken);
  EXPECT_EQ(game.redBalls1, 0);
  EXPECT_TRUE(ShowsText(atMessage, 20, 268, 4, "Niestety wylosowales czerwona kule."));
  EXPECT_TRUE(ShowsText(atMessage, 330, 340, 15, "0 szt."));
  // The other player's count stays at 3 on the screen.
  EXPECT_TRUE(ShowsText(atMessage, 330, 377, 15, "3 szt."));
}

// ---- full lines and new boards -------------------------------------------------

// Open cells on the main diagonal only: every draw completes a row and a column at once.
void DiagonalOpen(int player) { CrossAllBut(player, {1, 7, 13, 19, 25}); }

TEST_F(Draws, AFullLineOnTheFirstDrawPaysOnceDealsANewBoardAndEndsTheDraws) {
  for (int player : {1, 2}) {
    SCOPED_TRACE(player);
    FreshGame();
    game.currentPlayer = static_cast<int16_t>(player);
    DiagonalOpen(player);
    // With no red balls the single draw must hit one of the five open cells, and whichever it is
    // completes a line.
    game.redBalls1 = game.redBalls2 = 0;
    Bonus(player) = 200;
    // Copied before the run, because the new deal overwrites the numbers and the drawn cell must
    // be looked up on the old board.
    const std::vector<int16_t> oldNumbers(BoardNumbers(player), BoardNumbers(player) + 25);
    WatchedDevice device(Script().Keys(" "));
    device.SetIdleBudgetMs(3000);
    // Crossed cells of the old board shown erased, at each step until the new board comes.
    std::set<std::vector<int>> flashed;
    int flashes = 0;
    bool erasedBefore = false;
    // Runs at each step of the device. A cell counts as erased when the state has it crossed but
    // the screen shows the bare background, colour 1. The old board has at least 20 crossed cells
    // and the new one 8, so the first check stops the watch once the new board is set.
    device.onStep = [&] {
      if (CrossedCells(player).size() <= kPreMarkedCells.size()) return;
      std::vector<int> erased;
      for (int cell : CrossedCells(player))
        if (ScreenMarkPixel(player, cell) == 1) erased.push_back(cell);
      if (!erased.empty()) flashed.insert(erased);
      // Counts only the change from shown to erased, so a flash that lasts several steps still
      // counts as one.
      flashes += !erased.empty() && !erasedBefore;
      erasedBefore = !erased.empty();
    };
    const StepRun run = RunDraws(device);
    ASSERT_TRUE(run.finished) << "a second draw was asked for";
    // The fixed 1000 for a line plus the bonus of 200, although the draw completes a row and a
    // column together.
    EXPECT_EQ(Money(player), 1200);
    EXPECT_EQ(Bonus(player), 0);
    EXPECT_EQ(game.money1 + game.money2, 1200) << "paid once, to the drawing player";
    EXPECT_EQ(game.drawCounter, 2);
    EXPECT_EQ(game.currentPlayer, player);
    // The row of the drawn cell flashed 20 times, not its column.
    const auto drawn = std::find(oldNumbers.begin(), oldNumbers.end(), game.drawnNumber) - oldNumbers.begin();
    // If the number were not on the old board, find would give the end, index 25, and the row
    // worked out below would be meaningless.
    ASSERT_LT(drawn, 25);
    // Integer division finds the row: for index 12, the centre, 12 / 5 = 2, so the row starts at
    // cell 11 and runs to 15.
    const int rowStart = static_cast<int>(drawn / 5) * 5 + 1;
    // The set keeps each distinct pattern once, so a single entry means that the whole row went
    // out together and no other crossed cell ever did.
    EXPECT_EQ(flashed,
              std::set<std::vector<int>>({{rowStart, rowStart + 1, rowStart + 2, rowStart + 3, rowStart + 4}}));
    EXPECT_EQ(flashes, 20);
    // The new board: fresh numbers, the eight pre-marked cells, all on screen.
    EXPECT_EQ(CrossedCells(player), kPreMarkedCells);
    const int16_t* numbers = BoardNumbers(player);
    // The numbers must differ from the old deal and, as the next check shows, still hold no
    // repeats.
    EXPECT_NE(std::vector<int16_t>(numbers, numbers + 25), oldNumbers);
    EXPECT_EQ(std::set<int16_t>(numbers, numbers + 25).size(), 25u);
    for (int cell = 1; cell <= 25; ++cell) {
      const bool crossed = std::count(kPreMarkedCells.begin(), kPreMarkedCells.end(), cell) > 0;
      EXPECT_EQ(MarkPixel(run.picture, player, cell), crossed ? 6 : 1) << cell;
      const auto [x, y] = CellCorner(player, cell);
      if (!crossed) {
        EXPECT_TRUE(ShowsText(run.picture, x + 10, y + 10, 15, Str(numbers[cell - 1]))) << cell;
      }
    }
    EXPECT_TRUE(ShowsText(run.picture, 130, player == 1 ? 340 : 377, 15, "0 zl"));
    EXPECT_TRUE(ShowsText(run.picture, 230, player == 1 ? 340 : 377, 15, "1200 zl"));
  }
}

TEST_F(Draws, AfterWordTwentyAFullLinePaysButKeepsTheBoard) {
  FreshGame();
  // The word number is already past twenty, which is what keeps the new board from being dealt.
  game.wordNumber = 21;
  DiagonalOpen(1);
  game.redBalls1 = 0;
  game.bonus1 = 100;
  WatchedDevice device(Script().Keys(" "));
  device.SetIdleBudgetMs(3000);
  const StepRun run = RunDraws(device);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(game.money1, 1100);
  // The diagonal leaves 20 cells crossed and the draw adds one. A new board would show only 8.
  EXPECT_EQ(CrossedCells(1).size(), 21u);
  // Ball and board, then the flash (20 x 200 ms) and the two payment messages; no new board.
  EXPECT_LE(run.endMs, kNumberDrawMs + 4000 + 4000 + 20);
}

// ---- whose fields change -------------------------------------------------------------

bool HasFullLine(const int16_t* marks) {
  // Walks five cells from first in steps of step, and stops at the first one that is not crossed.
  auto full = [&](int first, int step) {
    for (int i = 0; i < 5; ++i)
      if (marks[first + i * step] != 1) return false;
    return true;
  };
  // Row i starts at i * 5 and moves by 1; column i starts at i and moves by 5.
  for (int i = 0; i < 5; ++i)
    if (full(i * 5, 1) || full(i, 5)) return true;
  // The diagonals are 0, 6, 12, 18, 24 and 4, 8, 12, 16, 20.
  return full(0, 6) || full(4, 4);
}

// One player's fields as values, so a copy taken before the draws can be compared with the state
// after them in a single check.
struct Counters {
  std::vector<int16_t> numbers, marks;
  int16_t redBalls, bonus, money;
  bool operator==(const Counters&) const = default;
};

// Copies the arrays into vectors; keeping the pointers would let the earlier snapshot change along
// with the game.
Counters CountersOf(int player) {
  const int16_t* numbers = BoardNumbers(player);
  const int16_t* marks = BoardMarks(player);
  return {{numbers, numbers + 25}, {marks, marks + 25}, RedBalls(player), Bonus(player), Money(player)};
}

TEST_F(Draws, OnlyTheDrawingPlayersFieldsChangeAndMoneyOnlyAtAFullLine) {
  int lines = 0, reds = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    FreshGame();
    // Seeds the random start position. The run gets the plain seed separately, so position and
    // draws both vary from round to round.
    RandSeed(seed * 7919);
    const int player = Random(2) + 1;
    game.currentPlayer = static_cast<int16_t>(player);
    for (int p : {1, 2}) {
      int16_t* marks = BoardMarks(p);
      // Rolls the marks again until no line is full, so a line found after the run must have been
      // completed by a draw. About 55 cells in 100 are crossed, which leaves many lines one cell
      // short.
      do {
        for (int i = 0; i < 25; ++i) marks[i] = static_cast<int16_t>(Random(100) < 55);
      } while (HasFullLine(marks));
      RedBalls(p) = static_cast<int16_t>(Random(4));
      Bonus(p) = static_cast<int16_t>(100 * Random(5));
      // At most 3000 here, plus a bonus of 400 and 1000 for the line, makes 4400, well within
      // int16_t.
      Money(p) = static_cast<int16_t>(1000 * Random(4));
    }
    const Counters own = CountersOf(player), other = CountersOf(3 - player);
    // Two spaces cover the longest case of two draws; a red ball or a full line on the first
    // leaves the second unused.
    WatchedDevice device(Script().Keys("  "));
    device.SetIdleBudgetMs(3000);
    ASSERT_TRUE(RunDraws(device, seed).finished);
    EXPECT_EQ(CountersOf(3 - player), other);
    const Counters after = CountersOf(player);
    EXPECT_GE(after.redBalls, 0);
    // The outcome is read from the state: a red ball is the only thing that lowers the count, and
    // it does so by exactly one.
    const bool red = after.redBalls == own.redBalls - 1;
    EXPECT_TRUE(red || after.redBalls == own.redBalls);
    EXPECT_EQ(game.currentPlayer, red ? 3 - player : player);
    if (after.money != own.money) {
      ++lines;
      // Uses the bonus held before the draws, since paying it out sets the field back to 0.
      EXPECT_EQ(after.money, own.money + own.bonus + 1000);
      EXPECT_EQ(after.bonus, 0);
      // The marks of a newly dealt board: just the pre-marked cells 4, 6, 7, 9, 17, 19, 20 and 22.
      EXPECT_EQ(after.marks,
                std::vector<int16_t>({0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 0}));
    } else {
      EXPECT_EQ(after.bonus, own.bonus);
      EXPECT_EQ(after.numbers, own.numbers);
      // Money did not change, so no full line may be left standing unpaid.
      EXPECT_FALSE(HasFullLine(after.marks.data()));
    }
    reds += red;
  }
  // The seeds reach every path.
  EXPECT_GT(lines, 0);
  // Without these two counts the test could pass while its checks for a line or a red ball never
  // ran.
  EXPECT_GT(reds, 0);
}

}  // namespace
