// Dealing, the pre-marked cells and printing a board.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game_run.h"
#include "game_state.h"
#include "numbers/numbers.h"
#include "platform/console.h"
#include "platform/random.h"
#include "player_fields.h"
#include "screen/screen.h"
#include "test_folder.h"

namespace {

TEST(BoardDealing, TwentyFiveDifferentNumbersFromOneToNinetyOnTheNamedBoardOnly) {
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    game = GameState{};
    RandSeed(seed);
    for (int player : {1, 2}) {
      // Seven is neither open (0) nor crossed (1), so any write to the marks during dealing would
      // show.
      std::fill(std::begin(game.boardMarks1), std::end(game.boardMarks1), 7);
      FillBoardNumbers(player);
      const int16_t* dealt = BoardNumbers(player);
      const int16_t* other = player == 1 ? game.boardNumbers2 : game.boardNumbers1;
      // A set drops repeats, so 25 entries prove the numbers differ, and being sorted its ends
      // give the lowest and highest.
      std::set<int> numbers(dealt, dealt + 25);
      EXPECT_EQ(numbers.size(), 25u);
      EXPECT_GE(*numbers.begin(), 1);
      EXPECT_LE(*numbers.rbegin(), 90);
      EXPECT_FALSE(std::is_sorted(dealt, dealt + 25)) << "dealt in random order";
      // Player 1 is dealt first from an empty state, so board 2 must still be all zeros. By player
      // 2's turn board 1 is filled, and the check no longer applies.
      if (player == 1) {
        EXPECT_TRUE(std::all_of(other, other + 25, [](int16_t n) { return n == 0; }));
      }
      EXPECT_TRUE(std::all_of(std::begin(game.boardMarks1), std::end(game.boardMarks1), [](int16_t m) {
        return m == 7;
      })) << "dealing leaves the marks alone";
    }
  }
}

TEST(BoardMarks, ResetOpensEverythingButTheEightPreMarkedCellsOfThatPlayer) {
  for (int player : {1, 2}) {
    SCOPED_TRACE(player);
    game = GameState{};
    // An empty list of exceptions crosses all 25 cells of both boards, so the reset has to reopen
    // cells, and touching the wrong board would lower its count of 25.
    CrossAllBut(1, {});
    CrossAllBut(2, {});
    ResetBoardMarks(player);
    EXPECT_EQ(CrossedCells(player), kPreMarkedCells);
    EXPECT_EQ(CrossedCells(3 - player).size(), 25u);
  }
}

class BoardScreen : public testing::Test {
 protected:
  TestFolder folder_{kGameFiles};
};

TEST_F(BoardScreen, NumbersInWhiteTenPixelsInsideEachCellAndMarksOnCrossedCells) {
  for (int player : {1, 2}) {
    SCOPED_TRACE(player);
    game = GameState{};
    for (int i = 0; i < 25; ++i) {
      // Board 1 runs from 1 to 73 in threes and board 2 from 90 down to 42 in twos, so their first
      // cells show different numbers and a mix-up is visible.
      game.boardNumbers1[i] = static_cast<int16_t>(i * 3 + 1);
      game.boardNumbers2[i] = static_cast<int16_t>(90 - i * 2);
    }
    SetCrossedCells(player, {1, 13, 25});
    platform::HeadlessDevice device;
    Picture picture{};
    RunOnGraphics(device, [&] {
      DrawGameScreen();
      ShowBoard(player, 0);
      // The picture is copied inside the run, while the graphics screen is still up; the checks
      // work on the copy afterwards.
      picture = CurrentPicture();
    });
    const int16_t* numbers = BoardNumbers(player);
    for (int cell = 1; cell <= 25; ++cell) {
      SCOPED_TRACE(cell);
      const auto [x, y] = CellCorner(player, cell);
      const bool crossed = cell == 1 || cell == 13 || cell == 25;
      // Colour 6 is the mark, and colour 1 is the cell background seen where no mark is drawn.
      EXPECT_EQ(MarkPixel(picture, player, cell), crossed ? 6 : 1);
      if (!crossed) {
        EXPECT_TRUE(ShowsText(picture, x + 10, y + 10, 15, Str(numbers[cell - 1])));
      }
    }
    // The other board stays as DrawGameScreen left it: no numbers.
    const auto [ox, oy] = CellCorner(3 - player, 1);
    EXPECT_FALSE(
        ShowsText(picture, ox + 10, oy + 10, 15, Str((player == 1 ? game.boardNumbers2 : game.boardNumbers1)[0])));
  }
}

TEST_F(BoardScreen, WaitsAfterEveryNumberAndEveryMarkNotAfterOpenCells) {
  struct Case {
    int waitMs;
    int64_t expectedMs;
  };
  // Each of the 25 numbers and each of the 8 marks waits once: 60 x 33 = 1980 ms. A wait of 0 must
  // take no time at all.
  for (const Case c : {Case{60, 60 * (25 + 8)}, Case{0, 0}}) {
    SCOPED_TRACE(c.waitMs);
    game = GameState{};
    RandSeed(2);
    FillBoardNumbers(2);
    ResetBoardMarks(2);
    platform::HeadlessDevice device;
    int64_t took = -1;
    RunOnGraphics(device, [&] {
      // Time is read from the headless device's own clock, which allows an exact comparison
      // instead of a tolerance.
      const int64_t start = device.NowMs();
      ShowBoard(2, c.waitMs);
      took = device.NowMs() - start;
    });
    EXPECT_EQ(took, c.expectedMs);
  }
}

}  // namespace
