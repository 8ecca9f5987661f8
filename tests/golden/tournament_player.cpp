#include "tournament_player.h"

#include "game_state.h"
#include "platform/graphics.h"
#include "platform/raster.h"

namespace {

const char* const kNames[] = {"Ala", "Ola"};

// Wrong guesses before the right one: 5 hands the word to the opponent's last
// chance, 6 leaves it unfound; every other word is found at once.
int WrongGuesses(int wordNumber) {
  switch (wordNumber) {
    case 4: return 2;
    case 9: return 5;
    case 14: return 6;
    default: return 0;
  }
}

// The magenta band left of the word board.
bool GameScreenShown() { return platform::GetPixel(17, 100) == 5; }

// Red message text on the message bar: "Losuj liczbe nr. ..." waits for its space.
bool DrawAsked() {
  for (int y = 266; y < 276; ++y)
    for (int x = 20; x < 420; ++x)
      if (platform::GetPixel(x, y) == 4) return true;
  return false;
}

// The yellow "V y x" at the top: only the main menu draws it.
bool MainMenuShown() {
  for (int x = 200; x < 400; ++x)
    if (platform::GetPixel(x, 40) == 14) return true;
  return false;
}

char Shifted(char letter) { return static_cast<char>('A' + (letter - 'A' + 1) % 26); }

}  // namespace

std::string TournamentPlayer::Guess() const {
  const int row = game.lastChance ? 5 : (game.rowY - 28) / 30;
  const bool wrong = row < WrongGuesses(game.wordNumber);
  std::string keys;
  for (int i = 1; i < 5; ++i) keys += wrong ? Shifted(game.secretWord[i]) : game.secretWord[i];
  return keys + "\r";
}

std::string TournamentPlayer::KeysNow() {
  if (!platform::GraphicsActive()) return namesTyped_ < 2 ? std::string(kNames[namesTyped_++]) + "\r" : "";
  if (!titleSkipped_) {
    titleSkipped_ = true;
    return "\r";
  }
  if (GameScreenShown()) return DrawAsked() ? " " : Guess();
  if (MainMenuShown()) return namesTyped_ == 0 ? "a" : "\x1b";
  return " ";
}
