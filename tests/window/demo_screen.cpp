#include "demo_screen.h"

#include <cstdint>

#include "platform/console.h"
#include "platform/graphics.h"

void DrawDemoGraphics() {
  int16_t driver = 0, mode = 0;
  InitGraph(driver, mode, "");
  SetColor(14);
  Rectangle(10, 10, 629, 469);
  SetColor(12);
  Line(0, 0, 639, 479);
  SetColor(10);
  Circle(320, 240, 100);
  SetColor(15);
  OutTextXY(40, 40, "Vyx");
}

void DrawDemoText() {
  CloseGraph();
  TextBackground(1);
  TextColor(14);
  ClrScr();
  GotoXY(10, 5);
  Write("Ustawienia \xAF \xB1\xB1 \xFB");
  TextBackground(4);
  TextColor(15);
  GotoXY(1, 25);
  Write("ostatni wiersz");
}
