#pragma once
// Terminal input, as curses' get_wch reports it, turned into DOS key codes.
#include <cstdint>
#include <cwchar>

namespace platform {

struct DosKey {
  enum Kind { None, Character, Extended, Break } kind = None;
  uint8_t code = 0;  // the character code, or the scan code of an extended key
};

// `isKeyCode`: get_wch said KEY_CODE_YES (a curses KEY_ value); otherwise `value`
// is a typed character. Mouse and resize events are not keys (None).
DosKey TranslateTerminalKey(bool isKeyCode, wint_t value);

}  // namespace platform
