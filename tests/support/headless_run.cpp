/*
 * Seeds the device, runs the body through RunProgram and returns its exit code with the captured
 * standard error; an exception from the run goes on to the caller.
 */
#include "headless_run.h"

#include <gtest/gtest.h>

#include "platform/program.h"

RunResult RunHeadless(platform::HeadlessDevice& device, const std::function<void()>& body, uint64_t seed) {
  RunResult result;
  device.SetSeed(seed);
  testing::internal::CaptureStderr();
  try {
    result.exitCode = RunProgram(device, body);
  } catch (...) {
    testing::internal::GetCapturedStderr();  // a failed run must not keep standard error captured
    throw;
  }
  result.errorOutput = testing::internal::GetCapturedStderr();
  return result;
}
