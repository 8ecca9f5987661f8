/*
 * Plays a script of timed input against a simulated clock. The Script methods stamp events with a
 * running time; the device keeps the undelivered ones sorted from next_ on, and Deliver passes
 * those that are due to the keyboard, the pointer and the close and break requests. Poll and
 * SleepUntil move the clock forward and then deliver, so a run does not depend on real time.
 */
#include "headless_device.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/keyboard.h"

namespace platform {

// ---- Script ----------------------------------------------------------------

Script& Script::At(int64_t ms) {
  now_ = ms;
  return *this;
}

Script& Script::After(int64_t ms) {
  now_ += ms;
  return *this;
}

Script& Script::Add(Event::Kind kind, int a, int b) {
  events_.push_back(Event{kind, now_, a, b});
  return *this;
}

Script& Script::Key(unsigned char code) { return Add(Event::Key, code); }

Script& Script::Keys(std::string_view codes) {
  for (char ch : codes) Add(Event::TypedAheadKey, static_cast<unsigned char>(ch));
  return *this;
}

Script& Script::Extended(uint8_t scan) { return Add(Event::ExtendedKey, scan); }

Script& Script::Flood(std::string_view codes, int count, int64_t overMs) {
  const int64_t start = now_;
  for (int i = 0; i < count && !codes.empty(); ++i) {
    // Spreads the keys evenly: 4 keys over 100 ms fall at 0, 25, 50 and 75 ms from the start, and
    // the script's time then stands at 100.
    now_ = start + overMs * i / count;
    Key(static_cast<unsigned char>(codes[static_cast<size_t>(i) % codes.size()]));
  }
  now_ = start + overMs;
  return *this;
}
Script& Script::Move(int x, int y) { return Add(Event::Move, x, y); }
Script& Script::Press(unsigned buttons) { return Add(Event::Press, static_cast<int>(buttons)); }
Script& Script::Release() { return Add(Event::Release); }

Script& Script::Click(int x, int y, int64_t holdMs) {
  Move(x, y);
  Press();
  After(holdMs);
  return Release();
}

Script& Script::Close() { return Add(Event::Close); }
Script& Script::Break() { return Add(Event::Break); }

// ---- HeadlessDevice -----------------------------------------------------------

HeadlessDevice::HeadlessDevice(const Script& script) { AddEvents(script); }

void HeadlessDevice::AddEvents(const Script& script) {
  events_.insert(events_.end(), script.Events().begin(), script.Events().end());
  // Sorting starts at next_, so delivered events keep their places; a stable sort leaves events of
  // the same millisecond in the order they were added.
  std::stable_sort(events_.begin() + static_cast<long>(next_), events_.end(),
                   [](const Script::Event& a, const Script::Event& b) { return a.atMs < b.atMs; });
}

bool HeadlessDevice::Deliver(int64_t upTo) {
  bool delivered = false;
  waitingForRoom_ = false;
  while (next_ < events_.size() && events_[next_].atMs <= upTo) {
    const auto& event = events_[next_];
    const auto code = static_cast<uint8_t>(event.a);
    switch (event.kind) {
      case Script::Event::Key:
        PushKey(code);
        break;
      case Script::Event::TypedAheadKey:
        // A key that is not accepted stays at next_ and is offered again by the next Deliver,
        // holding back all events behind it. A plain Key is dropped instead.
        waitingForRoom_ = !PushKey(code);
        break;
      case Script::Event::ExtendedKey:
        PushExtendedKey(code);
        break;
      case Script::Event::Move:
        pointer_.x = event.a;
        pointer_.y = event.b;
        break;
      case Script::Event::Press:
        pointer_.buttons |= static_cast<unsigned>(event.a);
        break;
      case Script::Event::Release:
        pointer_.buttons = 0;
        break;
      case Script::Event::Close:
        RequestClose();
        break;
      case Script::Event::Break:
        RequestBreak();
        break;
    }
    if (waitingForRoom_) break;
    ++next_;
    delivered = true;
  }
  if (delivered) idleMs_ = 0;
  return delivered;
}

void HeadlessDevice::Poll(int maxWaitMs) {
  ++polls_;
  if (Deliver(now_) || maxWaitMs <= 0) return;
  // An empty poll waits as a real one would, but never past the next event.
  int64_t until = now_ + maxWaitMs;
  // With the clock at 100, a wait of 50 and an event at 120, the clock stops at 120. While a key
  // waits for room its time has already come, so this limit is left out; with it the clock would
  // stand still and the idle budget would never run out.
  if (next_ < events_.size() && !waitingForRoom_) until = std::min(until, std::max(now_, events_[next_].atMs));
  idleMs_ += until - now_;
  now_ = until;
  Deliver(now_);
  // Idle time adds up over polls that deliver nothing and starts again at zero after a delivery.
  // Events still to come prevent the throw, however long the wait.
  if ((next_ >= events_.size() || waitingForRoom_) && idleMs_ > idleBudgetMs_)
    throw ScriptExhausted("the program still waits for input after the script ended (at " + std::to_string(now_) +
                          " ms)");
}

void HeadlessDevice::SleepUntil(int64_t deadlineMs) {
  // A deadline already past leaves the clock alone, but events that are due are still delivered.
  if (deadlineMs > now_) now_ = deadlineMs;
  Deliver(now_);
}

bool HeadlessDevice::EnterGraphics() {
  if (!graphicsAvailable_) return false;
  inGraphics_ = true;
  return true;
}

void HeadlessDevice::LeaveGraphics() { inGraphics_ = false; }

void HeadlessDevice::MovePointer(int x, int y) {
  pointer_.x = x;
  pointer_.y = y;
}

std::string HeadlessDevice::TextRow(int row) const {
  // Rows and columns count from 1, the cell arrays from 0.
  std::string text;
  for (const auto& cell : Text().cells[row - 1]) text.push_back(static_cast<char>(cell.ch));
  return text;
}

uint8_t HeadlessDevice::TextAttr(int column, int row) const { return Text().cells[row - 1][column - 1].attr; }

}  // namespace platform
