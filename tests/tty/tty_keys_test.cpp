// Terminal input decoded to the codes DOS ReadKey gives.
#include <gtest/gtest.h>

#include "platform/tty/tty_curses.h"
#include "platform/tty/tty_keys.h"
#include "polish_letters.h"

namespace {

using platform::KeyDown;
using platform::TranslateTerminalKey;

// One row of the decoding table: what curses reports for a key, and the KeyDown expected from it.
struct Case {
  const char* name;
  // Tells whether value is a curses KEY_ constant or a plain character. Backspace comes both ways:
  // KEY_BACKSPACE with true, byte 127 or 8 with false, and all three must give 8.
  bool isKeyCode;
  wint_t value;
  KeyDown::Kind kind;
  // For Extended this is the number ReadKey gives after a 0, so Up is 72; for Key it is the
  // character code itself. None and Break rows carry a 0 that is not compared.
  int code;
};

TEST(TerminalKeys, DecodeToDosCodes) {
  const Case cases[] = {
      {"up", true, KEY_UP, KeyDown::Extended, 72},
      {"down", true, KEY_DOWN, KeyDown::Extended, 80},
      {"left", true, KEY_LEFT, KeyDown::Extended, 75},
      {"right", true, KEY_RIGHT, KeyDown::Extended, 77},
      {"home", true, KEY_HOME, KeyDown::Extended, 71},
      {"end", true, KEY_END, KeyDown::Extended, 79},
      {"page up", true, KEY_PPAGE, KeyDown::Extended, 73},
      {"page down", true, KEY_NPAGE, KeyDown::Extended, 81},
      {"insert", true, KEY_IC, KeyDown::Extended, 82},
      {"delete", true, KEY_DC, KeyDown::Extended, 83},
      {"F1", true, KEY_F(1), KeyDown::Extended, 59},
      {"F10", true, KEY_F(10), KeyDown::Extended, 68},
      {"F11 has no code", true, KEY_F(11), KeyDown::None, 0},
      {"keypad enter", true, KEY_ENTER, KeyDown::Key, 13},
      {"backspace key", true, KEY_BACKSPACE, KeyDown::Key, 8},
      {"resize is no key", true, KEY_RESIZE, KeyDown::None, 0},
      {"return", false, L'\r', KeyDown::Key, 13},
      {"line feed", false, L'\n', KeyDown::Key, 13},
      {"DEL byte", false, 127, KeyDown::Key, 8},
      {"Ctrl-H", false, 8, KeyDown::Key, 8},
      {"lone Esc", false, 27, KeyDown::Key, 27},
      {"tab", false, L'\t', KeyDown::Key, 9},
      {"Ctrl-A", false, 1, KeyDown::Key, 1},
      {"Ctrl-S", false, 19, KeyDown::Key, 19},
      {"Ctrl-Z", false, 26, KeyDown::Key, 26},
      {"Ctrl-C breaks", false, 3, KeyDown::Break, 0},
      {"letter", false, L't', KeyDown::Key, 't'},
      {"space", false, L' ', KeyDown::Key, 32},
      {"Polish letter", false, L'ą', KeyDown::Key, 'a'},
      {"Polish capital", false, L'Ż', KeyDown::Key, 'Z'},
      {"accented letter", false, L'é', KeyDown::Key, 130},
      {"shade", false, L'▒', KeyDown::Key, 177},
      {"no code page 437 glyph", false, 0x4E00, KeyDown::None, 0},
      {"C1 control", false, 0x9B, KeyDown::None, 0},
  };
  for (const auto& c : cases) {
    // The checks do not stop the loop, so the row's name is what tells failures apart.
    SCOPED_TRACE(c.name);
    const KeyDown key = TranslateTerminalKey(c.isKeyCode, c.value);
    EXPECT_EQ(key.kind, c.kind);
    // Only these two kinds carry a code to compare; Ctrl-C, for one, passes on its kind Break
    // alone.
    if (c.kind == KeyDown::Key || c.kind == KeyDown::Extended) {
      EXPECT_EQ(key.code, c.code);
    }
  }
}

// Walks the whole shared letter table, where the cases above sample just two: ą giving 'a' and Ż
// giving 'Z'.
TEST(TerminalKeys, EveryPolishLetterTypesItsBaseLetter) {
  for (const auto& polish : kPolishLetters) {
    SCOPED_TRACE(polish.utf8);
    // Letters arrive as characters, not as curses key codes, hence false.
    const KeyDown key = TranslateTerminalKey(false, static_cast<wint_t>(polish.letter));
    EXPECT_EQ(key.kind, KeyDown::Key);
    EXPECT_EQ(key.code, polish.base);
  }
}

}  // namespace
