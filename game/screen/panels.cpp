// The fixed boxes of the game screen: logo, letter panel, message bar, info panel.
#include "platform/graphics.h"
#include "platform/narration.h"
#include "screen/screen.h"

using platform::kDefaultFont;

void DrawLogo(int x, int y) {
  SetColor(4);
  for (int k = 0; k <= 10; ++k) Rectangle(x + k, y + k, x + 100 - k, y + 15 - k);
  // One line per row, narrowing by a pixel on each side: the trapezoid under the bar.
  SetColor(9);
  for (int k = 0; k <= 30; ++k) Rectangle(x + k, y + 15 + k, x + 100 - k, y + 15 + k);
  SetColor(2);
  Rectangle(x - 5, y - 5, x + 105, y + 50);
  SetTextStyle(kDefaultFont, 0, 1);
  Rectangle(x - 7, y - 7, x + 107, y + 52);
  SetColor(13);
  OutTextXY(x + 30, y + 5, "V * x");
}

void DrawLetterPanel(int x, int y) {
  static const char* const kRowTexts[3] = {"A B C D E F G H I J K L M", "N O P Q R S T U V W X Y Z",
                                           "Cofnij Gotowe Losuj Wyjdz"};
  for (int n = 0; n <= 2; ++n) {
    const int t = y + 22 * n;
    SetColor(6);
    for (int k = 0; k <= 20; ++k) Rectangle(x, t + k, x + 413, t + k);
    SetColor(15);
    Rectangle(x, t, x + 413, t + 20);
    SetTextStyle(kDefaultFont, 0, 2);
    SetColor(2);
    {
      // The alphabet says nothing a listener needs; the buttons' names do.
      const platform::UntoldDrawing alphabet(n < 2);
      OutTextXY(x + 8, t + 3, kRowTexts[n]);
    }
    if (n < 2) {
      // Thirteen letter cells, 32 pixels apart.
      for (int k = 1; k <= 12; ++k) {
        SetColor(15);
        Line(x + 32 * k, t, x + 32 * k, t + 20);
      }
    } else {
      SetColor(15);
      Line(x + 107, t, x + 107, t + 20);
      Line(x + 223, t, x + 223, t + 20);
      Line(x + 320, t, x + 320, t + 20);
    }
  }
}

void ClearMessageBox(int x, int y) {
  SetColor(7);
  for (int k = 1; k <= 10; ++k) Rectangle(x + k, y + k, x + 414 - k, y + 20 - k);
  // Raised: dark grey below and on the right, white above and on the left.
  SetColor(8);
  Line(x, y + 20, x + 414, y + 20);
  Line(x + 414, y + 20, x + 414, y);
  SetColor(15);
  Line(x, y, x + 414, y);
  Line(x, y, x, y + 20);
}

void DrawInfoPanel(int x, int y) {
  SetColor(15);
  SetTextStyle(kDefaultFont, 0, 1);
  for (int k = 1; k <= 5; ++k) Rectangle(x + k, y + k, x + 400 - k, y + 150 - k);
  // Light grey outlines on both sides of the white band.
  SetColor(7);
  Rectangle(x, y, x + 400, y + 150);
  Rectangle(x + 5, y + 5, x + 395, y + 145);
  SetColor(15);
  OutTextXY(x + 10, y + 10, "Gracz:      Premia:      Pieniadze:  Czerw.kule:");
  Line(x + 5, y + 25, x + 395, y + 25);
  Line(x + 100, y + 5, x + 100, y + 100);
  Line(x + 200, y + 5, x + 200, y + 100);
  Line(x + 300, y + 5, x + 300, y + 100);
  Line(x + 5, y + 100, x + 395, y + 100);
  Line(x + 5, y + 62, x + 395, y + 62);
  // Said by the turn's description and the word's banner.
  const platform::UntoldDrawing toldElsewhere;
  OutTextXY(x + 10, y + 105, "Teraz gra ");
  OutTextXY(x + 10, y + 125, "Haslo numer ");
}
