#pragma once
// How far a scripted player may drive a run. A player that cannot read the game
// (a broken font, a screen it does not know) would type forever: past either
// limit the run ends with RunLimitReached instead of hanging until CTest kills it.
#include <cstdint>
#include <stdexcept>

struct RunLimitReached : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class RunLimits {
 public:
  // Far above a whole tournament from the title to the result (about ten times over).
  static constexpr long kMostSteps = 100'000;
  static constexpr int64_t kMostVirtualMs = 2 * 3600 * 1000;

  // One wait or poll of the run, at virtual time `nowMs`.
  void Step(int64_t nowMs);
  long Steps() const { return steps_; }

 private:
  long steps_ = 0;
};
