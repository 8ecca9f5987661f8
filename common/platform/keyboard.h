#pragma once
// The key queue, as DOS ReadKey delivers it: characters as their code page 437
// codes, keys without a character as 0 followed by the scan code.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Typed keys wait for the program in a buffer of this many; an extended key is one
// of them. A key typed while the buffer is full is dropped, so a held or flooded
// key never builds up more than a few seconds of backlog.
inline constexpr size_t kTypeAheadKeys = 15;

// Backends push keys here; false when the buffer was full and the key dropped.
bool PushKey(uint8_t code);          // a character key (Enter 13, Esc 27, Ctrl+letter 1..26 ...)
bool PushExtendedKey(uint8_t scan);  // 0, then the scan code at the next read
void ClearKeys();
// Pasted text (UTF-8) as typed keys, up to its first line break (CR or LF); the rest
// of the paste is dropped, so a pasted line never runs menu commands after it.
// Characters outside the code page give no key, as when typed. The line arrives
// whole (up to 255 keys) although longer than the type-ahead buffer, which counts
// as full until the program has read it.
void PushPaste(std::string_view utf8);
bool TypeAheadFull();  // the next key pushed would be lost (also while a paste is read)
bool KeyWaiting();     // without polling the device
uint8_t TakeKey();     // the next code; only when KeyWaiting()

// What the queue holds, so that a run can start again from it (the tournament's journal).
struct KeyQueueState {
  std::vector<uint8_t> codes;  // per key: the character code, then the scan code (0 for a character)
  std::vector<uint8_t> pasted;
  int pendingScan = -1;
};
KeyQueueState SaveKeyQueue();
void RestoreKeyQueue(const KeyQueueState& state);

// A key as a backend hands it in: told to the recorder, where one is set, once the
// queue has taken it (a key dropped from a full buffer is not told).
struct KeyInput {
  enum Kind : char { Key = 'K', Extended = 'X', Paste = 'P' } kind;
  uint8_t code = 0;  // Key: the character code; Extended: the scan code
  std::string text;  // Paste: the pasted UTF-8
};
void SetKeyRecorder(void (*recorder)(const KeyInput&));
// Hands in what a recorder was told, as the backend did.
void DeliverKeyInput(const KeyInput& input);

// Scan codes of the extended keys.
inline constexpr uint8_t kScanUp = 72, kScanDown = 80, kScanLeft = 75, kScanRight = 77, kScanHome = 71,
                         kScanEnd = 79, kScanPgUp = 73, kScanPgDn = 81, kScanDel = 83, kScanIns = 82, kScanF1 = 59;

}  // namespace platform

// True when a key (or the pending scan code of an extended key) is waiting. Never waits.
bool KeyPressed();
// Waits for one key, no echo.
unsigned char ReadKey();
