#include "platform/timing.h"

#include <cstdint>
#include <limits>

#include "platform/device.h"
#include "platform/poll_device.h"

namespace platform {
namespace {
constexpr int64_t kNoSchedule = std::numeric_limits<int64_t>::min();
int64_t lastDeadline = kNoSchedule;
}  // namespace

void RestartSchedule() { lastDeadline = kNoSchedule; }

}  // namespace platform

void Delay(int ms) {
  auto& device = platform::CurrentDevice();
  const int64_t now = device.NowMs();
  // Keep the pace of consecutive delays; a schedule far behind (the program
  // waited or polled for a while since) starts again from now.
  constexpr int64_t kBehindLimitMs = 50;
  int64_t start = platform::lastDeadline;
  if (start == platform::kNoSchedule || now - start > kBehindLimitMs || start > now + 60'000) start = now;
  const int64_t deadline = start + (ms > 0 ? ms : 0);
  platform::lastDeadline = deadline;
  platform::BeforeShowing();
  device.SleepUntil(deadline);
  platform::PollDevice(0);
}
