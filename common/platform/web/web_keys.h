#pragma once
// The page's keyboard events (KeyboardEvent.code and .key) as the keys DOS
// ReadKey gives, the same keys the window backend gives for the same presses.
#include <cstdint>
#include <string_view>

namespace platform::web_keys {

struct KeyDown {
  enum Kind {
    None,              // nothing to deliver (a modifier, a dead key, an unknown key)
    Key,               // a character code (Enter 13, Esc 27, Ctrl+letter 1..26 ...)
    Extended,          // 0, then the scan code
    Break,             // Ctrl+C, Ctrl+Pause
    ToggleFullscreen,  // Alt+Enter
  } kind = None;
  uint8_t code = 0;
};

struct Modifiers {
  bool ctrl = false, alt = false;
  bool altGraph = false;  // AltGr held: Ctrl and Alt may be reported with it
};

// `code` names the physical key ("ArrowUp", "Numpad8", "KeyA"), `key` what it
// means in the layout ("ArrowUp", "8", "a", "ą"): a keypad key with Num Lock
// on has a character as its key and types it.
KeyDown TranslateKeyDown(std::string_view code, std::string_view key, Modifiers modifiers);

}  // namespace platform::web_keys
