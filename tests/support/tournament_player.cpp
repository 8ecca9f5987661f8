/*
 * Picks the next keys from the screen shown and the shared game state. KeysNow tests for a draw
 * before the planned quit and the guess, since all three happen on the game screen.
 */
#include "tournament_player.h"

#include "game_state.h"
#include "platform/graphics.h"
#include "screen_probes.h"

namespace {
// Wraps at the end of the alphabet: 'Z' gives (25 + 1) % 26 = 0, so 'A'.
char Shifted(char letter) { return static_cast<char>('A' + (letter - 'A' + 1) % 26); }
}  // namespace

TournamentPlayer::TournamentPlayer(PlayerPlan plan) : plan_(std::move(plan)) {}

std::string GuessKeys(int wrongGuesses) {
  // Rows count from 0: rowY 28 gives 0, 88 gives 2. The last chance is row 5, so 5 wrong guesses
  // still solve it and 6 do not.
  const int row = game.lastChance ? 5 : (game.rowY - 28) / 30;
  const bool wrong = row < wrongGuesses;
  std::string keys;
  for (int i = 1; i < 5; ++i) keys += wrong ? Shifted(game.secretWord[i]) : game.secretWord[i];
  return keys + "\r";
}

int MixedWrongGuesses(int wordNumber) {
  switch (wordNumber) {
    case 4:
      return 2;
    case 9:
      return 5;
    case 14:
      return 6;
    default:
      return 0;
  }
}

std::string TournamentPlayer::KeysNow() {
  if (!platform::GraphicsActive())
    return namesTyped_ < plan_.names.size() ? plan_.names[namesTyped_++] + "\r" : "";
  if (GameScreenShown()) {
    if (DrawAsked()) return " ";
    if (game.wordNumber == plan_.quitAtWord && !quitDone_) {
      quitDone_ = true;
      return std::string("\x1b") + plan_.quitAnswer;
    }
    return GuessKeys(plan_.wrongGuesses(game.wordNumber));
  }
  if (MainMenuShown()) return plan_.fromMainMenu ? (namesTyped_ > 0 ? "\x1b" : "a") : "";
  return namesTyped_ == 0 ? "\r" : " ";  // the title before the names; the tie screen or the result after
}
