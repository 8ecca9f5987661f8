#pragma once
// What one key press means to the programs, as a backend's key map gives it.
#include <cstdint>

namespace platform {

struct KeyDown {
  enum Kind {
    None,              // nothing to deliver (a modifier, a dead key, a key typing no character)
    Key,               // a character code (Enter 13, Esc 27, Ctrl+letter 1..26 ...)
    Extended,          // 0, then the scan code
    Break,             // Ctrl+C, Ctrl+Break
    ToggleFullscreen,  // Alt+Enter
  } kind = None;
  uint8_t code = 0;
};

}  // namespace platform

namespace platform {

// Hands a key press to the program: characters and extended keys to the key
// queue, Ctrl-Break as a break request. True for Alt+Enter, which the backend
// acts on itself (full screen).
bool DeliverKeyDown(const KeyDown& key);

}  // namespace platform
