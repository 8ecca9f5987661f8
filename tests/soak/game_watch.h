#pragma once
// A headless device that looks at the game's state at every poll and wait and
// records every broken invariant.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "game_state.h"
#include "platform/headless/headless_device.h"

class GameWatch : public platform::HeadlessDevice {
 public:
  using HeadlessDevice::HeadlessDevice;

  void Poll(int maxWaitMs) override;
  void SleepUntil(int64_t deadlineMs) override;
  void LeaveGraphics() override;  // a tournament starts with its names in text mode

  const std::vector<std::string>& Failures() const { return failures_; }
  long Words() const { return words_; }
  long Tournaments() const { return started_; }
  long TournamentsToWord20() const { return finished_; }

  // A run must end within these, or it counts as hanging.
  void SetBudget(int64_t virtualMs, long polls) {
    budgetMs_ = virtualMs;
    budgetPolls_ = polls;
  }

 private:
  void Check();
  void Fail(const std::string& what);
  void CheckPlayer(int player, const GameState& before);
  void CheckScoreList(const GameState& before);

  GameState last_{};
  bool seen_ = false;
  bool textMode_ = false;
  bool dealing_ = false;
  int secretChanges_ = 0;
  long started_ = 0;
  long words_ = 0;
  long finished_ = 0;
  int64_t budgetMs_ = INT64_MAX;
  long budgetPolls_ = LONG_MAX;
  std::vector<std::string> failures_;
};
