#pragma once
// SDL keyboard events as the keys DOS ReadKey gives.
#include <SDL.h>

#include <cstdint>
#include <string>

namespace platform::sdl_keys {

struct KeyDown {
  enum Kind {
    None,              // nothing; a character key arrives as text input instead
    Key,               // a character code (Enter 13, Esc 27, Ctrl+letter 1..26 ...)
    Extended,          // 0, then the scan code
    Break,             // Ctrl+C, Ctrl+Break
    ToggleFullscreen,  // Alt+Enter
  } kind = None;
  uint8_t code = 0;
};

// What a pressed key means. Keys that type a character give None here: their
// character comes with SDL_TEXTINPUT, so each key press yields one key.
KeyDown TranslateKeyDown(SDL_Scancode scancode, SDL_Keycode keycode, uint16_t modifiers);

// The code page 437 codes of typed text (UTF-8); characters outside the code page give none.
std::string TranslateText(const char* utf8);

}  // namespace platform::sdl_keys
