// What a listener is told of word play: whose turn, the given letter, the guess's
// number, letters as typed, each guess row with its marks, the counters and draws
// after a found word; and what the repeat key tells.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "numbers/numbers.h"
#include "player_fields.h"
#include "word_run.h"

namespace {

using platform::Script;
using Texts = std::vector<std::string>;
using Told = platform::HeadlessDevice::Told;

std::vector<Told> NarratedRun(const WordSetup& setup, const Script& script, const std::function<void()>& body) {
  platform::HeadlessDevice device(script);
  device.SetIdleBudgetMs(100);
  RunInGame(device, setup, [&] {
    try {
      body();
    } catch (const platform::ScriptExhausted&) {
    }
  });
  return device.Narrated();
}

Texts PlayedWord(const WordSetup& setup, const Script& script) {
  Texts texts;
  for (const auto& told : NarratedRun(setup, script, [] { PlayWord(); })) texts.push_back(told.text);
  return texts;
}

Texts Matching(const Texts& texts, const std::string& start) {
  Texts found;
  std::copy_if(texts.begin(), texts.end(), std::back_inserter(found),
               [&](const std::string& text) { return text.starts_with(start); });
  return found;
}

size_t IndexOf(const Texts& texts, const std::string& text) {
  return static_cast<size_t>(std::find(texts.begin(), texts.end(), text) - texts.begin());
}

TEST(Narration, EachGuessRowIsReadAsLettersWithTheirMarks) {
  const struct {
    const char* secret;
    const char* keys;
    const char* row;
  } cases[] = {
      {"KOLEJ", "oexl\r", "K na miejscu, O na miejscu, E jest w haśle, X nie ma, L jest w haśle"},
      {"KOLEJ", "abcd\r", "K na miejscu, A nie ma, B nie ma, C nie ma, D nie ma"},
      // A letter already in its place elsewhere is not also "in the word".
      {"KARTA", "atar\r", "K na miejscu, A na miejscu, T jest w haśle, A jest w haśle, R jest w haśle"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    WordSetup setup;
    setup.secret = c.secret;
    EXPECT_EQ(Matching(PlayedWord(setup, Script().Keys(c.keys)), "K na miejscu"), Texts{c.row});
  }
}

const char kCountersAtStart[] =
    "Ala: pieniądze 0 złotych, zostały 3 czerwone kule. Olek: pieniądze 0 złotych, zostały 3 czerwone kule.";

// The message names who begins, so the turn is not told again; then the given letter,
// the counters, the guess's number, the letters as typed, and Enter too early.
TEST(Narration, TheWordStartsWithWhoBeginsTheGivenLetterAndTheCountersThenTheTypedLetters) {
  const Texts told = PlayedWord(WordSetup{}, Script().Keys("ab\bb\r"));
  const size_t begins = IndexOf(told, "Haslo rozpoczyna Ala");
  const size_t letter = IndexOf(told, "Pierwsza litera K");
  ASSERT_LT(letter, told.size());
  EXPECT_LT(begins, letter);
  EXPECT_EQ(Texts(told.begin() + static_cast<long>(letter), told.end()),
            (Texts{"Pierwsza litera K", kCountersAtStart, "Próba 1, zostało 5 wierszy", "A", "B", "Cofnięto B",
                   "B", "Za mało liter: wpisane 2 z 4"}));
}

// The turn is told when it changes, and not where a message names the player; each
// guess says its number and the rows left; the given letter once a word.
TEST(Narration, EachGuessTellsItsNumberTheLastChanceItsPlayerOnce) {
  const Texts told = PlayedWord(WordSetup{}, Script().Keys("abcd\rfghi\rmnpr\rstuw\rxyzq\r"));
  EXPECT_EQ(Matching(told, "Teraz gra "), Texts{});
  EXPECT_EQ(Matching(told, "Teraz bedzie"), Texts{"Teraz bedzie gral Olek"});
  EXPECT_EQ(Matching(told, "Próba "),
            (Texts{"Próba 1, zostało 5 wierszy", "Próba 2, zostały 4 wiersze", "Próba 3, zostały 3 wiersze",
                   "Próba 4, zostały 2 wiersze", "Próba 5, został 1 wiersz"}));
  EXPECT_EQ(Matching(told, "Ostatnia"), Texts{"Ostatnia szansa, w miejscu piątego wiersza"});
  EXPECT_EQ(Matching(told, "Pierwsza litera"), Texts{"Pierwsza litera K"});
  EXPECT_EQ(Matching(told, "K na miejscu").size(), 5u);
}

// The repeat key in a guess: the word, whose turn, the guess, the rows so far and both
// players' counters.
TEST(Narration, TheRepeatKeyTellsTheGamesStateInAGuess) {
  platform::HeadlessDevice device(Script().Keys("oexl\rab"));
  device.SetIdleBudgetMs(100);
  RunInGame(device, WordSetup{}, [] {
    game.wordNumber = 7;
    game.money2 = 1100;
    game.redBalls2 = 1;
    try {
      PlayWord();
    } catch (const platform::ScriptExhausted&) {
    }
  });
  EXPECT_EQ(device.Recapped(),
            "Hasło numer 7. Teraz gra Ala, próba 2, zostały 4 wiersze.\n"
            "Pierwsza litera K.\n"
            "Próba 1: K na miejscu, O na miejscu, E jest w haśle, X nie ma, L jest w haśle.\n"
            "Ala: pieniądze 0 złotych, zostały 3 czerwone kule.\n"
            "Olek: pieniądze 1100 złotych, została 1 czerwona kula.");
}

// A found word: the bonus as it changes, then each drawn number with where it was
// crossed and how near the board is to a full line.
TEST(Narration, AFoundWordTellsTheBonusAndEachDrawnNumberOnTheBoard) {
  Texts numbersCrossed;
  const Script script = Script().Keys("olej\r").After(6000).Keys(" ").After(7000).Keys(" ");
  Texts told;
  for (const auto& t : NarratedRun(WordSetup{}, script, [&] {
         FillBoardNumbers(1);
         ResetBoardMarks(1);
         game.redBalls1 = 0;  // every draw hits a number
         int16_t before[kBoardCells];
         std::copy_n(game.boardMarks1, kBoardCells, before);
         PlayWord();
         for (int cell = 0; cell < kBoardCells; ++cell)
           if (game.boardMarks1[cell] != before[cell])
             numbersCrossed.push_back("Wylosowano " + std::to_string(game.boardNumbers1[cell]) +
                                      ", skreślone na planszy w rzędzie " + std::to_string(cell / 5 + 1) +
                                      ", kolumnie " + std::to_string(cell % 5 + 1));
       }))
    told.push_back(t.text);
  EXPECT_EQ(Matching(told, "Ala: premia"), Texts{"Ala: premia 100 złotych"});
  ASSERT_EQ(numbersCrossed.size(), 2u);
  Texts toldDraws = Matching(told, "Wylosowano");
  ASSERT_EQ(toldDraws.size(), 2u);
  for (auto& draw : toldDraws) {
    // The pre-marked cells leave every line short of a few; a full line is told by its own message.
    const auto near = draw.find("; do pełnej linii brakuje ");
    EXPECT_NE(near, std::string::npos) << draw;
    draw.resize(near);
  }
  std::sort(toldDraws.begin(), toldDraws.end());
  std::sort(numbersCrossed.begin(), numbersCrossed.end());
  EXPECT_EQ(toldDraws, numbersCrossed);
}

}  // namespace
