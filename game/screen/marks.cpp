// Marks painted into a 30-pixel cell at its top-left corner (x, y), and the
// cell's erasing.
#include "platform/graphics.h"
#include "screen/screen.h"

void EraseLetterCell(int x, int y) {
  for (int k = 1; k <= 14; ++k) {
    SetColor(1);
    Rectangle(x + 1 + k, y + 1 + k, x + 28 - k, y + 28 - k);
  }
}

void DrawExactMark(int x, int y) {
  for (int k = 1; k <= 14; ++k) {
    SetColor(4);
    Rectangle(x + k, y + k, x + 30 - k, y + 30 - k);
  }
}

void DrawMisplacedMark(int x, int y) {
  SetColor(6);
  for (int k = 1; k <= 13; ++k) Circle(x + 14, y + 14, k);
}

void DrawNumberMark(int x, int y) {
  for (int k = 0; k <= 9; ++k) {
    SetColor(6);
    Rectangle(x + 15 - k, y + 15 - k, x + 15 + k, y + 15 + k);
  }
}
