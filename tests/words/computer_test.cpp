// The computer's guesses: the odds of each kind by strength, its pace in the
// entry strip, and the secret word left as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "word_fixtures.h"
#include "word_run.h"

namespace {

struct Counts {
  int guesses = 0, randomLetters = 0;
  int inPlace = 0, solvesAfterInPlace = 0;
  int lastChances = 0, solvedAtOnce = 0;
};

std::string Letters(const char* word, int from = 1) { return std::string(word + from, 5 - from); }

bool AllLetters(const char* guess) {
  for (int i = 1; i < 5; ++i)
    if (guess[i] < 'A' || guess[i] > 'Z') return false;
  return true;
}

// One guess with guess[0] cleared: a word of the list copies its first letter
// there, random letters and the secret leave it alone.
void Guess(int16_t rowY, int16_t lastChance) {
  game.rowY = rowY;
  game.lastChance = lastChance;
  game.computerSolves = 0;
  std::fill(game.guess, game.guess + 5, '\0');
  const std::string secret(game.secretWord, 5);
  ComputerGuess();
  EXPECT_EQ(std::string(game.secretWord, 5), secret);
  EXPECT_TRUE(AllLetters(game.guess));
  if (game.guess[0] != '\0') {
    EXPECT_EQ(game.guess[0], secret[0]);
  }
}

bool InPlace() {
  for (int i = 1; i < 5; ++i)
    if (game.guess[i] == game.secretWord[i]) return true;
  return false;
}

Counts Measure(int16_t iq, int guesses, int lastChances) {
  Counts counts;
  WordSetup setup;
  setup.playersMode = PlayerVsComputer;
  setup.currentPlayer = 2;
  setup.computerIq = iq;
  platform::HeadlessDevice device;
  RunInGame(device, setup, [&] {
    for (int i = 0; i < guesses; ++i) {
      Guess(28, 0);
      ++counts.guesses;
      if (game.guess[0] == '\0') ++counts.randomLetters;
      if (InPlace()) {
        ++counts.inPlace;
        if (game.computerSolves == 1) ++counts.solvesAfterInPlace;
      } else {
        EXPECT_EQ(game.computerSolves, 0);
      }
    }
    for (int i = 0; i < lastChances; ++i) {
      Guess(148, 1);
      ++counts.lastChances;
      if (game.guess[0] == '\0' && Letters(game.guess) == Letters(game.secretWord)) ++counts.solvedAtOnce;
    }
  });
  return counts;
}

void ExpectShare(int hits, int total, double p, const char* what) {
  ASSERT_GT(total, 0) << what;
  const double tolerance = 4 * std::sqrt(p * (1 - p) / total) + 1e-9;
  EXPECT_NEAR(static_cast<double>(hits) / total, p, tolerance) << what << ": " << hits << " of " << total;
}

// Strengths outside 0 to 3 play as the nearest one.
TEST(ComputerGuess, OddsByStrength) {
  const struct { int16_t iq, playsAs; } table[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {-4, 0}, {9, 3}};
  for (const auto& row : table) {
    SCOPED_TRACE("computerIq " + std::to_string(row.iq));
    const Counts counts = Measure(row.iq, 3000, 1500);
    const int iq = row.playsAs;
    ExpectShare(counts.randomLetters, counts.guesses, 1.0 / (iq + 3), "random letters");
    ExpectShare(counts.solvesAfterInPlace, counts.inPlace, 1.0 / (4 - iq), "solves after a letter in place");
    ExpectShare(counts.solvedAtOnce, counts.lastChances, 1.0 / (5 - iq), "solves the last chance at once");
  }
}

// The roll that solves at once belongs to the last chance alone: the fifth row
// handed over by the opponent. On any row of its own, the fifth too, the computer
// never starts a guess with the secret.
TEST(ComputerGuess, SolvesAtOnceOnlyOnTheLastChance) {
  const struct {
    int16_t rowY, lastChance;
    const char* row;
  } rows[] = {{28, 0, "row 1"},  {58, 0, "row 2"},  {88, 0, "row 3"},
              {118, 0, "row 4"}, {148, 0, "row 5"}, {148, 1, "the last chance"}};
  for (int16_t iq = 0; iq <= 3; ++iq) {
    for (const auto& row : rows) {
      SCOPED_TRACE("computerIq " + std::to_string(iq) + ", " + row.row);
      WordSetup setup;
      setup.playersMode = PlayerVsComputer;
      setup.currentPlayer = 2;
      setup.computerIq = iq;
      platform::HeadlessDevice device;
      constexpr int kGuesses = 400;
      int solvedAtOnce = 0;
      RunInGame(device, setup, [&] {
        for (int i = 0; i < kGuesses; ++i) {
          Guess(row.rowY, row.lastChance);
          if (game.guess[0] == '\0' && Letters(game.guess) == Letters(game.secretWord)) ++solvedAtOnce;
        }
      });
      if (row.lastChance == 1) {
        ExpectShare(solvedAtOnce, kGuesses, 1.0 / (5 - iq), "solves at once");
      } else {
        EXPECT_EQ(solvedAtOnce, 0);
      }
    }
  }
}

TEST(ComputerGuess, OnceItSolvesItsNextGuessIsTheSecret) {
  for (int16_t iq = 0; iq <= 3; ++iq) {
    WordSetup setup;
    setup.playersMode = PlayerVsComputer;
    setup.currentPlayer = 2;
    setup.computerIq = iq;
    platform::HeadlessDevice device;
    RunInGame(device, setup, [&] {
      for (int i = 0; i < 200; ++i) {
        Guess(28, 0);
        if (game.computerSolves != 1) continue;
        std::fill(game.guess, game.guess + 5, '\0');
        ComputerGuess();
        EXPECT_EQ(Letters(game.guess), "OLEJ");
        EXPECT_EQ(game.guess[0], '\0');
        EXPECT_EQ(game.computerSolves, 1);
      }
    });
  }
}

// From the word lists: a word of the list with the secret's first letter.
TEST(ComputerGuess, ListWordWithTheSameFirstLetter) {
  WordSetup setup;
  setup.playersMode = PlayerVsComputer;
  setup.currentPlayer = 2;
  setup.wordLevel = EasyAndHard;
  setup.secret = FixtureWord(5);  // "F" first; any word of the lists may be the secret
  platform::HeadlessDevice device;
  int listWords = 0;
  RunInGame(device, setup,
            [&] {
              for (int i = 0; i < 300; ++i) {
                Guess(28, 0);
                if (game.guess[0] == '\0') continue;
                ++listWords;
                std::string word(game.guess, 5);
                const bool hard = IsHardFixture(game.guess);
                std::string expected = FixtureWord(FixtureIndex(game.guess));
                if (hard) expected[4] = 'Z';
                EXPECT_EQ(word, expected);
                EXPECT_EQ(FixtureIndex(game.guess) % 26, 5);
                EXPECT_LT(FixtureIndex(game.guess), hard ? 299 : 890);
              }
            },
            {{"Vyx1.dat", FixtureList(890)}, {"Vyx2.dat", FixtureList(299, true)}});
  EXPECT_GT(listWords, 150);
}

// A second, then the four letters half a second apart in the entry strip.
TEST(ComputerGuess, ShowsItsLettersOneByOne) {
  WordSetup setup;
  setup.playersMode = PlayerVsComputer;
  setup.currentPlayer = 2;
  FilmDevice device;
  RunInGame(device, setup, [] { ComputerGuess(); });
  ASSERT_EQ(device.waits.size(), 5u);
  const std::string letters = Letters(game.guess);
  for (int k = 0; k <= 4; ++k) {
    const auto& wait = device.waits[k];
    EXPECT_EQ(wait.end - wait.start, k == 0 ? 1000 : 500);
    const std::string shown = letters.substr(0, k) + std::string(4 - k, '.');
    EXPECT_TRUE(CellShows(*wait.screen, 240, 20, '.', kBlue));  // the given letter is the guess loop's
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(CellShows(*wait.screen, 270 + 30 * i, 20, shown[i], kBlue)) << k;
  }
}

}  // namespace
