// One word from the first message to its end: marking on the board, the word found,
// the last chance, the reveal, and the cursor kept off the drawing.
#include <gtest/gtest.h>

#include <string>

#include "mouse.h"
#include "word_run.h"

namespace {

using platform::Script;

constexpr int kAllRed[5] = {kRed, kRed, kRed, kRed, kRed};
constexpr int kFirstRed[5] = {kRed, kBlue, kBlue, kBlue, kBlue};

// Five wrong guesses by the player who begins (none of their letters is in KOLEJ).
const char* kFiveWrong = "abcd\rfghi\rmnpr\rstuw\rxyzq\r";

// Space bars for the number draws after a found word, typed once the guess is in.
void DrawCommands(Script& script, int64_t at) { script.At(at).Keys("  "); }

int WaitShowing(const WordRun& run, int y, const char* text) { return FirstShown(run.waits, y, text); }

TEST(PlayWord, AnnouncesWhoBeginsThenWaitsForTheirLetters) {
  WordSetup setup;
  setup.currentPlayer = 2;
  const WordRun run(setup, Script{});
  ASSERT_FALSE(run.outcome.has_value());
  EXPECT_EQ(WaitShowing(run, 265, "Haslo rozpoczyna Olek"), 0);
  EXPECT_EQ(ShownMs(run.waits, 265, "Haslo rozpoczyna Olek"), 2000);
  EXPECT_EQ(Pixels(*run.screen, kMessageBar), MessageBarPicture(265, ""));
  EXPECT_TRUE(FieldShows(*run.screen, 120, 405, "Olek"));
  EXPECT_TRUE(FieldShows(*run.screen, 130, 340, "0 zl"));
  EXPECT_TRUE(FieldShows(*run.screen, 330, 377, "3 szt."));
  EXPECT_TRUE(StripShows(*run.screen, 'K', "...."));
}

TEST(PlayWord, GuessRowsCarryTheirMarks) {
  WordSetup setup;
  setup.secret = "KARTA";
  Script script;
  script.Keys("atar\rxxxx\r");
  const WordRun run(setup, script);
  EXPECT_TRUE(BoardRowShows(*run.screen, 1, "KATAR", {kRed, kRed, kBrown, kBrown, kBrown}));
  EXPECT_TRUE(BoardRowShows(*run.screen, 2, "KXXXX", kFirstRed));
  EXPECT_TRUE(BoardRowShows(*run.screen, 3, ".....", {kBlue, kBlue, kBlue, kBlue, kBlue}));
  EXPECT_EQ(game.rowY, 88);
  EXPECT_TRUE(StripShows(*run.screen, 'K', "...."));
}

// Each letter of a row, the given one first, comes 300 ms after the one before.
TEST(PlayWord, RowAppearsLetterByLetter) {
  Script script;
  script.Keys("ozzz\r");
  WordSetup setup;
  setup.controlMode = KeyboardAndMouse;
  const WordRun run(setup, script);
  const char* word = "KOZZZ";
  const int backgrounds[5] = {kRed, kRed, kBlue, kBlue, kBlue};
  int shown = 0;
  for (const auto& wait : run.waits) {
    if (!CellShows(*wait.screen, 20, 20, 'K', kRed)) continue;
    if (shown == 5) break;  // the row is complete: next turn
    EXPECT_EQ(wait.end - wait.start, 300);
    EXPECT_FALSE(wait.cursorShown);
    for (int i = 0; i < 5; ++i) {
      const bool in = i <= shown;
      EXPECT_TRUE(CellShows(*wait.screen, 20 + 30 * i, 20, in ? word[i] : '.', in ? backgrounds[i] : kBlue))
          << "wait " << shown << " cell " << i;
    }
    ++shown;
  }
  EXPECT_EQ(shown, 5);
  EXPECT_TRUE(run.cursorShown);  // back in entry for the second guess
}

TEST(PlayWord, FoundWordPaysTheBonusAndStartsTheDraws) {
  Script script;
  script.Keys("olej\r");
  DrawCommands(script, 5000);
  const WordRun run(WordSetup{}, script);
  ASSERT_TRUE(run.outcome.has_value());
  EXPECT_EQ(*run.outcome, WordOutcome::Found);
  EXPECT_EQ(game.bonus1, 100);
  EXPECT_EQ(game.bonus2, 0);
  EXPECT_TRUE(BoardRowShows(*run.screen, 1, "KOLEJ", kAllRed));
  const int brawo = WaitShowing(run, 265, "BRAWO !  Haslo odgadl Ala");
  const int draws = WaitShowing(run, 265, "Teraz bedziesz losowal liczby.");
  ASSERT_GE(brawo, 0);
  EXPECT_GT(draws, brawo);
  EXPECT_EQ(ShownMs(run.waits, 265, "BRAWO !  Haslo odgadl Ala"), 2000);
  EXPECT_EQ(ShownMs(run.waits, 265, "Teraz bedziesz losowal liczby."), 2000);
  // The bonus is shown by the time the draws are announced.
  EXPECT_TRUE(FieldShows(*run.waits[draws].screen, 130, 340, "100 zl"));
  EXPECT_TRUE(FieldShows(*run.waits[brawo].screen, 130, 340, "0 zl"));
  // The draws ran.
  EXPECT_GE(game.drawCounter, 1);
}

// Five wrong guesses by player 1: player 2 guesses once, in place of row 5; wrong
// again, the word is shown there and player 1 has the turn.
TEST(PlayWord, FailedLastChanceRevealsTheWord) {
  Script script;
  script.Keys(std::string(kFiveWrong) + "zzzo\r");
  const WordRun run(WordSetup{}, script);
  ASSERT_TRUE(run.outcome.has_value());
  EXPECT_EQ(*run.outcome, WordOutcome::NotFound);

  const int handOver = WaitShowing(run, 265, "Teraz bedzie gral Olek");
  ASSERT_GE(handOver, 0);
  EXPECT_EQ(ShownMs(run.waits, 265, "Teraz bedzie gral Olek"), 3000);
  const auto& before = *run.waits[handOver].screen;
  EXPECT_TRUE(BoardRowShows(before, 5, "KXYZQ", kFirstRed));
  // Player 2's turn, named in the score table.
  bool oleksTurn = false;
  for (size_t i = handOver + 1; i < run.waits.size(); ++i)
    oleksTurn = oleksTurn || FieldShows(*run.waits[i].screen, 120, 405, "Olek");
  EXPECT_TRUE(oleksTurn);

  const int nobody = WaitShowing(run, 265, "Niestety nikt nie odgadl");
  const int passes = WaitShowing(run, 268, "Kolejka przechodzi na przeciwnika.");
  const int answer = WaitShowing(run, 265, "Oto prawidlowe haslo");
  ASSERT_GT(nobody, handOver);
  EXPECT_GT(passes, nobody);
  EXPECT_GT(answer, passes);
  EXPECT_EQ(ShownMs(run.waits, 265, "Niestety nikt nie odgadl"), 2000);
  EXPECT_EQ(ShownMs(run.waits, 268, "Kolejka przechodzi na przeciwnika."), 3000);
  // Player 2's guess replaced row 5; rows 1 to 4 keep player 1's.
  EXPECT_TRUE(BoardRowShows(*run.waits[nobody].screen, 5, "KZZZO", {kRed, kBlue, kBlue, kBlue, kBrown}));
  EXPECT_TRUE(BoardRowShows(*run.waits[nobody].screen, 4, "KSTUW", kFirstRed));
  // Row 5 is blanked for a second, then the word comes letter by letter.
  EXPECT_EQ(run.waits[answer].end - run.waits[answer].start, 1000);
  EXPECT_TRUE(BoardRowShows(*run.waits[answer].screen, 5, ".....", {kBlue, kBlue, kBlue, kBlue, kBlue}));
  for (int i = 1; i <= 5; ++i) {
    const auto& wait = run.waits[answer + i];
    EXPECT_EQ(wait.end - wait.start, i < 5 ? 300 : 3000);
    EXPECT_TRUE(CellShows(*wait.screen, 20 + 30 * (i - 1), 140, "KOLEJ"[i - 1], kRed));
  }
  EXPECT_TRUE(BoardRowShows(*run.screen, 5, "KOLEJ", kAllRed));
  EXPECT_TRUE(BoardRowShows(*run.screen, 1, "KABCD", kFirstRed));
  EXPECT_EQ(Pixels(*run.screen, kMessageBar), MessageBarPicture(265, "Oto prawidlowe haslo"));

  EXPECT_EQ(game.currentPlayer, 1);
  EXPECT_EQ(game.currentName.Text(), kName1);
  EXPECT_EQ(game.bonus1 + game.bonus2, 0);
  EXPECT_EQ(run.mouseCalls, 0);  // keyboard mode, a whole word
}

TEST(PlayWord, RightLastChanceGoesToTheOpponent) {
  Script script;
  script.Keys(std::string(kFiveWrong) + "olej\r");
  DrawCommands(script, 21000);
  const WordRun run(WordSetup{}, script);
  ASSERT_TRUE(run.outcome.has_value());
  EXPECT_EQ(*run.outcome, WordOutcome::Found);
  EXPECT_EQ(game.bonus1, 0);
  EXPECT_EQ(game.bonus2, 100);
  EXPECT_GE(WaitShowing(run, 265, "BRAWO !  Haslo odgadl Olek"), 0);
  EXPECT_TRUE(BoardRowShows(*run.screen, 5, "KOLEJ", kAllRed));
  EXPECT_TRUE(BoardRowShows(*run.screen, 4, "KSTUW", kFirstRed));
}

// Only mode 1 lets the program play player 2.
TEST(PlayWord, OtherPlayersModesPlayAsTwoHumans) {
  WordSetup setup;
  setup.playersMode = 7;
  setup.currentPlayer = 2;
  Script script;
  script.Keys("olej\r");
  DrawCommands(script, 5000);
  const WordRun run(setup, script);
  ASSERT_TRUE(run.outcome.has_value());
  EXPECT_EQ(game.bonus2, 100);
  EXPECT_GE(WaitShowing(run, 265, "BRAWO !  Haslo odgadl Olek"), 0);
}

// The computer takes the last chance by itself: no key is needed after player 1's.
TEST(PlayWord, ComputerTakesTheLastChance) {
  WordSetup setup;
  setup.playersMode = PlayerVsComputer;
  Script script;
  script.Keys(kFiveWrong);
  const WordRun run(setup, script);
  ASSERT_TRUE(run.outcome.has_value());
  EXPECT_GE(WaitShowing(run, 265, "Teraz bedzie gral Komputer"), 0);
  EXPECT_FALSE(CellShows(*run.screen, 50, 140, '.', kBlue));  // row 5 holds a word
}

// The cursor is hidden for every drawing and up again whenever a human may click:
// after the computer's guesses and the hand-over it waits for player 1's letters.
TEST(PlayWord, CursorIsUpForTheHumanAfterComputerGuesses) {
  int checked = 0;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    WordSetup setup;
    setup.playersMode = PlayerVsComputer;
    setup.currentPlayer = 2;
    setup.controlMode = KeyboardAndMouse;
    const WordRun run(setup, Script{}, seed);
    if (run.outcome.has_value()) continue;  // the computer found the word
    ++checked;
    EXPECT_EQ(game.currentPlayer, 1);
    EXPECT_EQ(game.lastChance, 1);
    EXPECT_TRUE(run.cursorShown) << seed;
    for (const auto& wait : run.waits) {
      // The computer's guesses: 1000 ms, then 500 ms per letter, cursor hidden.
      if (wait.end - wait.start == 1000 || wait.end - wait.start == 500) {
        EXPECT_FALSE(wait.cursorShown);
      }
    }
  }
  EXPECT_GT(checked, 0);
}

TEST(PlayWord, MouseModeCursorDuringMessagesAndEntry) {
  WordSetup setup;
  setup.controlMode = Mouse;
  Script script;
  script.At(2100).Click(LetterButton('O').x, LetterButton('O').y, 300);
  const WordRun run(setup, script);
  ASSERT_FALSE(run.waits.empty());
  EXPECT_TRUE(run.waits[0].cursorShown);  // the opening message, drawn behind a hidden cursor
  EXPECT_TRUE(run.waits.back().cursorShown);
  EXPECT_TRUE(StripShows(*run.screen, 'K', "O..."));
}

}  // namespace
