#include "player_bot.h"

#include "game_state.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "screen_probes.h"

PlayerBot::PlayerBot(WatchedDevice& device, PlayerPlan plan) : player_(std::move(plan)) {
  device.onInputPoll = [this] { OnInputPoll(); };
  device.onStep = [this] { OnStep(); };
}

void PlayerBot::OnInputPoll() {
  const bool playing = platform::GraphicsActive() && GameScreenShown();
  if (playing && !seen_.firstPlayerOfWord.contains(game.wordNumber))
    seen_.firstPlayerOfWord[game.wordNumber] = game.currentPlayer;
  if (unsent_.empty()) {
    unsent_ = player_.KeysNow();
    if (playing && unsent_.starts_with('\x1b')) seen_.quitPlayer = game.currentPlayer;  // the planned quit
  }
  // What the type-ahead buffer cannot take yet is typed once the game has read some.
  size_t sent = 0;
  while (sent < unsent_.size() && platform::PushKey(static_cast<uint8_t>(unsent_[sent]))) ++sent;
  unsent_.erase(0, sent);
}

// Money grows only by a full line's payment (the bonus with its 1000 moves into it);
// the bonus grows by 100 or 1000; red balls only drop, one at a time, never below 0.
void PlayerBot::OnStep() {
  const int16_t now[7] = {game.money1,    game.money2,    game.bonus1,    game.bonus2,
                          game.redBalls1, game.redBalls2, game.wordNumber};
  if (!counting_) {
    counting_ = game.wordNumber == 1 && game.redBalls1 == 3 && game.redBalls2 == 3;
    if (!counting_) return;
  } else {
    int playersChanged = 0;
    for (int p = 0; p < 2; ++p) {
      const int money = now[p] - last_[p], bonus = now[2 + p] - last_[2 + p], red = now[4 + p] - last_[4 + p];
      const std::string who = "player " + std::to_string(p + 1) + " in word " + std::to_string(now[6]);
      if (money != 0 && !(last_[2 + p] >= 1000 && money == last_[2 + p] && now[2 + p] == 0))
        seen_.faults.push_back(who + ": money moved by " + std::to_string(money));
      if (money == 0 && bonus != 0 && bonus != 100 && bonus != 1000)
        seen_.faults.push_back(who + ": bonus moved by " + std::to_string(bonus));
      if (red != 0 && red != -1) seen_.faults.push_back(who + ": red balls moved by " + std::to_string(red));
      if (now[4 + p] < 0) seen_.faults.push_back(who + ": red balls below 0");
      playersChanged += money != 0 || bonus != 0 || red != 0;
    }
    if (playersChanged > 1) seen_.faults.emplace_back("both players' counters changed at once");
  }
  std::copy(std::begin(now), std::end(now), std::begin(last_));
  seen_.lastWord = std::max(seen_.lastWord, static_cast<int>(game.wordNumber));
}
