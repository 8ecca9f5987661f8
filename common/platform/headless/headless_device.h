#pragma once
// The test backend: virtual clock, a script of timed input, screens kept in memory.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device.h"

namespace platform {

// A run that still waits for input after its script has ended.
struct ScriptExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Timed input. Each call adds events at the script's current time; After moves it on.
// A key that finds the type-ahead buffer full is lost, as a real one is; only keys
// typed ahead with Keys wait for room (and later events with them).
class Script {
 public:
  struct Event {
    enum Kind { Key, TypedAheadKey, ExtendedKey, Move, Press, Release, Close, Break } kind;
    int64_t atMs;
    int a = 0, b = 0;
  };

  Script& At(int64_t ms);     // absolute virtual time
  Script& After(int64_t ms);  // relative to the last event
  Script& Key(unsigned char code);
  Script& Keys(std::string_view codes);  // all at the same moment, as if typed ahead
  Script& Extended(uint8_t scan);
  // `count` keys cycling through `codes`, spread evenly over `overMs` (a held key's
  // auto-repeat, a cat on the keyboard).
  Script& Flood(std::string_view codes, int count, int64_t overMs);
  Script& Move(int x, int y);
  Script& Press(unsigned buttons = 1);
  Script& Release();
  // Move, press, hold for `holdMs`, release.
  Script& Click(int x, int y, int64_t holdMs = 50);
  Script& Close();
  Script& Break();

  const std::vector<Event>& Events() const { return events_; }

 private:
  Script& Add(Event::Kind kind, int a = 0, int b = 0);
  int64_t now_ = 0;
  std::vector<Event> events_;
};

class HeadlessDevice : public Device {
 public:
  explicit HeadlessDevice(const Script& script = {});

  // Test knobs.
  void SetPointerPresent(bool present) { pointerPresent_ = present; }
  void SetGraphicsAvailable(bool available) { graphicsAvailable_ = available; }
  // A run that waits for input this long (virtual ms) after the last event fails.
  void SetIdleBudgetMs(int64_t ms) { idleBudgetMs_ = ms; }
  void AddEvents(const Script& script);
  void SetSeed(uint64_t seed) { seed_ = seed; }

  bool PointerVisible() const { return pointerVisible_; }
  bool InGraphics() const { return inGraphics_; }
  long Polls() const { return polls_; }
  // Text screen rows as plain characters (code page 437 bytes), trailing blanks kept.
  std::string TextRow(int row) const;           // 1-based
  uint8_t TextAttr(int column, int row) const;  // 1-based
  // What the run told a listener, in order.
  struct Told {
    std::string text;
    bool assertive = false;
  };
  const std::vector<Told>& Narrated() const { return narrated_; }
  const std::string& Recapped() const { return recap_; }  // the last recap handed

  // Device
  int64_t NowMs() override { return now_; }
  uint64_t ClockSeed() override { return seed_; }
  void Poll(int maxWaitMs) override;
  void SleepUntil(int64_t deadlineMs) override;
  bool EnterGraphics() override;
  void LeaveGraphics() override;
  bool PointerPresent() override { return pointerPresent_; }
  void SetPointerVisible(bool visible) override { pointerVisible_ = visible; }
  void MovePointer(int x, int y) override;
  PointerState Pointer() override { return pointer_; }
  void Shutdown() override {}
  void Narrate(std::string_view text, bool assertive) override {
    narrated_.push_back({std::string(text), assertive});
  }
  void Recap(std::string_view text) override { recap_ = text; }

 private:
  bool Deliver(int64_t upTo);  // true when an event came
  std::vector<Script::Event> events_;
  size_t next_ = 0;
  bool waitingForRoom_ = false;  // events_[next_] is a key the full buffer cannot take yet
  int64_t now_ = 0;
  int64_t idleBudgetMs_ = 600'000;
  int64_t idleMs_ = 0;  // waited in empty polls since the last event
  long polls_ = 0;
  bool pointerPresent_ = true;
  bool graphicsAvailable_ = true;
  bool pointerVisible_ = false;
  bool inGraphics_ = false;
  PointerState pointer_;
  uint64_t seed_ = 1;
  std::vector<Told> narrated_;
  std::string recap_;
};

}  // namespace platform
