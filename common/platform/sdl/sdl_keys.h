#pragma once
// SDL keyboard events as the keys DOS ReadKey gives.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/key_down.h"

namespace platform::sdl_keys {

using platform::KeyDown;

// What a pressed key means. Keys that type a character give None here: their
// character comes with SDL_TEXTINPUT, so each key press yields one key.
KeyDown TranslateKeyDown(SDL_Scancode scancode, SDL_Keycode keycode, uint16_t modifiers);

// Ctrl+V or Shift+Insert: the text-mode programs' windows paste the clipboard.
bool PasteChord(SDL_Keycode keycode, uint16_t modifiers);

// The code page 437 codes of typed text (UTF-8); characters outside the code page give none.
std::string TranslateText(const char* utf8);

}  // namespace platform::sdl_keys
