#pragma once
// The page's keyboard events (KeyboardEvent.code and .key) as the keys DOS
// ReadKey gives, the same keys the window backend gives for the same presses.
#include <string_view>

#include "platform/key_down.h"

namespace platform::web_keys {

using platform::KeyDown;

struct Modifiers {
  bool ctrl = false, alt = false;
  bool altGraph = false;  // AltGr held: Ctrl and Alt may be reported with it
};

// `code` names the physical key ("ArrowUp", "Numpad8", "KeyA"), `key` what it
// means in the layout ("ArrowUp", "8", "a", "ą"): a keypad key with Num Lock
// on has a character as its key and types it.
KeyDown TranslateKeyDown(std::string_view code, std::string_view key, Modifiers modifiers);

}  // namespace platform::web_keys
