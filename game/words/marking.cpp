#include "words/words.h"

#include "game_state.h"

// Letters are not used up: a guess letter is Misplaced whenever some other
// unmatched position 2..5 of the secret holds it, however often it is guessed.
// The given first letter never counts.
void MarkGuess() {
  for (int i = 1; i < 5; ++i) {
    LetterMark mark = Absent;
    if (game.guess[i] == game.secretWord[i]) {
      mark = Exact;
    } else {
      for (int j = 1; j < 5; ++j)
        if (j != i && game.guess[i] == game.secretWord[j] && game.guess[j] != game.secretWord[j]) mark = Misplaced;
    }
    game.marks[i - 1] = mark;
  }
}
