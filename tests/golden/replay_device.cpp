/*
 * Runs a program on the headless backend while it either records what a player types or notes the
 * screens that replayed keys meet. Polls and sleeps both step the run limits first and do their
 * noting or recording before the base class call, which may move the clock on.
 */
#include "replay_device.h"

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/raster.h"

uint64_t ScreenChecksum(bool inGraphics) {
  uint64_t sum = 0xCBF29CE484222325ULL;
  const auto add = [&sum](uint8_t byte) { sum = (sum ^ byte) * 0x100000001B3ULL; };
  for (const auto& row : platform::Frame().pixels)
    for (const uint8_t pixel : row) add(pixel);
  for (const auto& row : platform::Text().cells)
    for (const auto& cell : row) {
      add(cell.ch);
      add(cell.attr);
    }
  add(inGraphics ? 1 : 0);
  return sum;
}

ReplayDevice::ReplayDevice(const KeyTrace& trace) : HeadlessDevice(TraceScript(trace)) {
  for (const auto& typed : trace) keyTimes_.push_back(typed.atMs);
}

ReplayDevice::ReplayDevice(Player player) : player_(std::move(player)) {}

void ReplayDevice::NoteScreensUpTo(int64_t ms) {
  // Moments that share a time each get a checksum, so screens_ stays in step with the trace by
  // index.
  for (; nextKeyTime_ < keyTimes_.size() && keyTimes_[nextKeyTime_] <= ms; ++nextKeyTime_)
    screens_.push_back(ScreenChecksum(InGraphics()));
}

void ReplayDevice::Poll(int maxWaitMs) {
  limits_.Step(NowMs());
  if (player_) {
    // The player is asked only when the program would really wait; a poll with no wait, or with
    // keys still unread, records nothing.
    if (maxWaitMs > 0 && !platform::KeyWaiting()) {
      const std::string keys = player_();
      if (!keys.empty()) {
        for (const char key : keys) platform::PushKey(static_cast<uint8_t>(key));
        recorded_.push_back({NowMs(), keys});
        // The keys are already waiting, so this poll must not wait as well.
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
  limits_.Step(NowMs());
  // Nothing is drawn during a sleep: the screen now is the one the keys meet.
  NoteScreensUpTo(deadlineMs);
  HeadlessDevice::SleepUntil(deadlineMs);
}
