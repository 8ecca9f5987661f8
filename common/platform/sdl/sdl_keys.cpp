/*
 * Turns SDL key presses and typed text into the key codes the programs read. A press goes through
 * TranslateKeyDown, which settles the modifier chords first and then looks the scancode up in a
 * table built at compile time; text goes through TranslateText, which may give several codes for
 * one event. No state is kept between calls, so the caller passes the modifiers in with each
 * press.
 */
#include "sdl_keys.h"

#include <array>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/utf8.h"

namespace platform::sdl_keys {
namespace {

// The defaults make an unfilled table slot mean None, so a scancode that is not listed yields no
// key.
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
  // SDL numbers F1 to F10 consecutively, and the scan codes are counted up from kScanF1 in the
  // same way. F11 and F12 keep the empty entry.
  for (int f = 0; f < 10; ++f)
    extended(static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + f), static_cast<uint8_t>(kScanF1 + f));
  // These keys bring no SDL_TEXTINPUT, so without an entry here they would be lost.
  table[SDL_SCANCODE_RETURN] = {KeyDown::Key, 13};
  table[SDL_SCANCODE_KP_ENTER] = {KeyDown::Key, 13};
  table[SDL_SCANCODE_BACKSPACE] = {KeyDown::Key, 8};
  table[SDL_SCANCODE_ESCAPE] = {KeyDown::Key, 27};
  table[SDL_SCANCODE_TAB] = {KeyDown::Key, 9};
  return table;
}();

}  // namespace

KeyDown TranslateKeyDown(SDL_Scancode scancode, SDL_Keycode keycode, uint16_t modifiers) {
  const bool ctrl = modifiers & KMOD_CTRL;
  const bool alt = modifiers & KMOD_ALT;
  const bool enter = scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER;
  // Tested before the table, where Enter would come out as code 13.
  if (alt && !ctrl && enter) return {KeyDown::ToggleFullscreen};
  // Has to precede the Ctrl+letter range, which would turn Ctrl+C into the plain key code 3 ('c' -
  // 'a' + 1).
  if (ctrl && (keycode == SDLK_c || scancode == SDL_SCANCODE_PAUSE)) return {KeyDown::Break};
  // Ctrl+letter gives no text input; by the keycode, so the layout's letters count.
  if (ctrl && keycode >= SDLK_a && keycode <= SDLK_z)
    return {KeyDown::Key, static_cast<uint8_t>(keycode - SDLK_a + 1)};
  // The scancode indexes the table below, so one outside it ends here as None.
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return {};
  const Entry& entry = kTable[scancode];
  if (entry.keypad && (modifiers & KMOD_NUM)) return {};  // Num Lock: digits come as text
  return {entry.kind, entry.code};
}

// Exactly one of Ctrl and Shift may be held. Handle asks this before TranslateKeyDown, which would
// make Ctrl+V the key code 22.
bool PasteChord(SDL_Keycode keycode, uint16_t modifiers) {
  const bool ctrl = modifiers & KMOD_CTRL, shift = modifiers & KMOD_SHIFT, alt = modifiers & KMOD_ALT;
  if (alt) return false;
  return (ctrl && !shift && keycode == SDLK_v) || (shift && !ctrl && keycode == SDLK_INSERT);
}

std::string TranslateText(const char* utf8) {
  std::string codes;
  const std::string_view text(utf8);
  // The loop has no step of its own: DecodeUtf8 moves pos past the character it reads.
  for (size_t pos = 0; pos < text.size();) {
    const int code = UnicodeToCp437(DecodeUtf8(text, pos));
    // Zero is dropped along with negative results, so typed text never yields a code 0.
    if (code > 0) codes.push_back(static_cast<char>(code));
  }
  return codes;
}

}  // namespace platform::sdl_keys
