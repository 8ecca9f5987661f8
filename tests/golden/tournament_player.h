#pragma once
// The player whose keys make the replay's trace: at the keyboard from the title to
// the end, for both players of one two-player tournament. Enter skips the title,
// "a" starts, two names, then at each guess the word's letters 2 to 5 (right, or
// each letter one further in the alphabet for a planned wrong guess) with Enter, a
// space for each draw, a space for the tie screen and the result, and ESC in the
// main menu at last.
#include <string>

class TournamentPlayer {
 public:
  std::string KeysNow();  // for ReplayDevice: what to type at this wait

 private:
  std::string Guess() const;
  bool titleSkipped_ = false;
  int namesTyped_ = 0;
};
