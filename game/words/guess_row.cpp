/*
 * Draws guesses and the revealed word onto the word board, letter by letter with pauses, from
 * letters and marks the caller has already prepared. Each guess drawn moves rowY down one row,
 * which is how PlayWord learns that the rows have run out.
 */
#include "game_state.h"
#include "platform/graphics.h"
#include "platform/narration.h"
#include "platform/timing.h"
#include "screen/descriptions.h"
#include "screen/mouse_cursor.h"
#include "screen/screen.h"
#include "words/word_places.h"
#include "words/words.h"

namespace {
constexpr int kLetterMs = 300;
}

// The letters are told with their marks when the guess is marked.
void ShowGuessRow() {
  const platform::UntoldDrawing described;
  HideMouseCursor();
  const int cellY = game.rowY - 8;
  DrawExactMark(BoardCellX(0), cellY);
  SetColor(15);
  // Taken from the secret because EnterGuess fills only guess[1] to guess[4].
  DrawLetter(BoardLetterX(0), game.rowY, game.secretWord[0]);
  Delay(kLetterMs);
  for (int i = 1; i < 5; ++i) {
    // The given letter has no entry in marks, so guess[1] goes with marks[0].
    switch (game.marks[i - 1]) {
      case Exact:
        DrawExactMark(BoardCellX(i), cellY);
        break;
      case Misplaced:
        DrawMisplacedMark(BoardCellX(i), cellY);
        break;
      default:
        break;
    }
    SetColor(15);
    DrawLetter(BoardLetterX(i), game.rowY, game.guess[i]);
    Delay(kLetterMs);
  }
  game.rowY = static_cast<int16_t>(game.rowY + kCell);
  DrawEntryStrip(kStripLeft, kStripTop);
  ShowMouseCursor();
}

// The marks go to the fixed last row but the letters to rowY, so the caller sets rowY to kLastRowY
// first.
void RevealWord() {
  const platform::UntoldDrawing described;
  DescribeRevealedWord();
  HideMouseCursor();
  for (int i = 0; i < 5; ++i) {
    DrawExactMark(BoardCellX(i), kLastRowTop);
    SetLetterStyle();
    DrawLetter(BoardLetterX(i), game.rowY, game.secretWord[i]);
    Delay(i < 4 ? kLetterMs : 3000);
  }
  ShowMouseCursor();
}
