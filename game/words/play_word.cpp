/*
 * Runs one secret word from the opening message to its outcome. PlayWord loops over guesses:
 * StartTurn redraws the counters and the given letter, ComputerGuess or EnterGuess fills
 * game.guess, and MarkGuess sets game.marks before the row is shown. The same player keeps
 * guessing until rowY has passed the fifth row; GiveLastChance then hands one guess to the
 * opponent. A right guess leads through WordFound to the number draws, a wrong last chance to
 * NobodyFound.
 */
#include <string>

#include "game_state.h"
#include "mouse.h"
#include "numbers/numbers.h"
#include "platform/graphics.h"
#include "platform/narration.h"
#include "platform/timing.h"
#include "player_fields.h"
#include "screen/descriptions.h"
#include "screen/mouse_cursor.h"
#include "screen/screen.h"
#include "turn.h"
#include "words/letter_entry.h"
#include "words/word_messages.h"
#include "words/word_places.h"
#include "words/words.h"

namespace {

std::string WithName(const char* text) { return text + game.currentName.Text(); }

void StartTurn() {
  HideMouseCursor();
  ShowMoney();
  ShowRedBallCounts();
  ShowBonuses();
  const platform::UntoldDrawing describedBelow;
  ClearCounterField(120, 405);
  OutTextXY(120, 405, game.currentName);
  SetLetterStyle();
  DrawLetter(StripLetterX(0), kStripLetterY, game.secretWord[0]);
  DescribeTurn();
  // With kLastRowY 148 and kCell 30 the first row has rowY 28, so 28 gives guess 1, 88 gives 3 and
  // 148 gives 5.
  DescribeGuessStart((game.rowY - (kLastRowY - 4 * kCell)) / kCell + 1, game.lastChance == 1);
}

// Starts at index 1 because the first letter is given; it compares the letters themselves and so
// does not depend on MarkGuess.
bool GuessIsRight() {
  for (int i = 1; i < 5; ++i)
    if (game.guess[i] != game.secretWord[i]) return false;
  return true;
}

void WordFound() {
  ShowWordMessage(kMessageY, WithName("BRAWO !  Haslo odgadl "));
  Delay(2000);
  Bonus(game.currentPlayer) = static_cast<int16_t>(Bonus(game.currentPlayer) + 100);
  HideMouseCursor();
  ShowBonuses();
  ShowMouseCursor();
  ClearWordMessage();
  ShowWordMessage(kMessageY, "Teraz bedziesz losowal liczby.");
  Delay(2000);
  ClearWordMessage();
  NumberDraws();
}

// The turn goes back to the player who had the word first, and the word is shown.
void NobodyFound() {
  ShowWordMessage(kMessageY, "Niestety nikt nie odgadl");
  SwitchPlayer();
  Delay(2000);
  ClearWordMessage();
  ShowWordMessage(kLowMessageY, "Kolejka przechodzi na przeciwnika.");
  Delay(3000);
  ClearWordMessage();
  ShowWordMessage(kMessageY, "Oto prawidlowe haslo");
  HideMouseCursor();
  DrawEntryStrip(kWordBoardLeft, kLastRowTop);
  ShowMouseCursor();
  Delay(1000);
  game.rowY = kLastRowY;
  RevealWord();
}

}  // namespace

void GiveLastChance() {
  // The switch comes first, since WithName reads currentName for the message.
  SwitchPlayer();
  game.rowY = kLastRowY;
  game.lastChance = 1;
  ShowWordMessage(kMessageY, WithName("Teraz bedzie gral "));
  NoteTurnShown();
  Delay(3000);
  ClearWordMessage();
}

WordOutcome PlayWord() {
  ShowWordMessage(kMessageY, WithName("Haslo rozpoczyna "));
  DescribeWordStart();  // once: every turn of the word draws the given letter again
  Delay(2000);
  ClearWordMessage();
  if (UsesMouse(game.controlMode)) {
    MouseShow();
    MousePosition(game.mouseX, game.mouseY);
  }
  for (;;) {
    StartTurn();
    const bool computer = ComputerPlays();
    if (computer) {
      ComputerGuess();
    } else {
      ShowMouseCursor();
      if (!EnterGuess()) return WordOutcome::QuitRequested;
    }
    if (game.lastChance == 1) {
      // The last-chance guess takes the place of the fifth row.
      HideMouseCursor();
      DrawEntryStrip(kWordBoardLeft, kLastRowTop);
      ShowMouseCursor();
    }
    MarkGuess();
    DescribeGuessRow();
    ShowGuessRow();
    // Tested before lastChance, so a right last-chance guess still wins the word.
    if (GuessIsRight()) {
      WordFound();
      return WordOutcome::Found;
    }
    if (game.lastChance == 1) {
      NobodyFound();
      return WordOutcome::NotFound;
    }
    if (game.rowY > kLastRowY) GiveLastChance();
    if (computer) ShowMouseCursor();
  }
}
