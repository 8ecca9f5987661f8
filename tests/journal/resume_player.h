#pragma once
// A player who reads only the screen and the game's state, never what happened
// before: a run resumed from a journal is played on exactly as the same run would
// have been without the break. It answers T to the question to resume, starts one
// tournament from the main menu and leaves after it. With the mouse in play it clicks
// a guess's letters on the letter panel and "Gotowe", reading from the entry strip
// how many are in.
#include <cstdint>
#include <string>

#include "game_run.h"

class ResumePlayer {
 public:
  ResumePlayer(WatchedDevice& device, int16_t controlMode, char resumeAnswer = 't');
  // Steps of this run (the device's waits and polls), and the one at which the
  // tournament's first key was typed (0 before).
  long Steps() const { return steps_; }
  long TournamentStart() const { return tournamentStart_; }
  bool AskedToResume() const { return asked_; }
  // A click is under way: pressed, or let go so lately that the game may not have
  // polled the mouse since (its guesses poll it every 200 ms).
  bool Clicking() const { return device_.NowMs() <= releaseAt_ + 250; }
  // Called when the game waits for input, before the player answers; the steps so far.
  std::function<void(long step)> onInputPoll;

 private:
  std::string KeysNow();
  void ClickNow();

  WatchedDevice& device_;
  bool mouse_;
  char resumeAnswer_;
  long steps_ = 0;
  long tournamentStart_ = 0;
  bool asked_ = false;
  std::string unsent_;
  int64_t releaseAt_ = -1000;  // no click yet
};

// The fields that sum a tournament up, for comparing two runs of it.
std::string TournamentSummary();
