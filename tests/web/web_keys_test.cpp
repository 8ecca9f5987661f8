// The page's key events become the keys the window backend gives for the same presses.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/keyboard.h"
#include "platform/web/web_keys.h"
#include "polish_letters.h"

namespace {

using platform::web_keys::KeyDown;
using platform::web_keys::Modifiers;
using platform::web_keys::TranslateKeyDown;

// Feeds browser key events, row by row, through TranslateKeyDown and compares the kind and code
// that come back with the row's own. A row pairs the physical key (code) with what the press
// produced (key), since neither settles the result alone: Numpad8 is Up or the digit 8 depending
// on key. A second test builds such an event for each entry of kPolishLetters and expects the base
// letter.
struct Case {
  const char* what;
  const char* code;
  const char* key;
  // The flags stand in the order Ctrl, Alt, AltGr, so {true, false, false} is Ctrl alone.
  Modifiers modifiers;
  KeyDown::Kind kind;
  // A scan code for Extended, a character or control code for Key, and 0 for the other kinds.
  int value;
};

// Ctrl with a letter gives its place in the alphabet: A is 1, Z is 26. When key is not a Latin
// letter, code decides, so в on KeyD gives 4. With all three flags set the press must still type
// s, not the 19 of Ctrl+S.
const Case kCases[] = {
    {"a letter", "KeyA", "a", {}, KeyDown::Key, 'a'},
    {"a capital", "KeyA", "A", {}, KeyDown::Key, 'A'},
    {"a Polish letter as its base letter", "KeyA", "ą", {false, false, true}, KeyDown::Key, 'a'},
    {"Polish capitals", "KeyL", "Ł", {}, KeyDown::Key, 'L'},
    {"AltGr reported as Ctrl+Alt", "KeyS", "ś", {true, true, true}, KeyDown::Key, 's'},
    {"a character outside the code page", "KeyE", "€", {}, KeyDown::None, 0},
    {"a code page 437 letter", "Quote", "é", {}, KeyDown::Key, 130},
    {"space", "Space", " ", {}, KeyDown::Key, ' '},
    {"Enter", "Enter", "Enter", {}, KeyDown::Key, 13},
    {"keypad Enter", "NumpadEnter", "Enter", {}, KeyDown::Key, 13},
    {"Backspace", "Backspace", "Backspace", {}, KeyDown::Key, 8},
    {"Esc", "Escape", "Escape", {}, KeyDown::Key, 27},
    {"Tab", "Tab", "Tab", {}, KeyDown::Key, 9},
    {"Up", "ArrowUp", "ArrowUp", {}, KeyDown::Extended, platform::kScanUp},
    {"Down", "ArrowDown", "ArrowDown", {}, KeyDown::Extended, platform::kScanDown},
    {"Del", "Delete", "Delete", {}, KeyDown::Extended, platform::kScanDel},
    {"F1", "F1", "F1", {}, KeyDown::Extended, platform::kScanF1},
    {"F10", "F10", "F10", {}, KeyDown::Extended, platform::kScanF1 + 9},
    {"F11 is the browser's", "F11", "F11", {}, KeyDown::None, 0},
    {"keypad 8 without Num Lock", "Numpad8", "ArrowUp", {}, KeyDown::Extended, platform::kScanUp},
    {"keypad 8 with Num Lock", "Numpad8", "8", {}, KeyDown::Key, '8'},
    {"keypad point without Num Lock", "NumpadDecimal", "Delete", {}, KeyDown::Extended, platform::kScanDel},
    {"Ctrl+A", "KeyA", "a", {true, false, false}, KeyDown::Key, 1},
    {"Ctrl+Z", "KeyZ", "z", {true, false, false}, KeyDown::Key, 26},
    {"Ctrl+letter in another script, by the physical key", "KeyD", "в", {true, false, false}, KeyDown::Key, 4},
    {"Ctrl+C", "KeyC", "c", {true, false, false}, KeyDown::Break, 0},
    {"Ctrl+Pause", "Pause", "Pause", {true, false, false}, KeyDown::Break, 0},
    {"Ctrl+digit", "Digit1", "1", {true, false, false}, KeyDown::None, 0},
    {"Alt+Enter", "Enter", "Enter", {false, true, false}, KeyDown::ToggleFullscreen, 0},
    {"a modifier alone", "ShiftLeft", "Shift", {}, KeyDown::None, 0},
    {"a dead key", "BracketLeft", "Dead", {}, KeyDown::None, 0},
};

TEST(WebKeys, PageKeysAsDosKeys) {
  for (const Case& c : kCases) {
    const KeyDown down = TranslateKeyDown(c.code, c.key, c.modifiers);
    EXPECT_EQ(down.kind, c.kind) << c.what;
    EXPECT_EQ(down.code, c.value) << c.what;
  }
}

TEST(WebKeys, EveryPolishLetterTypesItsBaseLetter) {
  for (const auto& polish : kPolishLetters) {
    SCOPED_TRACE(polish.utf8);
    // For base 'a' this gives "KeyA"; a capital base stays as it is. toupper returns an int, which
    // must become a char again before it can be appended.
    const std::string code = std::string("Key") + static_cast<char>(std::toupper(polish.base));
    const KeyDown key = TranslateKeyDown(code, polish.utf8, {});
    EXPECT_EQ(key.kind, KeyDown::Key);
    EXPECT_EQ(key.code, polish.base);
  }
}

}  // namespace
