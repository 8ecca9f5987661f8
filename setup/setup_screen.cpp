/*
 * Paints the blue screen with its frame, title row and menu bar, blanks the area the menus use,
 * and narrows output to a page window and back. GotoXY counts from the current window, so
 * ClosePageWindow has to restore the full screen before the frame or menu area is drawn again.
 */
#include "setup_screen.h"

#include <string>
#include <string_view>

#include "platform/console.h"

namespace {

void WriteBarWord(int column, char hotLetter, std::string_view rest) {
  GotoXY(column, 2);
  TextColor(kGreen);
  Write(hotLetter);
  TextColor(kWhite);
  Write(rest);
}

}  // namespace

void DrawSetupScreen() {
  TextBackground(kBlue);
  TextColor(kBlue);
  ClrScr();
  TextColor(kYellow);
  const std::string shades(2, kShade);
  for (int row = 1; row <= 23; ++row) {
    GotoXY(1, row);
    Write(shades);
    GotoXY(79, row);
    Write(shades);
    GotoXY(4, row);
    Write(kShade);
  }
  GotoXY(4, 2);
  Write(' ');
  const std::string line(79, kShade);
  for (int row : {1, 23, 3, 21}) {
    GotoXY(1, row);
    Write(line);
  }
  GotoXY(3, 22);
  Write("   Vyx " + shades + " Autor:  Ilmar Bodrun " + shades + " PC 1996  3 " + shades +
        " Ustawienia parametrow gry");
  WriteBarWord(7, 'O', "pcje");
  WriteBarWord(27, 'U', "stawienia");
  WriteBarWord(47, 'I', "nstrukcja");
  WriteBarWord(67, 'W', "yjscie");
  GotoXY(kCursorRestX, kCursorRestY);
}

void ClearMenuArea(int16_t extraRows) {
  const std::string blanks(63, ' ');
  for (int row = 4; row <= 4 + extraRows; ++row) {
    GotoXY(3, row);
    Write(' ');
    // Column 4 is skipped because the frame's inner bar stands there.
    GotoXY(5, row);
    Write(blanks);
  }
}

void OpenPageWindow() { Window(6, 5, 75, 19); }

void ClosePageWindow() {
  // The clear comes first, while the small window still keeps it off the frame.
  ClrScr();
  Window(1, 1, 80, 25);
}
