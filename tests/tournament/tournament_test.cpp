// Whole tournaments played by a scripted player: 20 words, the money rule, the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "game_run.h"
#include "game_state.h"
#include "listed_scores.h"
#include "mouse.h"
#include "player_bot.h"
#include "player_fields.h"
#include "settings.h"
#include "shell/shell.h"
#include "test_folder.h"

namespace {

// The list after a result: the entry goes below every score it does not beat.
std::vector<ListedScore> ListWith(std::vector<ListedScore> list, const ListedScore& entry) {
  // The strict comparison puts a tie below the older entry: 1500 goes after Iza and before Bob,
  // and Max drops out. An entry that beats nobody is appended and popped again, which leaves the
  // list as it was.
  auto place = std::find_if(list.begin(), list.end(), [&](const ListedScore& e) { return e.score < entry.score; });
  list.insert(place, entry);
  list.pop_back();
  return list;
}

// Highest first, as ListWith needs. A result must be above 1100 to enter.
const std::vector<ListedScore> kList = {{"Ewa", 3000}, {"Jan", 2000}, {"Iza", 1500}, {"Bob", 1300}, {"Max", 1100}};

// Holds only part of the outcome: money, names and the final list stay in the global game, so a
// run must be checked before the next Play resets it.
struct TournamentRun {
  Observed seen;
  Picture end{};
  std::vector<ListedScore> listBefore;
};

// Word n gets (n % 7) wrong guesses first: found at once, after some rows, by the
// opponent's last guess, or by nobody.
int Varied(int word) { return word % 7; }

// Plays one tournament from a fresh state. The list is set after the reset, which would otherwise
// wipe it, and the bot hooks itself to the device before the run starts.
TournamentRun Play(int16_t playersMode, int16_t controlMode, PlayerPlan plan, uint64_t seed) {
  game = GameState{};
  game.playersMode = playersMode;
  game.controlMode = controlMode;
  game.wordLevel = EasyAndHard;
  game.computerIq = 3;
  SetListedScores(kList);
  TournamentRun run;
  run.listBefore = ListedScores();
  WatchedDevice device;
  device.SetIdleBudgetMs(5000);
  PlayerBot bot(device, std::move(plan));
  RunOnGraphics(device, PlayTournament, seed);
  run.seen = bot.Seen();
  run.end = CurrentPicture();
  return run;
}

// gtest builds a new fixture for each test, so every test here has its own TestFolder.
class Tournament : public testing::Test {
 protected:
  TestFolder folder_{kGameFiles};
};

// Works out the expected result from the final money and the list saved before the run, then
// compares it with the game's state and the last picture.
void ExpectResult(const TournamentRun& run) {
  EXPECT_TRUE(run.seen.faults.empty()) << run.seen.faults.front();
  // The richer player is the entrant; on equal money chance chose one of them.
  if (game.money1 != game.money2) {
    EXPECT_EQ(game.currentPlayer, game.money1 > game.money2 ? 1 : 2);
  }
  EXPECT_EQ(game.currentName.Text(), PlayerName(game.currentPlayer).Text());
  EXPECT_EQ(game.finalScore, Money(game.currentPlayer));
  // Entry 4 is the lowest score. Equalling it is not enough, which agrees with the strict
  // comparison in ListWith.
  const bool entered = game.finalScore > run.listBefore[4].score;
  EXPECT_EQ(ListedScores(),
            entered ? ListWith(run.listBefore, {game.currentName.Text(), static_cast<int16_t>(game.finalScore)})
                    : run.listBefore);
  EXPECT_TRUE(ShowsText(run.end, 10, 230, 12,
                        entered ? "  ZOSTALES WPISANY NA LISTE WYNIKOW" : "NIE ZOSTALES WPISANY NA LISTE WYNIKOW",
                        0, 2));
  if (entered) {
    EXPECT_FALSE(ShowsText(run.end, 10, 230, 12, "NIE ZOSTALES WPISANY NA LISTE WYNIKOW", 0, 2));
  }
  // Every board keeps its eight pre-marked cells crossed; numbers stay different.
  for (int player : {1, 2}) {
    // Play crosses further cells, so the pre-marked ones are looked for among them rather than
    // compared as a whole list.
    const std::vector<int> crossed = CrossedCells(player);
    for (int cell : kPreMarkedCells) EXPECT_TRUE(std::count(crossed.begin(), crossed.end(), cell)) << cell;
    const int16_t* numbers = BoardNumbers(player);
    // A set drops duplicates, so one repeated number among the 25 would make it smaller.
    EXPECT_EQ(std::set<int16_t>(numbers, numbers + 25).size(), 25u);
  }
}

TEST_F(Tournament, TwoPlayersPlayTwentyWords) {
  for (uint64_t seed : {1, 2, 3}) {
    SCOPED_TRACE(seed);
    PlayerPlan plan;
    // Over twenty words this finds 7 and 14 at once, passes the last guess over in 5, 12 and 19,
    // and leaves 6, 13 and 20 unfound.
    plan.wrongGuesses = Varied;
    const TournamentRun run = Play(PlayerVsPlayer, Keyboard, plan, seed);
    ExpectResult(run);
    EXPECT_EQ(run.seen.lastWord, 20);
    std::set<int> words;
    for (const auto& [word, player] : run.seen.firstPlayerOfWord) words.insert(word);
    // Twenty different numbers with 1 as the lowest and 20 as the highest leave no gap.
    EXPECT_EQ(words.size(), 20u);
    EXPECT_EQ(*words.begin(), 1);
    EXPECT_EQ(*words.rbegin(), 20);
  }
}

TEST_F(Tournament, OnePlayerAgainstTheComputerWithKeyboardAndMouse) {
  for (uint64_t seed : {4, 5}) {
    SCOPED_TRACE(seed);
    PlayerPlan plan;
    // One name only, since the bot types a name for each prompt; the game itself names the second
    // player, as checked below.
    plan.names = {"Ala"};
    plan.wrongGuesses = Varied;
    const TournamentRun run = Play(PlayerVsComputer, KeyboardAndMouse, plan, seed);
    ExpectResult(run);
    EXPECT_EQ(run.seen.lastWord, 20);
    EXPECT_EQ(game.playerName2.Text(), "Komputer");
  }
}

TEST_F(Tournament, NoToTheQuitQuestionStartsTheNextWordWithTheSamePlayer) {
  PlayerPlan plan;
  // The bot types ESC at its first poll in word 7, before any guess there. With no wrongGuesses
  // set, it guesses every other word right at once.
  plan.quitAtWord = 7;
  plan.quitAnswer = 'n';
  const TournamentRun run = Play(PlayerVsPlayer, Keyboard, plan, 6);
  ExpectResult(run);
  EXPECT_EQ(run.seen.lastWord, 20);
  // Asserted first because at() throws when the word was never reached.
  ASSERT_TRUE(run.seen.firstPlayerOfWord.contains(8));
  EXPECT_EQ(run.seen.firstPlayerOfWord.at(8), run.seen.quitPlayer);
}

TEST_F(Tournament, NoInWordTwentyPlaysWordTwentyOneThenEnds) {
  PlayerPlan plan;
  plan.quitAtWord = 20;
  plan.quitAnswer = 'N';
  const TournamentRun run = Play(PlayerVsPlayer, Keyboard, plan, 7);
  ExpectResult(run);
  // The refused quit gives up word 20 and moves on to the next number, so a tournament can pass
  // twenty words this way.
  EXPECT_EQ(run.seen.lastWord, 21);
}

// ExpectResult is not used here, because a confirmed quit enters nobody in the list.
TEST_F(Tournament, YesToTheQuitQuestionEndsWithoutAResult) {
  PlayerPlan plan;
  plan.quitAtWord = 7;
  plan.quitAnswer = 't';
  const TournamentRun run = Play(PlayerVsPlayer, Keyboard, plan, 8);
  EXPECT_TRUE(run.seen.faults.empty());
  EXPECT_EQ(run.seen.lastWord, 7);
  // Left on the game screen, the question in the bar.
  EXPECT_TRUE(ShowsText(run.end, 20, 268, 4, "Czy napewno chcesz zakonczyc gre ? [T\\N]"));
  EXPECT_EQ(ListedScores(), run.listBefore);
}

}  // namespace

namespace {

TEST_F(Tournament, FromTheMainMenuTheResultReachesTheSettingsFileAtExit) {
  GameSettings record = DefaultRecord();
  record.controlMode = Keyboard;
  record.playersMode = PlayerVsPlayer;
  record.wordLevel = Hard;
  // This test sets nothing in game itself: the modes and the starting list reach the program
  // through this file.
  folder_.WriteFile(kSettingsFileName, RecordBytes(record));
  // Taken from the record, since game has not been loaded from the file at this point.
  std::vector<ListedScore> before;
  for (const auto& score : record.scores) before.push_back({score.name.Text(), score.score});

  WatchedDevice device;
  device.SetIdleBudgetMs(5000);
  PlayerPlan plan;
  plan.names = {"Aleksandra Nowak", "Ola"};
  plan.wrongGuesses = Varied;
  // The bot picks "a" in the main menu and, once names have been typed, answers the menu with ESC,
  // which lets VyxMain return.
  plan.fromMainMenu = true;
  PlayerBot bot(device, plan);
  EXPECT_EQ(RunHeadless(device, VyxMain, 9).exitCode, 0);
  EXPECT_TRUE(bot.Seen().faults.empty());
  EXPECT_EQ(bot.Seen().lastWord, 20);

  // The winner's whole name in the run's list, its first 10 characters in the file.
  ASSERT_GT(game.finalScore, before[4].score) << "choose a seed whose winner enters the list";
  EXPECT_EQ(game.currentName.Text(), "Aleksandra Nowak") << "choose a seed whose winner has the long name";
  EXPECT_EQ(ListedScores(), ListWith(before, {game.currentName.Text(), static_cast<int16_t>(game.finalScore)}));
  const std::string bytes = folder_.ReadFile(kSettingsFileName);
  // The size is checked before the bytes are decoded as a record.
  ASSERT_EQ(bytes.size(), settings_record::kSize);
  const GameSettings saved = RecordFrom(bytes);
  for (int i = 0; i < 5; ++i) {
    // "Aleksandra Nowak" is saved as "Aleksandra"; a name of ten characters or fewer is compared
    // whole.
    EXPECT_EQ(saved.scores[i].name.Text(), game.scoreNames[i].Text().substr(0, 10)) << i;
    EXPECT_EQ(saved.scores[i].score, game.scoreValues[i]) << i;
  }
}

}  // namespace
