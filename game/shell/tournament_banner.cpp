/*
 * Announces the current word number on a cleared screen and holds it for three seconds. The caller
 * sets wordNumber first and redraws the game screen afterwards.
 */
#include "game_state.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/timing.h"
#include "screen/mouse_cursor.h"
#include "shell/shell.h"

void ShowWordBanner() {
  HideMouseCursor();
  ClearDevice();
  SetBkColor(0);
  SetColor(12);
  SetTextStyle(platform::kTriplexFont, 0, 8);
  OutTextXY(150, 80, "H a s l o");
  SetColor(11);
  OutTextXY(190, 170, "n r.  " + Str(game.wordNumber));
  SetTextStyle(platform::kTriplexFont, 0, 3);
  SetColor(9);
  OutTextXY(250, 300, "T u r n i e j");
  Delay(3000);
  ShowMouseCursor();
}
