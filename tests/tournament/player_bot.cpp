#include "player_bot.h"

#include "game_state.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/raster.h"

namespace {
// The main menu's title "V y x": yellow near the top of a screen other than the game's.
bool MainMenuShown() {
  for (int y = 10; y < 90; y += 2)
    for (int x = 200; x < 440; ++x)
      if (platform::GetPixel(x, y) == 14) return true;
  return false;
}

// The game screen: the magenta band left of the word board.
bool GameScreenShown() { return platform::GetPixel(17, 100) == 5; }

char Shifted(char letter) { return static_cast<char>('A' + (letter - 'A' + 1) % 26); }
}  // namespace

PlayerBot::PlayerBot(WatchedDevice& device, BotPlan plan) : plan_(std::move(plan)) {
  device.onInputPoll = [this] { OnInputPoll(); };
  device.onStep = [this] { OnStep(); };
}

void PlayerBot::Type(const std::string& keys) {
  for (char key : keys) platform::PushKey(static_cast<uint8_t>(key));
}

void PlayerBot::OnInputPoll() {
  if (!platform::GraphicsActive()) {
    if (namesTyped_ < plan_.names.size()) Type(plan_.names[namesTyped_++] + "\r");
    return;
  }
  if (!GameScreenShown()) {
    if (MainMenuShown()) {
      if (plan_.fromMainMenu) Type(namesTyped_ > 0 ? "\x1b" : "a");
    } else if (namesTyped_ == 0) {
      Type("\r");  // Enter skips the title sequence
    } else {
      Type(" ");  // the tie screen or the result
    }
    return;
  }
  if (!seen_.firstPlayerOfWord.contains(game.wordNumber))
    seen_.firstPlayerOfWord[game.wordNumber] = game.currentPlayer;
  if (game.wordNumber == plan_.quitAtWord && !quitDone_) {
    quitDone_ = true;
    seen_.quitPlayer = game.currentPlayer;
    Type(std::string("\x1b") + plan_.quitAnswer);
    return;
  }
  // A guess, then a space: ignored while letters are entered, the draw command after.
  const int guessIndex = game.lastChance ? 5 : (game.rowY - 28) / 30;
  const bool wrong = guessIndex < plan_.wrongGuesses(game.wordNumber);
  std::string keys;
  for (int i = 1; i < 5; ++i) keys += wrong ? Shifted(game.secretWord[i]) : game.secretWord[i];
  Type(keys + "\r ");
}

// Money grows only by a full line's payment (the bonus with its 1000 moves into it);
// the bonus grows by 100 or 1000; red balls only drop, one at a time, never below 0.
void PlayerBot::OnStep() {
  const int16_t now[7] = {game.money1, game.money2, game.bonus1,   game.bonus2,
                          game.redBalls1, game.redBalls2, game.wordNumber};
  if (!counting_) {
    counting_ = game.wordNumber == 1 && game.redBalls1 == 3 && game.redBalls2 == 3;
    if (!counting_) return;
  } else {
    int playersChanged = 0;
    for (int p = 0; p < 2; ++p) {
      const int money = now[p] - last_[p], bonus = now[2 + p] - last_[2 + p],
                red = now[4 + p] - last_[4 + p];
      const std::string who = "player " + std::to_string(p + 1) + " in word " + std::to_string(now[6]);
      if (money != 0 && !(last_[2 + p] >= 1000 && money == last_[2 + p] && now[2 + p] == 0))
        seen_.faults.push_back(who + ": money moved by " + std::to_string(money));
      if (money == 0 && bonus != 0 && bonus != 100 && bonus != 1000)
        seen_.faults.push_back(who + ": bonus moved by " + std::to_string(bonus));
      if (red != 0 && red != -1) seen_.faults.push_back(who + ": red balls moved by " + std::to_string(red));
      if (now[4 + p] < 0) seen_.faults.push_back(who + ": red balls below 0");
      playersChanged += money != 0 || bonus != 0 || red != 0;
    }
    if (playersChanged > 1) seen_.faults.push_back("both players' counters changed at once");
  }
  std::copy(std::begin(now), std::end(now), std::begin(last_));
  seen_.lastWord = std::max(seen_.lastWord, static_cast<int>(game.wordNumber));
}
