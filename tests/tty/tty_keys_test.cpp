// Terminal input decoded to the codes DOS ReadKey gives.
#include <gtest/gtest.h>

#include "platform/tty/tty_curses.h"
#include "platform/tty/tty_keys.h"

namespace {

using platform::DosKey;
using platform::TranslateTerminalKey;

struct Case {
  const char* name;
  bool isKeyCode;
  wint_t value;
  DosKey::Kind kind;
  int code;
};

TEST(TerminalKeys, DecodeToDosCodes) {
  const Case cases[] = {
      {"up", true, KEY_UP, DosKey::Extended, 72},
      {"down", true, KEY_DOWN, DosKey::Extended, 80},
      {"left", true, KEY_LEFT, DosKey::Extended, 75},
      {"right", true, KEY_RIGHT, DosKey::Extended, 77},
      {"home", true, KEY_HOME, DosKey::Extended, 71},
      {"end", true, KEY_END, DosKey::Extended, 79},
      {"page up", true, KEY_PPAGE, DosKey::Extended, 73},
      {"page down", true, KEY_NPAGE, DosKey::Extended, 81},
      {"insert", true, KEY_IC, DosKey::Extended, 82},
      {"delete", true, KEY_DC, DosKey::Extended, 83},
      {"F1", true, KEY_F(1), DosKey::Extended, 59},
      {"F10", true, KEY_F(10), DosKey::Extended, 68},
      {"F11 has no code", true, KEY_F(11), DosKey::None, 0},
      {"keypad enter", true, KEY_ENTER, DosKey::Character, 13},
      {"backspace key", true, KEY_BACKSPACE, DosKey::Character, 8},
      {"resize is no key", true, KEY_RESIZE, DosKey::None, 0},
      {"return", false, L'\r', DosKey::Character, 13},
      {"line feed", false, L'\n', DosKey::Character, 13},
      {"DEL byte", false, 127, DosKey::Character, 8},
      {"Ctrl-H", false, 8, DosKey::Character, 8},
      {"lone Esc", false, 27, DosKey::Character, 27},
      {"tab", false, L'\t', DosKey::Character, 9},
      {"Ctrl-A", false, 1, DosKey::Character, 1},
      {"Ctrl-S", false, 19, DosKey::Character, 19},
      {"Ctrl-Z", false, 26, DosKey::Character, 26},
      {"Ctrl-C breaks", false, 3, DosKey::Break, 3},
      {"letter", false, L't', DosKey::Character, 't'},
      {"space", false, L' ', DosKey::Character, 32},
      {"Polish letter", false, L'ą', DosKey::Character, 'a'},
      {"Polish capital", false, L'Ż', DosKey::Character, 'Z'},
      {"accented letter", false, L'é', DosKey::Character, 130},
      {"shade", false, L'▒', DosKey::Character, 177},
      {"no code page 437 glyph", false, 0x4E00, DosKey::None, 0},
      {"C1 control", false, 0x9B, DosKey::None, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DosKey key = TranslateTerminalKey(c.isKeyCode, c.value);
    EXPECT_EQ(key.kind, c.kind);
    if (c.kind != DosKey::None) {
      EXPECT_EQ(key.code, c.code);
    }
  }
}

}  // namespace
