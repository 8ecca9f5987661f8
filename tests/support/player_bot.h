#pragma once
// The tournament player at a watched run: types what TournamentPlayer would when the
// game polls for input with none waiting, and notes what it sees of the game.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game_run.h"
#include "tournament_player.h"

// What the bot saw of the game, step by step.
struct Observed {
  std::vector<std::string> faults;       // broken money, bonus and red-ball rules
  std::map<int, int> firstPlayerOfWord;  // word number -> currentPlayer at its first poll
  int quitPlayer = 0;                    // currentPlayer when ESC was typed
  int lastWord = 0;
};

class PlayerBot {
 public:
  PlayerBot(WatchedDevice& device, PlayerPlan plan);
  const Observed& Seen() const { return seen_; }

 private:
  void OnInputPoll();
  void OnStep();

  TournamentPlayer player_;
  Observed seen_;
  std::string unsent_;  // keys planned but not yet typed
  bool counting_ = false;
  int16_t last_[7] = {};  // money1, money2, bonus1, bonus2, redBalls1, redBalls2, wordNumber
};
