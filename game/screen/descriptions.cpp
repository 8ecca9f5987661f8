/*
 * Puts the state of the game into Polish sentences and passes them to platform::Describe as things
 * happen. The shared `told` remembers what was last said, so an unchanged turn or counter is not
 * repeated, and it keeps the guess rows for the recap. Those rows pile up until ResetDescriptions
 * clears them, so the recap covers what was told since the last reset.
 */
#include "screen/descriptions.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "game_state.h"
#include "platform/narration.h"

namespace {

// Marks a counter that has not been noted yet, so a real value equal to it would be taken for
// untold.
constexpr int16_t kUntold = INT16_MIN;
constexpr int kGuessRows = 5;

struct Told {
  int player = 0;
  // Indexed by the numeric value of Counter, then by player, 0 for player 1.
  std::array<std::array<int16_t, 2>, 3> counters = {{{kUntold, kUntold}, {kUntold, kUntold}, {kUntold, kUntold}}};
  int guessNumber = 0;  // 0 before the word's first guess
  bool lastChance = false;
  bool wordStarted = false;
  std::vector<std::string> rows;  // the word's guess rows as told
};
Told told;

std::string Spoken(const String255& name) { return platform::SpokenText(name.View()); }

// Which form of a counted noun follows `count`: 1; 2-4, 22-24 ...; 0, 5-21, 25-31 ...
enum class Form { One, Few, Many };
// The teens are the exception to the last-digit rule: 22 is Few, but 12 and 112 are Many. One is
// for 1 alone, so 21 is Many. The sign is ignored.
Form FormOf(int count) {
  const int n = std::abs(count);
  if (n == 1) return Form::One;
  if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14)) return Form::Few;
  return Form::Many;
}

std::string Counted(int count, const char* one, const char* few, const char* many) {
  const Form form = FormOf(count);
  return std::to_string(count) + ' ' + (form == Form::One ? one : form == Form::Few ? few : many);
}

// The verb changes with the noun: "został 1 wiersz", "zostały 2 wiersze", "zostało 5 wierszy".
std::string RowsLeftText(int rows) {
  const Form form = FormOf(rows);
  return std::string(form == Form::One   ? "został "
                     : form == Form::Few ? "zostały "
                                         : "zostało ") +
         Counted(rows, "wiersz", "wiersze", "wierszy");
}

std::string GuessText() {
  if (told.lastChance) return "ostatnia szansa, w miejscu piątego wiersza";
  // The current guess counts among the rows left, hence the + 1: at guess 2 there are 5 - 2 + 1 =
  // 4.
  return "próba " + std::to_string(told.guessNumber) + ", " + RowsLeftText(kGuessRows - told.guessNumber + 1);
}

std::string CounterText(Counter counter, int16_t value) {
  switch (counter) {
    case Counter::Bonus:
      return "premia " + MoneyText(value);
    case Counter::Money:
      return "pieniądze " + MoneyText(value);
    case Counter::RedBalls:
      return RedBallsText(value);
  }
  // Reached only by a value outside the three cases, so that every path returns a text.
  return std::to_string(value);
}

// "Ala: pieniądze 1100 złotych, zostały 2 czerwone kule", with the bonus when there is one.
std::string PlayerCounters(const String255& name, int16_t money, int16_t bonus, int16_t redBalls) {
  std::string text = Spoken(name) + ": " + CounterText(Counter::Money, money);
  if (bonus != 0) text += ", " + CounterText(Counter::Bonus, bonus);
  return text + ", " + RedBallsText(redBalls);
}

std::string BothPlayersCounters(const char* between) {
  return PlayerCounters(game.playerName1, game.money1, game.bonus1, game.redBalls1) + between +
         PlayerCounters(game.playerName2, game.money2, game.bonus2, game.redBalls2) + ".";
}

const char* MarkText(int16_t mark) {
  switch (mark) {
    case Exact:
      return "na miejscu";
    case Misplaced:
      return "jest w haśle";
    default:
      return "nie ma";
  }
}

}  // namespace

// Zero has its own sentence. The verb for one is the feminine "została", unlike the "został" of
// RowsLeftText, so the two cannot share their verbs.
std::string RedBallsText(int16_t count) {
  if (count == 0) return "nie ma już czerwonych kul";
  const Form form = FormOf(count);
  return std::string(form == Form::One   ? "została "
                     : form == Form::Few ? "zostały "
                                         : "zostało ") +
         Counted(count, "czerwona kula", "czerwone kule", "czerwonych kul");
}

std::string MoneyText(int16_t amount) { return Counted(amount, "złoty", "złote", "złotych"); }

void DescribeGuessRow() {
  // The first letter is given, and marked as in place.
  std::string row = std::string(1, game.secretWord[0]) + " " + MarkText(Exact);
  // The marks leave out the given first letter, so guess[1] to guess[4] go with marks[0] to
  // marks[3].
  for (int i = 1; i < 5; ++i) row += ", " + std::string(1, game.guess[i]) + " " + MarkText(game.marks[i - 1]);
  told.rows.push_back(row);
  platform::Describe(row);
}

void DescribeWordStart() {
  told.wordStarted = true;
  // Records the player without speaking, so a DescribeTurn that follows for the same player stays
  // silent.
  NoteTurnShown();
  platform::Describe("Pierwsza litera " + std::string(1, game.secretWord[0]));
  platform::Describe(BothPlayersCounters(". "));
}

void DescribeTypedLetter(char letter) { platform::Describe(std::string(1, letter)); }

void DescribeErasedLetter(char letter) { platform::Describe("Cofnięto " + std::string(1, letter)); }

void DescribeTooFewLetters(int entered) {
  platform::Describe("Za mało liter: wpisane " + std::to_string(entered) + " z 4");
}

void DescribeTurn() {
  if (game.currentPlayer == told.player) return;
  told.player = game.currentPlayer;
  platform::Describe("Teraz gra " + Spoken(game.currentName));
}

void NoteTurnShown() { told.player = game.currentPlayer; }

void DescribeGuessStart(int guessNumber, bool lastChance) {
  told.guessNumber = guessNumber;
  told.lastChance = lastChance;
  std::string text = GuessText();
  // Works on one byte, so a new wording in GuessText must still begin with a letter from a to z,
  // not one like "ś", which takes two bytes in UTF-8.
  text[0] = static_cast<char>(text[0] - 'a' + 'A');  // both forms begin with a plain letter
  platform::Describe(text);
}

void DescribeCounter(Counter counter, int16_t player1, int16_t player2) {
  // A reference, so the values stored below stay in `told` for the next call.
  auto& last = told.counters[static_cast<int>(counter)];
  const int16_t values[2] = {player1, player2};
  const String255* names[2] = {&game.playerName1, &game.playerName2};
  for (int i = 0; i < 2; ++i) {
    if (values[i] == last[i]) continue;
    const bool firstShown = last[i] == kUntold;  // told with the word's start
    // Stored even when nothing is said: the first value after a reset is only noted, and a later
    // change from it is spoken.
    last[i] = values[i];
    if (!firstShown) platform::Describe(Spoken(*names[i]) + ": " + CounterText(counter, values[i]));
  }
}

void DescribeDrawnNumber(int cell, int missingForLine) {
  // Rows and columns are told from 1: cell 7 is row 2, column 3.
  std::string text = "Wylosowano " + std::to_string(game.drawnNumber) + ", skreślone na planszy w rzędzie " +
                     std::to_string(cell / 5 + 1) + ", kolumnie " + std::to_string(cell % 5 + 1);
  // At 0 the line is complete and the phrase is dropped. After "brakuje" the noun is in the
  // genitive, so few and many are both "liczb".
  if (missingForLine > 0)
    text += "; do pełnej linii brakuje " + Counted(missingForLine, "liczby", "liczb", "liczb");
  platform::Describe(text);
}

// The length is given as 5, so the word needs no terminating zero.
void DescribeRevealedWord() { platform::Describe("Hasło " + std::string(game.secretWord, 5)); }

void DescribeTournamentEnd() {
  std::string text = "Koniec turnieju. " + Spoken(game.playerName1) + ": " + MoneyText(game.money1) + ", " +
                     Spoken(game.playerName2) + ": " + MoneyText(game.money2) + ". ";
  if (game.money1 == game.money2) {
    text += "Remis.";
  } else {
    text += "Wygrywa " + Spoken(game.money1 > game.money2 ? game.playerName1 : game.playerName2) + ".";
  }
  platform::Describe(text);
}

// Forgets the counters too, so the next showing of each one is noted without speech.
void ResetDescriptions() { told = Told{}; }

// Returns the text instead of speaking it and leaves `told` as it was, so it can be asked for
// repeatedly. The guess, first letter and rows appear only once they have been told.
std::string TournamentRecap() {
  std::string recap = "Hasło numer " + std::to_string(game.wordNumber) + ". Teraz gra " + Spoken(game.currentName);
  if (told.guessNumber > 0) recap += ", " + GuessText();
  recap += '.';
  if (told.wordStarted) recap += "\nPierwsza litera " + std::string(1, game.secretWord[0]) + '.';
  for (size_t i = 0; i < told.rows.size(); ++i)
    recap += "\nPróba " + std::to_string(i + 1) + ": " + told.rows[i] + '.';
  return recap + '\n' + BothPlayersCounters(".\n");
}
