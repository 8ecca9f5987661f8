/*
 * Counts the waits and polls of a run and throws once either limit is exceeded.
 */
#include "run_limits.h"

#include <string>

void RunLimits::Step(int64_t nowMs) {
  if (++steps_ > kMostSteps || nowMs > kMostVirtualMs)
    throw RunLimitReached("the scripted player still drives the run after " + std::to_string(steps_) +
                          " waits and polls, at " + std::to_string(nowMs) + " virtual ms");
}
