#pragma once
// Terminal input, as curses' get_wch reports it, turned into DOS key codes.
#include <cwchar>

#include "platform/key_down.h"

namespace platform {

// `isKeyCode`: get_wch said KEY_CODE_YES (a curses KEY_ value); otherwise `value`
// is a typed character. Mouse and resize events are not keys (None).
KeyDown TranslateTerminalKey(bool isKeyCode, wint_t value);

}  // namespace platform
