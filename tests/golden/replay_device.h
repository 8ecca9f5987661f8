#pragma once
// The headless backend of a replayed run. It notes a checksum of the screen at every
// moment keys of the trace arrive, so a replay can be compared screen by screen with
// another and with the stored checksums. With a
// player it records a trace instead: whenever the program waits for input with no
// key waiting, the player may type, and what it types is kept with the time. The
// replay then gives the keys to the same readers: they come at the first service
// call at their time, and no key is read at that time before the recorded wait.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "key_trace.h"
#include "platform/headless/headless_device.h"
#include "run_limits.h"

class ReplayDevice : public platform::HeadlessDevice {
 public:
  using Player = std::function<std::string()>;  // the keys to type now, "" for none

  explicit ReplayDevice(const KeyTrace& trace);  // replays the trace
  explicit ReplayDevice(Player player);          // records a trace

  // Replaying: one checksum of the whole display per moment of the trace.
  const std::vector<uint64_t>& ScreensSeen() const { return screens_; }
  const KeyTrace& Recorded() const { return recorded_; }

  void Poll(int maxWaitMs) override;
  void SleepUntil(int64_t deadlineMs) override;

 private:
  // Notes the screen for each trace moment up to `ms` not noted yet.
  void NoteScreensUpTo(int64_t ms);

  std::vector<int64_t> keyTimes_;
  size_t nextKeyTime_ = 0;
  Player player_;
  RunLimits limits_;
  KeyTrace recorded_;
  std::vector<uint64_t> screens_;
};

// The framebuffer, the text screen and which of them is shown, as one number
// (FNV-1a, the same on every machine, so it can be stored).
uint64_t ScreenChecksum(bool inGraphics);
