/*
 * Draws and clears message-bar text, hiding the mouse cursor before each drawing step and showing
 * it again afterwards.
 */
#include "words/word_messages.h"

#include "platform/graphics.h"
#include "screen/mouse_cursor.h"
#include "screen/screen.h"

void ShowWordMessage(int y, std::string_view text) {
  HideMouseCursor();
  SetMessageStyle();
  OutTextXY(20, y, text);
  ShowMouseCursor();
}

void ClearWordMessage() {
  HideMouseCursor();
  ClearMessageBox(10, 260);
  ShowMouseCursor();
}
