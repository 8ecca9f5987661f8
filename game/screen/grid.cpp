// The blue squares with yellow cell lines: the boards and the entry strip.
#include "platform/graphics.h"
#include "screen/screen.h"

void DrawGrid(int x, int y) {
  SetColor(1);
  for (int k = 0; k <= 75; ++k) Rectangle(x + k, y + k, x + 150 - k, y + 150 - k);
  SetColor(14);
  for (int k = 0; k <= 5; ++k) {
    Line(x + 30 * k, y, x + 30 * k, y + 150);
    Line(x, y + 30 * k, x + 150, y + 30 * k);
  }
  SetColor(8);
  Rectangle(x - 6, y - 6, x + 156, y + 156);
  // The bevel: a magenta band on the left and top, its corners shaded.
  SetColor(5);
  for (int k = 5; k >= 1; --k) Line(x - k, y - k, x - k, y + 150 + k);
  for (int k = 5; k >= 1; --k) Line(x - k, y - k, x + 150 + k, y - k);
  SetColor(15);
  Line(x, y, x - 5, y - 5);
  SetColor(8);
  Line(x + 150, y + 150, x + 155, y + 155);
}

void DrawEntryStrip(int x, int y) {
  SetColor(1);
  for (int k = 1; k <= 15; ++k) Rectangle(x + k, y + k, x + 150 - k, y + 30 - k);
  SetColor(14);
  Rectangle(x, y, x + 150, y + 30);
  for (int k = 0; k <= 5; ++k) Line(x + 30 * k, y, x + 30 * k, y + 30);
}
