#pragma once
// A player at the keyboard who reads the game as it goes: Enter skips the title,
// "a" starts from the main menu, the names at their prompts, then at each guess
// the word's letters 2 to 5 with Enter (right, or each one further in the alphabet
// for a planned wrong guess), a space for each draw, a space for the tie screen and
// the result, ESC in the main menu at last. The planned quit is ESC and the answer
// at the first guess of its word.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct PlayerPlan {
  std::vector<std::string> names = {"Ala", "Ola"};  // one per name prompt
  // Wrong guesses before the right one, per word number: 0 to 4 by the first
  // player, 5 hands the last guess to the opponent, 6 and more: nobody finds it.
  std::function<int(int wordNumber)> wrongGuesses = [](int) { return 0; };
  int quitAtWord = 0;         // ESC at the first guess of this word (0: never)
  char quitAnswer = 'n';      // typed at the quit question
  bool fromMainMenu = false;  // start with "a" in the main menu and leave it with ESC
};

// The keys of the guess now due: letters 2 to 5 of the word with Enter, right, or each
// one further in the alphabet while fewer than `wrongGuesses` rows are done.
std::string GuessKeys(int wrongGuesses);
// Wrong guesses for a tournament of every outcome: word 4 found at the third guess,
// word 9 at the opponent's last chance (5), word 14 by nobody (6), the rest at once.
int MixedWrongGuesses(int wordNumber);

class TournamentPlayer {
 public:
  explicit TournamentPlayer(PlayerPlan plan = {});
  // What to type now that the game waits for input with no key waiting; "" for nothing.
  std::string KeysNow();

 private:
  PlayerPlan plan_;
  size_t namesTyped_ = 0;
  bool quitDone_ = false;
};
