#include "platform/keyboard.h"

#include <deque>

#include "platform/cp437.h"
#include "platform/poll_device.h"
#include "platform/timing.h"
#include "platform/utf8.h"

namespace platform {
namespace {

// One typed key: its character code, or 0 and the scan code of a key without one.
struct TypedKey {
  uint8_t code;
  uint8_t scan;
};
std::deque<TypedKey> keys;
// A pasted line beyond the type-ahead's room, moved in as the program reads keys;
// meanwhile the buffer counts as full, so no typed key overtakes the paste.
std::deque<uint8_t> pasted;
constexpr size_t kPastedKeys = 255;  // longer than any line the programs read

void MovePastedIn() {
  for (; !pasted.empty() && keys.size() < kTypeAheadKeys; pasted.pop_front()) keys.push_back({pasted.front(), 0});
}

// The scan code of an extended key whose 0 has been read.
int pendingScan = -1;

void (*recorder)(const KeyInput&) = nullptr;

void Record(const KeyInput& input) {
  if (recorder) recorder(input);
}

}  // namespace

bool TypeAheadFull() { return keys.size() >= kTypeAheadKeys || !pasted.empty(); }

bool PushKey(uint8_t code) {
  if (TypeAheadFull()) return false;
  keys.push_back({code, 0});
  Record({KeyInput::Key, code, {}});
  return true;
}

bool PushExtendedKey(uint8_t scan) {
  if (TypeAheadFull()) return false;
  keys.push_back({0, scan});
  Record({KeyInput::Extended, scan, {}});
  return true;
}

void PushPaste(std::string_view utf8) {
  for (size_t pos = 0; pos < utf8.size();) {
    const char32_t ch = DecodeUtf8(utf8, pos);
    if (ch == U'\r' || ch == U'\n') break;
    const int code = UnicodeToCp437(ch);
    if (code > 0 && pasted.size() < kPastedKeys) pasted.push_back(static_cast<uint8_t>(code));
  }
  MovePastedIn();
  Record({KeyInput::Paste, 0, std::string(utf8)});
}

void SetKeyRecorder(void (*keyRecorder)(const KeyInput&)) { recorder = keyRecorder; }

void DeliverKeyInput(const KeyInput& input) {
  switch (input.kind) {
    case KeyInput::Key:
      PushKey(input.code);
      return;
    case KeyInput::Extended:
      PushExtendedKey(input.code);
      return;
    case KeyInput::Paste:
      PushPaste(input.text);
      return;
  }
}

KeyQueueState SaveKeyQueue() {
  KeyQueueState state;
  for (const TypedKey& key : keys) state.codes.insert(state.codes.end(), {key.code, key.scan});
  state.pasted.assign(pasted.begin(), pasted.end());
  state.pendingScan = pendingScan;
  return state;
}

void RestoreKeyQueue(const KeyQueueState& state) {
  keys.clear();
  for (size_t i = 0; i + 1 < state.codes.size(); i += 2) keys.push_back({state.codes[i], state.codes[i + 1]});
  pasted.assign(state.pasted.begin(), state.pasted.end());
  pendingScan = state.pendingScan;
}

void ClearKeys() {
  keys.clear();
  pasted.clear();
  pendingScan = -1;
}

bool KeyWaiting() { return pendingScan >= 0 || !keys.empty(); }

uint8_t TakeKey() {
  if (pendingScan >= 0) {
    const uint8_t scan = static_cast<uint8_t>(pendingScan);
    pendingScan = -1;
    return scan;
  }
  const TypedKey key = keys.front();
  keys.pop_front();
  MovePastedIn();
  if (key.code == 0) pendingScan = key.scan;
  return key.code;
}

}  // namespace platform

bool KeyPressed() {
  platform::PollDevice(platform::KeyWaiting() ? 0 : platform::kIdlePollMs);
  return platform::KeyWaiting();
}

unsigned char ReadKey() {
  platform::PollDevice(0);
  while (!platform::KeyWaiting()) platform::PollDevice(50);
  platform::RestartSchedule();
  return platform::TakeKey();
}
