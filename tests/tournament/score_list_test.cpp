// The score list after a tournament, and the tie between equally rich players.
#include <gtest/gtest.h>

#include <set>

#include "game_run.h"
#include "game_state.h"
#include "listed_scores.h"
#include "mouse.h"
#include "platform/mouse_driver.h"
#include "shell/tournament_result.h"
#include "test_folder.h"

namespace {

using platform::Script;

// The list has five places, highest score first. An equal score keeps its place above the new one:
// 200 goes below D and pushes E out, while 100 merely equals the last entry and is refused.
TEST(ScoreList, ANewScoreGoesAboveOnlyTheScoresItBeatsStrictly) {
  const std::vector<ListedScore> list = {{"A", 500}, {"B", 400}, {"C", 300}, {"D", 200}, {"E", 100}};
  struct Case {
    int32_t score;
    std::vector<ListedScore> expected;  // empty: not entered
  };
  const std::vector<Case> cases = {
      {100, {}},
      {-5, {}},
      {101, {{"A", 500}, {"B", 400}, {"C", 300}, {"D", 200}, {"new", 101}}},
      {200, {{"A", 500}, {"B", 400}, {"C", 300}, {"D", 200}, {"new", 200}}},
      {300, {{"A", 500}, {"B", 400}, {"C", 300}, {"new", 300}, {"D", 200}}},
      {301, {{"A", 500}, {"B", 400}, {"new", 301}, {"C", 300}, {"D", 200}}},
      {500, {{"A", 500}, {"new", 500}, {"B", 400}, {"C", 300}, {"D", 200}}},
      {501, {{"new", 501}, {"A", 500}, {"B", 400}, {"C", 300}, {"D", 200}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    game = GameState{};
    SetListedScores(list);
    game.currentName.Assign("new");
    game.finalScore = c.score;
    EXPECT_EQ(EnterScoreList(), !c.expected.empty());
    // A refusal must also leave the list as it was.
    EXPECT_EQ(ListedScores(), c.expected.empty() ? list : c.expected);
  }
}

TEST(ScoreList, ScoresCompareSignedAndNamesAreCopiedWhole) {
  game = GameState{};
  // Negative scores tell signed from unsigned comparison: -150 read as unsigned 16 bits is 65386
  // and would beat the 0 at the top. Signed, it belongs between -100 and -200.
  SetListedScores({{"A", 0}, {"B", -100}, {"C", -200}, {"D", -300}, {"E", -32768}});
  const std::string longName(126, 'x');
  game.currentName.Assign(longName);
  game.finalScore = -150;
  ASSERT_TRUE(EnterScoreList());
  EXPECT_EQ(ListedScores(),
            (std::vector<ListedScore>{{"A", 0}, {"B", -100}, {longName, -150}, {"C", -200}, {"D", -300}}));
}

TEST(ScoreList, InsertScoreMakesRoomAtThePlaceAndDropsTheLastEntry) {
  const std::vector<ListedScore> list = {{"A", 5}, {"B", 4}, {"C", 3}, {"D", 2}, {"E", 1}};
  const std::vector<std::vector<ListedScore>> expected = {
      {{"A", 5}, {"A", 5}, {"B", 4}, {"C", 3}, {"D", 2}},
      {{"A", 5}, {"B", 4}, {"B", 4}, {"C", 3}, {"D", 2}},
      {{"A", 5}, {"B", 4}, {"C", 3}, {"C", 3}, {"D", 2}},
      {{"A", 5}, {"B", 4}, {"C", 3}, {"D", 2}, {"D", 2}},
  };
  // InsertScore only shifts: the entry at the place stays there and is repeated one place lower.
  // Place 2 turns A B C D E into A B B C D. Places count from 1, so expected is indexed with place
  // - 1.
  for (int place = 1; place <= 4; ++place) {
    SCOPED_TRACE(place);
    game = GameState{};
    SetListedScores(list);
    InsertScore(place);
    EXPECT_EQ(ListedScores(), expected[place - 1]);
  }
}

// The tie tests run with the game files in place; the list tests above work on game alone and need
// no folder.
class Tie : public testing::Test {
 protected:
  TestFolder folder_{kGameFiles};
};

// Equal money, but a finalScore of 7 and player 2 as current, so that ResolveTie has to set the
// score itself and has to change the player when chance picks the first.
void TiedGame(int16_t controlMode) {
  game = GameState{};
  game.controlMode = controlMode;
  game.playerName1.Assign("Ala");
  game.playerName2.Assign("Komputer");
  game.money1 = game.money2 = 2000;
  game.currentPlayer = 2;
  game.finalScore = 7;
}

TEST_F(Tie, ChanceChoosesTheEntrantAndTheScreenNamesHim) {
  std::set<int> chosen;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    TiedGame(Keyboard);
    // The q ends the wait and must turn up in lastKey.
    WatchedDevice device(Script().Key('q'));
    const StepRun run = RunStep(device, ResolveTie, seed);
    ASSERT_TRUE(run.finished);
    chosen.insert(game.currentPlayer);
    EXPECT_EQ(game.currentName.Text(), game.currentPlayer == 1 ? "Ala" : "Komputer");
    EXPECT_EQ(game.finalScore, 2000);
    EXPECT_EQ(game.lastKey, 'q');
    EXPECT_TRUE(ShowsText(run.picture, 70, 30, 15, "Obaj gracze maja taka sama ilosc pieneidzy."));
    EXPECT_TRUE(ShowsText(run.picture, 70, 45, 15, "Do wpisu zakwalifikowac moze sie tylko jeden gracz."));
    EXPECT_TRUE(ShowsText(run.picture, 70, 60, 15, "Komputer bedzie wiec losowal."));
    EXPECT_TRUE(ShowsText(run.picture, 70, 90, 15, "Do wpisu przechodzi " + game.currentName.Text()));
    EXPECT_TRUE(ShowsText(run.picture, 90, 105, 15, "Nacisnij cos"));
  }
  // Both players must come up among the twelve seeds; fewer seeds raise the chance that one
  // outcome is missed.
  EXPECT_EQ(chosen, (std::set<int>{1, 2}));
}

TEST_F(Tie, EndsOnAKeyOrAHeldButtonAsTheControlModeAllows) {
  struct Case {
    const char* name;
    int16_t mode;
    Script script;
    bool finishes;
  };
  const std::vector<Case> cases = {
      {"key, keyboard", Keyboard, Script().Key('x'), true},
      {"key, keyboard and mouse", KeyboardAndMouse, Script().Key(13), true},
      {"key, mouse mode", Mouse, Script().Key('x'), false},
      {"button held, never released", Mouse, Script().Move(5, 5).Press(), true},
      {"button, keyboard and mouse", KeyboardAndMouse, Script().Click(600, 400), true},
      {"button, keyboard mode", Keyboard, Script().Click(600, 400), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TiedGame(c.mode);
    WatchedDevice device(c.script);
    // Where the control mode ignores the scripted input, the screen goes on waiting; after 3 s
    // idle the run stops and finished is false.
    device.SetIdleBudgetMs(3000);
    EXPECT_EQ(RunStep(device, ResolveTie).finished, c.finishes);
    // Keyboard mode must not reach the mouse driver at all, even when the script clicks.
    if (c.mode == Keyboard) {
      EXPECT_EQ(platform::MouseDriverCalls(), 0);
    }
  }
}

}  // namespace
