#include "replay_device.h"

#include <string_view>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/raster.h"

size_t ScreenFingerprint(bool inGraphics) {
  const auto& frame = platform::Frame();
  const auto& text = platform::Text();
  const std::hash<std::string_view> hash;
  const size_t pixels = hash({reinterpret_cast<const char*>(&frame.pixels), sizeof frame.pixels});
  const size_t cells = hash({reinterpret_cast<const char*>(&text.cells), sizeof text.cells});
  return (pixels * 31 + cells) * 2 + inGraphics;
}

ReplayDevice::ReplayDevice(const KeyTrace& trace) : HeadlessDevice(TraceScript(trace)) {
  for (const auto& typed : trace) keyTimes_.push_back(typed.atMs);
}

ReplayDevice::ReplayDevice(Player player) : player_(std::move(player)) {}

void ReplayDevice::NoteScreensUpTo(int64_t ms) {
  for (; nextKeyTime_ < keyTimes_.size() && keyTimes_[nextKeyTime_] <= ms; ++nextKeyTime_)
    screens_.push_back(ScreenFingerprint(InGraphics()));
}

void ReplayDevice::Poll(int maxWaitMs) {
  if (player_) {
    if (maxWaitMs > 0 && !platform::KeyWaiting()) {
      const std::string keys = player_();
      if (!keys.empty()) {
        for (const char key : keys) platform::PushKey(static_cast<uint8_t>(key));
        recorded_.push_back({NowMs(), keys});
        maxWaitMs = 0;
      }
    }
  } else {
    // An empty poll may move the clock on as far as the next key.
    NoteScreensUpTo(NowMs() + (platform::KeyWaiting() ? 0 : maxWaitMs));
  }
  HeadlessDevice::Poll(maxWaitMs);
}

void ReplayDevice::SleepUntil(int64_t deadlineMs) {
  // Nothing is drawn during a sleep: the screen now is the one the keys meet.
  NoteScreensUpTo(deadlineMs);
  HeadlessDevice::SleepUntil(deadlineMs);
}
