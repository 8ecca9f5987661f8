/*
 * Turns game state into short Polish sentences for a listener. Turn and counter calls compare the
 * state with what was told last and stay silent when nothing changed; the others speak at each
 * call. ResetDescriptions clears that memory when a new game screen is drawn.
 */
#include "screen/descriptions.h"

#include <array>
#include <string>

#include "game_state.h"
#include "platform/narration.h"

namespace {

// Marks a counter not yet shown; 0 could not serve, being an ordinary value.
constexpr int16_t kUntold = INT16_MIN;

// What was last told, kept between calls. Counters are indexed by the Counter value, then by
// player, so the enum's order and size must match the array.
struct Told {
  int player = 0;
  std::array<std::array<int16_t, 2>, 3> counters = {{{kUntold, kUntold}, {kUntold, kUntold}, {kUntold, kUntold}}};
};
Told told;

std::string Spoken(const String255& name) { return platform::SpokenText(name.View()); }

std::string CounterText(Counter counter, int16_t value) {
  std::string number = std::to_string(value);
  switch (counter) {
    case Counter::Bonus:
      return "premia " + number + " zł";
    case Counter::Money:
      return "pieniądze " + number + " zł";
    case Counter::RedBalls:
      return "czerwone kule " + number;
  }
  return number;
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

void DescribeGuessRow() {
  // The first letter is given, and marked as in place.
  std::string row = std::string(1, game.secretWord[0]) + " " + MarkText(Exact);
  // The given first letter has no entry in marks, hence the shift: guess[1] goes with marks[0],
  // guess[4] with marks[3].
  for (int i = 1; i < 5; ++i) row += ", " + std::string(1, game.guess[i]) + " " + MarkText(game.marks[i - 1]);
  platform::Describe(row);
}

void DescribeGivenLetter() { platform::Describe("Pierwsza litera " + std::string(1, game.secretWord[0])); }

void DescribeTypedLetter(char letter) { platform::Describe(std::string(1, letter)); }

void DescribeErasedLetter(char letter) { platform::Describe("Cofnięto " + std::string(1, letter)); }

// After a reset the remembered player is 0, so the first call with a real player number speaks.
void DescribeTurn() {
  if (game.currentPlayer == told.player) return;
  told.player = game.currentPlayer;
  platform::Describe("Teraz gra " + Spoken(game.currentName));
}

// After a reset, bonuses of 0 and 0 are only remembered; a following 1000 and 0 tells player 1's
// change alone.
void DescribeCounter(Counter counter, int16_t player1, int16_t player2) {
  auto& last = told.counters[static_cast<int>(counter)];
  const int16_t values[2] = {player1, player2};
  const String255* names[2] = {&game.playerName1, &game.playerName2};
  for (int i = 0; i < 2; ++i) {
    if (values[i] == last[i]) continue;
    const bool firstShown = last[i] == kUntold;  // the value a tournament starts with
    // Stored even when nothing is spoken, otherwise the first real change would pass for a
    // starting value.
    last[i] = values[i];
    if (!firstShown) platform::Describe(Spoken(*names[i]) + ": " + CounterText(counter, values[i]));
  }
}

void DescribeDrawnNumber() {
  platform::Describe("Wylosowana liczba " + std::to_string(game.drawnNumber) + ", trafia w planszę");
}

void DescribeRedBall() { platform::Describe("Wylosowana czerwona kula"); }

void DescribeRevealedWord() { platform::Describe("Hasło " + std::string(game.secretWord, 5)); }

void ResetDescriptions() { told = Told{}; }
