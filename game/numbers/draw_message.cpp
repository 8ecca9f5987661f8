/*
 * Prints draw messages with the mouse cursor hidden meanwhile; only the replacing variant wipes
 * the bar first, otherwise texts would overlap.
 */
#include "numbers/draw_message.h"

#include "platform/graphics.h"
#include "screen/mouse_cursor.h"
#include "screen/screen.h"

void WriteDrawMessage(std::string_view text) {
  HideMouseCursor();
  SetMessageStyle();
  OutTextXY(20, 268, text);
  ShowMouseCursor();
}

void ReplaceDrawMessage(std::string_view text) {
  HideMouseCursor();
  ClearMessageBox(10, 260);
  SetMessageStyle();
  OutTextXY(20, 268, text);
  ShowMouseCursor();
}
