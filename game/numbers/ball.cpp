// The ball of a number draw: rolls in, grows, shows its number, is wiped.
#include "numbers/numbers.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/narration.h"
#include "platform/timing.h"
#include "screen/mouse_cursor.h"

namespace {
// Erases by redrawing the same ring in black, so whatever lay under it is lost and black stays the
// current colour.
void FlickerCircle(int x, int y, int radius, int waitMs) {
  SetColor(15);
  Circle(x, y, radius);
  Delay(waitMs);
  SetColor(0);
  Circle(x, y, radius);
}
}  // namespace

void AnimateBall(int x, int y) {
  HideMouseCursor();
  for (int i = x - 50; i <= x; ++i) FlickerCircle(i, y, 5, 10);
  SetColor(15);
  Circle(x, y, 5);
  Delay(100);
  for (int r = 5; r <= 20; ++r) FlickerCircle(x, y, r, 20);
  SetColor(15);
  Circle(x, y, 20);
  SetColor(14);
  {
    const platform::UntoldDrawing describedByTheDraw;
    OutTextXY(x - 4, y - 4, Str(game.drawnNumber));
  }
  Delay(2000);
  SetColor(0);
  // Nested black frames shrink from 21 pixels around the centre to a single point at k = 22, which
  // covers the ball of radius 20.
  for (int k = 1; k <= 24; ++k) Rectangle(x - 22 + k, y - 22 + k, x + 22 - k, y + 22 - k);
  ShowMouseCursor();
}
