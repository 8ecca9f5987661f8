#pragma once
// One whole program run on the headless backend.
#include <functional>
#include <string>

#include "platform/headless/headless_device.h"

struct RunResult {
  int exitCode = -1;
  std::string errorOutput;  // what the run wrote to standard error
};

// Runs `body` as a program on `device` (Randomize gets `seed`), with standard error captured.
RunResult RunHeadless(platform::HeadlessDevice& device, const std::function<void()>& body, uint64_t seed = 1);
