// A small program on the terminal backend for the real-terminal tests: shows
// every character code, the keys it reads and the mouse driver's answers.
//
// Screen: rows 1-8 the codes 0..255, 32 a row ('.' for CR, LF, BS and BEL,
// which the console acts on); row 9 a coloured sample; row 10 "mouse yes" or
// "mouse no"; row 11 "keys:" and each key read as a number; row 12 the pointer
// as "pointer X Y BUTTONS". "~" starts the keys row afresh; "q" ends the
// probe with exit code 0.
#include <cstdint>
#include <string>

#include "mouse.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/tty/tty_device.h"

namespace {

void ShowCodes() {
  for (int code = 0; code < 256; ++code) {
    GotoXY(1 + code % 32, 1 + code / 32);
    const bool consoleControl = code == 7 || code == 8 || code == 10 || code == 13;
    Write(consoleControl ? '.' : static_cast<char>(code));
  }
}

void ProbeMain() {
  ShowCodes();
  GotoXY(1, 9);
  TextColor(14);
  TextBackground(1);
  Write("yellow on blue");
  TextColor(7);
  TextBackground(0);
  const bool mouse = MouseReset();
  GotoXY(1, 10);
  Write(mouse ? "mouse yes" : "mouse no");
  GotoXY(1, 11);
  Write("keys:");
  int keysX = WhereX();
  std::string shownPointer;
  for (;;) {
    if (KeyPressed()) {
      const unsigned char key = ReadKey();
      if (key == 'q') Halt(0);
      if (key == '~') {
        GotoXY(1, 11);
        Write("keys:" + std::string(75, ' '));
        keysX = 6;
        continue;
      }
      GotoXY(keysX, 11);
      Write(" " + Str(key));
      keysX = WhereX();
    }
    if (mouse) {
      int16_t x = 0, y = 0;
      MousePosition(x, y);
      const std::string pointer = "pointer " + Str(x) + " " + Str(y) + " " + Str(MouseButtonDown(1) ? 1 : 0);
      if (pointer != shownPointer) {
        GotoXY(1, 12);
        Write(pointer + "      ");
        shownPointer = pointer;
      }
    }
  }
}

}  // namespace

int main() {
  platform::TtyDevice device;
  return RunProgram(device, ProbeMain);
}
