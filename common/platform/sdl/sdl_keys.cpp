#include "sdl_keys.h"

#include <array>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace platform::sdl_keys {
namespace {

struct Entry {
  KeyDown::Kind kind = KeyDown::None;
  uint8_t code = 0;
  bool keypad = false;  // a keypad key: means this only with Num Lock off
};

// The keys without a character, indexed by scancode.
constexpr auto kTable = [] {
  std::array<Entry, SDL_NUM_SCANCODES> table{};
  auto extended = [&](SDL_Scancode scancode, uint8_t scan, bool keypad = false) {
    table[scancode] = {KeyDown::Extended, scan, keypad};
  };
  extended(SDL_SCANCODE_UP, kScanUp);
  extended(SDL_SCANCODE_DOWN, kScanDown);
  extended(SDL_SCANCODE_LEFT, kScanLeft);
  extended(SDL_SCANCODE_RIGHT, kScanRight);
  extended(SDL_SCANCODE_HOME, kScanHome);
  extended(SDL_SCANCODE_END, kScanEnd);
  extended(SDL_SCANCODE_PAGEUP, kScanPgUp);
  extended(SDL_SCANCODE_PAGEDOWN, kScanPgDn);
  extended(SDL_SCANCODE_INSERT, kScanIns);
  extended(SDL_SCANCODE_DELETE, kScanDel);
  extended(SDL_SCANCODE_KP_8, kScanUp, true);
  extended(SDL_SCANCODE_KP_2, kScanDown, true);
  extended(SDL_SCANCODE_KP_4, kScanLeft, true);
  extended(SDL_SCANCODE_KP_6, kScanRight, true);
  extended(SDL_SCANCODE_KP_7, kScanHome, true);
  extended(SDL_SCANCODE_KP_1, kScanEnd, true);
  extended(SDL_SCANCODE_KP_9, kScanPgUp, true);
  extended(SDL_SCANCODE_KP_3, kScanPgDn, true);
  extended(SDL_SCANCODE_KP_0, kScanIns, true);
  extended(SDL_SCANCODE_KP_PERIOD, kScanDel, true);
  for (int f = 0; f < 10; ++f)
    extended(static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + f), static_cast<uint8_t>(kScanF1 + f));
  table[SDL_SCANCODE_RETURN] = {KeyDown::Key, 13};
  table[SDL_SCANCODE_KP_ENTER] = {KeyDown::Key, 13};
  table[SDL_SCANCODE_BACKSPACE] = {KeyDown::Key, 8};
  table[SDL_SCANCODE_ESCAPE] = {KeyDown::Key, 27};
  table[SDL_SCANCODE_TAB] = {KeyDown::Key, 9};
  return table;
}();

// Next character of UTF-8 text; malformed bytes give U+FFFD, which no code page byte shows.
char32_t NextCharacter(const unsigned char*& p) {
  const unsigned char lead = *p++;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (lead >= 0x80 && extra == 0) return U'\uFFFD';
  char32_t ch = extra ? lead & (0x3F >> extra) : lead;
  for (; extra > 0; --extra) {
    if ((*p & 0xC0) != 0x80) return U'\uFFFD';
    ch = (ch << 6) | (*p++ & 0x3F);
  }
  return ch;
}

}  // namespace

KeyDown TranslateKeyDown(SDL_Scancode scancode, SDL_Keycode keycode, uint16_t modifiers) {
  const bool ctrl = modifiers & KMOD_CTRL;
  const bool alt = modifiers & KMOD_ALT;
  const bool enter = scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER;
  if (alt && !ctrl && enter) return {KeyDown::ToggleFullscreen};
  if (ctrl && (keycode == SDLK_c || scancode == SDL_SCANCODE_PAUSE)) return {KeyDown::Break};
  // Ctrl+letter gives no text input; by the keycode, so the layout's letters count.
  if (ctrl && keycode >= SDLK_a && keycode <= SDLK_z)
    return {KeyDown::Key, static_cast<uint8_t>(keycode - SDLK_a + 1)};
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return {};
  const Entry& entry = kTable[scancode];
  if (entry.keypad && (modifiers & KMOD_NUM)) return {};  // Num Lock: digits come as text
  return {entry.kind, entry.code};
}

std::string TranslateText(const char* utf8) {
  std::string codes;
  for (auto p = reinterpret_cast<const unsigned char*>(utf8); *p;) {
    const int code = UnicodeToCp437(NextCharacter(p));
    if (code > 0) codes.push_back(static_cast<char>(code));
  }
  return codes;
}

}  // namespace platform::sdl_keys
