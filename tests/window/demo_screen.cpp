/*
 * Draws a fixed picture, then a fixed text screen after closing graphics. ChangeDemoText clears
 * nothing, so it must follow DrawDemoText to leave that screen's other characters in place.
 */
#include "demo_screen.h"

#include <cstdint>

#include "platform/console.h"
#include "platform/graphics.h"
#include "screen/screen.h"

void DrawDemoGraphics() {
  int16_t driver = 0, mode = 0;
  InitGraph(driver, mode, "");
  DrawGameScreen();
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

void ChangeDemoText() {
  TextBackground(2);
  TextColor(12);
  GotoXY(33, 13);
  Write("zmiana \xDB\xB0");
}
