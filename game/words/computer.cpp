#include <algorithm>

#include "game_state.h"
#include "platform/narration.h"
#include "platform/random.h"
#include "platform/timing.h"
#include "screen/screen.h"
#include "words/word_places.h"
#include "words/words.h"

namespace {

// A word from the list in force with the secret's first letter; the secret stays as it was.
void GuessWordWithSameStart() {
  char saved[5];
  std::copy_n(game.secretWord, 5, saved);
  do {
    PickWord();
  } while (game.secretWord[0] != saved[0]);
  std::copy_n(game.secretWord, 5, game.guess);
  std::copy_n(saved, 5, game.secretWord);
}

bool SomeLetterInPlace() {
  for (int i = 1; i < 5; ++i)
    if (game.guess[i] == game.secretWord[i]) return true;
  return false;
}

}  // namespace

// The computer does not learn from the marks: strength only changes the odds.
void ComputerGuess() {
  const int iq = std::clamp<int>(game.computerIq, 0, 3);
  Delay(1000);
  if (game.rowY == kLastRowY && game.lastChance == 1 && Random(5 - iq) == 0) game.computerSolves = 1;
  bool randomLetters = false;
  if (game.computerSolves == 1) {
    std::copy_n(game.secretWord + 1, 4, game.guess + 1);
  } else if (Random(iq + 3) == 1) {
    randomLetters = true;
  } else {
    GuessWordWithSameStart();
  }
  for (int i = 1; i < 5; ++i) {
    if (randomLetters) game.guess[i] = static_cast<char>('A' + Random(26));
    SetLetterStyle();
    const platform::UntoldDrawing toldWhenMarked;
    DrawLetter(StripLetterX(i), kStripLetterY, game.guess[i]);
    Delay(500);
  }
  if (SomeLetterInPlace() && Random(4 - iq) == 0) game.computerSolves = 1;
}
