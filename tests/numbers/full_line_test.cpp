// Finding a full line: its order, the flash and the payment.
#include <gtest/gtest.h>

#include <set>

#include "game_run.h"
#include "game_state.h"
#include "numbers/numbers.h"
#include "player_fields.h"
#include "screen/screen.h"
#include "test_folder.h"

namespace {

// Each test gets a new fixture object, so folder_ is set up before the test body and torn down
// after it.
class FullLine : public testing::Test {
 protected:
  TestFolder folder_{kGameFiles};
};

// What RunCheck saw while CheckFullLine ran. The first bonusAndMoney entry is the state before the
// check, so atPayments is one shorter: atPayments[i] is the screen at bonusAndMoney[i + 1].
struct LineRun {
  bool found = false;
  int64_t tookMs = -1;
  std::set<std::vector<int>> erasedSets;  // crossed cells shown erased, per step
  int flashes = 0;
  std::vector<std::pair<int16_t, int16_t>> bonusAndMoney;  // each change, in order
  std::vector<Picture> atPayments;                         // the screen as each change shows
  Picture atFlash{};                                       // at the first erased step
};

// Runs CheckFullLine on a drawn board and samples the screen and the counters in the device's step
// callback. The caller must have set up the game state, since the counters are read before
// anything is drawn.
LineRun RunCheck(int player) {
  LineRun run;
  WatchedDevice device;
  bool erasedBefore = false;
  // Seeded with the starting values, so back() is valid at the first step and only changes are
  // added.
  run.bonusAndMoney.emplace_back(Bonus(player), Money(player));
  device.onStep = [&] {
    std::vector<int> erased;
    // A crossed cell whose mark pixel reads 1 counts as erased at this step.
    for (int cell : CrossedCells(player))
      if (ScreenMarkPixel(player, cell) == 1) erased.push_back(cell);
    if (!erased.empty()) run.erasedSets.insert(erased);
    if (!erased.empty() && run.flashes == 0) run.atFlash = CurrentPicture();
    // Adds 1 only where an erased step follows one that was not, so a phase lasting several steps
    // counts once: no, yes, yes, no, yes gives 2.
    run.flashes += !erased.empty() && !erasedBefore;
    erasedBefore = !erased.empty();
    const std::pair<int16_t, int16_t> now = {Bonus(player), Money(player)};
    if (now != run.bonusAndMoney.back()) {
      run.bonusAndMoney.push_back(now);
      run.atPayments.push_back(CurrentPicture());
    }
  };
  RunOnGraphics(device, [&] {
    DrawGameScreen();
    ShowBoard(player, 0);
    // Taken after the drawing, so tookMs covers CheckFullLine alone.
    const int64_t start = device.NowMs();
    run.found = CheckFullLine();
    run.tookMs = device.NowMs() - start;
  });
  return run;
}

std::vector<int> Plus(std::vector<int> cells, std::initializer_list<int> more) {
  cells.insert(cells.end(), more);
  return cells;
}

TEST_F(FullLine, RowsThenColumnsThenTheTwoDiagonalsOnlyTheFirstIsFlashed) {
  struct Case {
    const char* name;
    std::vector<int> crossed;
    std::vector<int> line;  // empty: none is full
  };
  const std::vector<int> pre = kPreMarkedCells;
  // Cells are numbered 1 to 25 row by row. In the "row 2 before column 1" case, 8 and 10 fill the
  // row and 1, 11, 16 and 21 fill the column, yet only the row is expected. The last case leaves
  // out 1, 7, 13, 19 and 25, one from each row and each column.
  const std::vector<Case> cases = {
      {"fresh board", pre, {}},
      {"row 2 before column 1", Plus(pre, {8, 10, 1, 11, 16, 21}), {6, 7, 8, 9, 10}},
      {"row 1 before row 5", Plus(pre, {1, 2, 3, 5, 21, 23, 24, 25}), {1, 2, 3, 4, 5}},
      {"row 4", Plus(pre, {16, 18}), {16, 17, 18, 19, 20}},
      {"column 3 before the first diagonal", Plus(pre, {3, 8, 13, 18, 23, 1, 25}), {3, 8, 13, 18, 23}},
      {"column 5", Plus(pre, {5, 10, 15, 25}), {5, 10, 15, 20, 25}},
      {"the first diagonal before the second", Plus(pre, {1, 13, 25, 5, 21}), {1, 7, 13, 19, 25}},
      {"the second diagonal", Plus(pre, {5, 13, 21}), {5, 9, 13, 17, 21}},
      {"four of five in every line",
       {2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24},
       {}},
  };
  for (int player : {1, 2}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", player " + std::to_string(player));
      // The state is global, so it is reset for each case; otherwise marks and payments would
      // carry over.
      game = GameState{};
      game.currentPlayer = static_cast<int16_t>(player);
      for (int i = 0; i < 25; ++i) game.boardNumbers1[i] = game.boardNumbers2[i] = static_cast<int16_t>(i + 1);
      SetCrossedCells(player, {});
      for (int cell : c.crossed) BoardMarks(player)[cell - 1] = 1;
      // The other board's full lines are not this player's.
      CrossAllBut(3 - player, {});
      game.bonus1 = game.bonus2 = 250;
      game.money1 = game.money2 = 40;
      const LineRun run = RunCheck(player);
      EXPECT_EQ(run.found, !c.line.empty());
      if (c.line.empty()) {
        EXPECT_EQ(run.tookMs, 0);
        EXPECT_TRUE(run.erasedSets.empty());
        EXPECT_EQ(run.bonusAndMoney.size(), 1u);
        continue;
      }
      // A single set means the same five cells vanished in every flash; a partly erased line or a
      // second line would add another set.
      EXPECT_EQ(run.erasedSets, std::set<std::vector<int>>({c.line}));
      EXPECT_EQ(run.flashes, 20);
      // Flash 20 x (100 + 100) ms, then two messages of 2000 ms.
      EXPECT_EQ(run.tookMs, 20 * 200 + 4000);
      // The 1000 goes to the bonus first, 250 + 1000 = 1250, then the whole bonus moves to the
      // money in one step, 40 + 1250 = 1290.
      EXPECT_EQ(run.bonusAndMoney, (std::vector<std::pair<int16_t, int16_t>>{{250, 40}, {1250, 40}, {0, 1290}}));
      EXPECT_EQ(player == 1 ? game.money2 : game.money1, 40);
      EXPECT_EQ(player == 1 ? game.bonus2 : game.bonus1, 250);
    }
  }
}

TEST_F(FullLine, MessagesAndCountersOfThePayment) {
  game = GameState{};
  game.currentPlayer = 2;
  SetCrossedCells(2, {1, 2, 3, 4, 5});
  // The messages follow from these values: the bonus shows 300 + 1000 = 1300, then the money shows
  // 1000 + 1300 = 2300.
  game.bonus2 = 300;
  game.money2 = 1000;
  game.bonus1 = 700;
  const LineRun run = RunCheck(2);
  EXPECT_TRUE(ShowsText(run.atFlash, 20, 268, 4, "Zapelniles caly rzad"));
  // Fatal, because both entries are indexed below.
  ASSERT_EQ(run.atPayments.size(), 2u);
  const Picture& bonusShown = run.atPayments[0];
  EXPECT_TRUE(ShowsText(bonusShown, 20, 268, 4, "Otrzymujesz premie 1000 zl"));
  EXPECT_TRUE(ShowsText(bonusShown, 130, 377, 15, "1300 zl"));
  EXPECT_TRUE(ShowsText(bonusShown, 130, 340, 15, "700 zl"));
  const Picture& moneyShown = run.atPayments[1];
  EXPECT_TRUE(ShowsText(moneyShown, 20, 268, 4, "Premia zostaje doliczona do pieniedzy"));
  EXPECT_TRUE(ShowsText(moneyShown, 130, 377, 15, "0 zl"));
  EXPECT_TRUE(ShowsText(moneyShown, 230, 377, 15, "2300 zl"));
  EXPECT_FALSE(ShowsText(moneyShown, 130, 377, 15, "1300 zl")) << "the field is cleared first";
  // After the flash the line's cells show their marks on blue.
  for (int cell = 1; cell <= 5; ++cell) EXPECT_EQ(MarkPixel(moneyShown, 2, cell), 6) << cell;
}

}  // namespace
