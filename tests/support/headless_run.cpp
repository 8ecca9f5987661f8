#include "headless_run.h"

#include <gtest/gtest.h>

#include "platform/runtime.h"

RunResult RunHeadless(platform::HeadlessDevice& device, const std::function<void()>& body,
                      uint64_t seed) {
  RunResult result;
  testing::internal::CaptureStderr();
  device.SetSeed(seed);
  result.exitCode = RunProgram(device, body);
  result.errorOutput = testing::internal::GetCapturedStderr();
  return result;
}
