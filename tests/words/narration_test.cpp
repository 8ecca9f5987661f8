// What a listener is told of word play: whose turn, the given letter, letters as
// typed, each guess row with its marks, the counters and draws after a found word.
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

TEST(Narration, TheWordStartsWithWhoBeginsAndTheGivenLetterThenTheTypedLetters) {
  const Texts told = PlayedWord(WordSetup{}, Script().Keys("ab\bb"));
  EXPECT_LT(IndexOf(told, "Haslo rozpoczyna Ala"), told.size());
  const Texts expected = {"Pierwsza litera K", "Teraz gra Ala", "A", "B", "Cofnięto B", "B"};
  const size_t start = IndexOf(told, expected[0]);
  ASSERT_LT(start, told.size());
  EXPECT_GT(start, IndexOf(told, "Haslo rozpoczyna Ala"));
  EXPECT_EQ(Texts(told.begin() + start, told.end()), expected);
}

// The turn is told when it changes, not at every guess; the given letter once a word.
TEST(Narration, TheLastChanceTellsTheOtherPlayersTurnOnce) {
  const Texts told = PlayedWord(WordSetup{}, Script().Keys("abcd\rfghi\rmnpr\rstuw\rxyzq\r"));
  EXPECT_EQ(Matching(told, "Teraz gra "), (Texts{"Teraz gra Ala", "Teraz gra Olek"}));
  EXPECT_EQ(Matching(told, "Teraz bedzie"), Texts{"Teraz bedzie gral Olek"});
  EXPECT_EQ(Matching(told, "Pierwsza litera"), Texts{"Pierwsza litera K"});
  EXPECT_EQ(Matching(told, "K na miejscu").size(), 5u);
}

// A found word: the bonus as it changes, then each drawn number, which is on the board.
TEST(Narration, AFoundWordTellsTheBonusAndEachDrawnNumber) {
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
             numbersCrossed.push_back("Wylosowana liczba " + std::to_string(game.boardNumbers1[cell]) +
                                      ", trafia w planszę");
       }))
    told.push_back(t.text);
  EXPECT_EQ(Matching(told, "Ala: premia"), Texts{"Ala: premia 100 zł"});
  ASSERT_EQ(numbersCrossed.size(), 2u);
  Texts toldDraws = Matching(told, "Wylosowana");
  std::sort(toldDraws.begin(), toldDraws.end());
  EXPECT_EQ(toldDraws, numbersCrossed);
}

}  // namespace
