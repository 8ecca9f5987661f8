// Keys of the window as DOS ReadKey gives them.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/sdl_keys.h"
#include "polish_letters.h"

namespace {
using platform::sdl_keys::KeyDown;
using platform::sdl_keys::PasteChord;
using platform::sdl_keys::TranslateKeyDown;
using platform::sdl_keys::TranslateText;

// Checks the two ways a press reaches the program from SDL, and the paste chords beside them.
// TranslateKeyDown handles keys that type no text, and Ctrl and Alt combinations; for a plain
// letter, a space or a keypad digit it must answer None, because the same press also arrives as
// text and would otherwise count twice. TranslateText then turns that UTF-8 text into code page
// 437 bytes. PasteChord only says whether a key with its modifiers means paste.
struct KeyCase {
  const char* name;
  SDL_Scancode scancode;
  SDL_Keycode keycode;
  // SDL's KMOD bits, joined with | when several are held; left and right keys have separate bits.
  uint16_t modifiers;
  KeyDown::Kind kind;
  uint8_t code;
};

TEST(WindowKeys, KeyDownGivesTheDosKey) {
  // Extended rows hold scan codes, and F1 to F10 run on from 59 to 68. The keypad keys share the
  // codes of the grey keys while KMOD_NUM is clear: keypad 8 gives 72, as Up does. Ctrl with a
  // letter follows the keycode, not the scancode, so the key at Q that types a gives 1.
  const KeyCase cases[] = {
      {"Up", SDL_SCANCODE_UP, SDLK_UP, 0, KeyDown::Extended, 72},
      {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, 0, KeyDown::Extended, 80},
      {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, 0, KeyDown::Extended, 75},
      {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, KeyDown::Extended, 77},
      {"Home", SDL_SCANCODE_HOME, SDLK_HOME, 0, KeyDown::Extended, 71},
      {"End", SDL_SCANCODE_END, SDLK_END, 0, KeyDown::Extended, 79},
      {"PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0, KeyDown::Extended, 73},
      {"PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0, KeyDown::Extended, 81},
      {"Ins", SDL_SCANCODE_INSERT, SDLK_INSERT, 0, KeyDown::Extended, 82},
      {"Del", SDL_SCANCODE_DELETE, SDLK_DELETE, 0, KeyDown::Extended, 83},
      {"F1", SDL_SCANCODE_F1, SDLK_F1, 0, KeyDown::Extended, 59},
      {"F10", SDL_SCANCODE_F10, SDLK_F10, 0, KeyDown::Extended, 68},
      {"keypad 8 without Num Lock", SDL_SCANCODE_KP_8, SDLK_KP_8, 0, KeyDown::Extended, 72},
      {"keypad . without Num Lock", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 0, KeyDown::Extended, 83},
      {"keypad 8 with Num Lock types a digit", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, KeyDown::None, 0},
      {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, 0, KeyDown::Key, 13},
      {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, KeyDown::Key, 13},
      {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, KeyDown::Key, 8},
      {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, KeyDown::Key, 27},
      {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, 0, KeyDown::Key, 9},
      {"Ctrl+A", SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, KeyDown::Key, 1},
      {"Ctrl+Shift+Z", SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL | KMOD_LSHIFT, KeyDown::Key, 26},
      {"Ctrl+A on a layout with A elsewhere", SDL_SCANCODE_Q, SDLK_a, KMOD_LCTRL, KeyDown::Key, 1},
      {"Ctrl+C", SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, KeyDown::Break, 0},
      {"Ctrl+Break", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_RCTRL, KeyDown::Break, 0},
      {"Alt+Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, KeyDown::ToggleFullscreen, 0},
      {"letter: comes as text", SDL_SCANCODE_A, SDLK_a, 0, KeyDown::None, 0},
      {"capital letter: comes as text", SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, KeyDown::None, 0},
      {"space: comes as text", SDL_SCANCODE_SPACE, SDLK_SPACE, 0, KeyDown::None, 0},
      {"F11: no DOS key", SDL_SCANCODE_F11, SDLK_F11, 0, KeyDown::None, 0},
      {"Shift alone", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, KeyDown::None, 0},
  };
  for (const auto& c : cases) {
    const KeyDown key = TranslateKeyDown(c.scancode, c.keycode, c.modifiers);
    EXPECT_EQ(key.kind, c.kind) << c.name;
    EXPECT_EQ(key.code, c.code) << c.name;
  }
}

// Either Ctrl key will do and Num Lock must not matter, but a further Shift or Alt stops Ctrl+V
// from being a paste. Insert needs Shift; with Ctrl it does not paste.
TEST(WindowKeys, CtrlVAndShiftInsertPaste) {
  const struct {
    const char* name;
    SDL_Keycode keycode;
    uint16_t modifiers;
    bool paste;
  } cases[] = {
      {"Ctrl+V", SDLK_v, KMOD_LCTRL, true},
      {"right Ctrl+V", SDLK_v, KMOD_RCTRL, true},
      {"Shift+Insert", SDLK_INSERT, KMOD_LSHIFT, true},
      {"Ctrl+V with Num Lock", SDLK_v, KMOD_LCTRL | KMOD_NUM, true},
      {"V alone", SDLK_v, 0, false},
      {"Ctrl+Shift+V: Ctrl+V's own key", SDLK_v, KMOD_LCTRL | KMOD_LSHIFT, false},
      {"Ctrl+Alt+V", SDLK_v, KMOD_LCTRL | KMOD_LALT, false},
      {"Insert alone", SDLK_INSERT, 0, false},
      {"Ctrl+Insert", SDLK_INSERT, KMOD_LCTRL, false},
  };
  for (const auto& c : cases) EXPECT_EQ(PasteChord(c.keycode, c.modifiers), c.paste) << c.name;
}

TEST(WindowKeys, EveryPolishLetterTypesItsBaseLetter) {
  for (const auto& polish : kPolishLetters) {
    SCOPED_TRACE(polish.utf8);
    // The temporary string lives until the end of the whole expression, so the pointer from
    // c_str() stays valid during the call.
    EXPECT_EQ(TranslateText(std::string(polish.utf8).c_str()), std::string(1, polish.base));
  }
}

TEST(WindowKeys, TypedTextGivesCodePage437Codes) {
  // Each character gives at most one byte: the four bytes of żó become "zo", and ä becomes 0x84.
  // What cannot be converted is dropped without losing its neighbours. The literal after \xFF is
  // split because a hex escape takes in every hex digit that follows, and a is one.
  const std::pair<const char*, std::string> cases[] = {
      {"a", "a"},
      {"Z", "Z"},
      {" ", " "},
      {"ab", "ab"},
      {"\xC4\x85", "a"},           // ą
      {"\xC5\x81", "L"},           // Ł
      {"\xC5\xBC\xC3\xB3", "zo"},  // żó
      {"\xC3\xA4", "\x84"},        // ä, in the code page
      {"\xE2\x82\xAC", ""},        // €, not in the code page
      {"x\xE2\x82\xAC"
       "y",
       "xy"},
      {"\xC4", ""},  // cut short
      {"\xFF"
       "a",
       "a"},  // not UTF-8
  };
  for (const auto& [utf8, codes] : cases) EXPECT_EQ(TranslateText(utf8), codes) << utf8;
}

}  // namespace
