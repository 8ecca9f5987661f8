#pragma once
// A player at the keyboard who reads the game as it goes: types the names, makes
// the planned number of wrong guesses and then the right one, gives the draw
// command, answers the quit question and the end screens. Keys are typed only
// when the game polls for input with none waiting.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game_run.h"

struct BotPlan {
  std::vector<std::string> names = {"Ala", "Ola"};  // one per name prompt
  // Wrong guesses before the right one, per word number: 0 to 4 by the first
  // player, 5 hands the last guess to the opponent, 6 and more: nobody finds it.
  std::function<int(int wordNumber)> wrongGuesses = [](int) { return 0; };
  int quitAtWord = 0;     // ESC at the first guess of this word (0: never)
  char quitAnswer = 'n';  // typed at the quit question
  bool fromMainMenu = false;  // start with "a" in the main menu and leave it with ESC
};

// What the bot saw of the game, step by step.
struct Observed {
  std::vector<std::string> faults;          // broken money, bonus and red-ball rules
  std::map<int, int> firstPlayerOfWord;     // word number -> currentPlayer at its first poll
  int quitPlayer = 0;                       // currentPlayer when ESC was typed
  int lastWord = 0;
};

class PlayerBot {
 public:
  PlayerBot(WatchedDevice& device, BotPlan plan);
  const Observed& Seen() const { return seen_; }

 private:
  void OnInputPoll();
  void OnStep();
  void Type(const std::string& keys);

  BotPlan plan_;
  Observed seen_;
  size_t namesTyped_ = 0;
  bool quitDone_ = false;
  bool counting_ = false;
  int16_t last_[7] = {};  // money1, money2, bonus1, bonus2, redBalls1, redBalls2, wordNumber
};
