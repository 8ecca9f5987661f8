// The score list screen: the five places kept in GameState, until a key or a click.
#include "game_state.h"
#include "mouse.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/screen_keys.h"
#include "screen/mouse_cursor.h"
#include "shell/shell.h"

namespace {
int RowY(int place) { return 200 + 30 * place; }  // place counted from 0

// A click ends the wait when the button is let go; a key ends it without being read.
void WaitForClickOrKey() {
  const bool keyboard = UsesKeyboard(game.controlMode);
  const bool mouse = UsesMouse(game.controlMode);
  platform::AnswerKeys(keyboard ? platform::kEveryKey : platform::kNoKeys);
  for (;;) {
    if (mouse && MouseButtonDown(1)) {
      WaitMouseRelease();
      return;
    }
    if (keyboard && KeyPressed()) return;
  }
}
}  // namespace

void ShowScoreList() {
  HideMouseCursor();
  ClearDevice();
  SetTextStyle(platform::kTriplexFont, 0, 6);
  SetColor(2);
  OutTextXY(150, 20, "Lista wynikow");
  SetTextStyle(platform::kSansSerifFont, 0, 4);
  SetColor(14);
  for (int place = 0; place < 5; ++place) OutTextXY(180, RowY(place), game.scoreNames[place]);
  for (int place = 0; place < 5; ++place) OutTextXY(330, RowY(place), " - " + Str(game.scoreValues[place]));
  ShowMouseCursor();
  WaitForClickOrKey();
  // In every control mode one waiting key is dropped: only the first code of an
  // extended key, so its scan code reaches the main menu.
  if (KeyPressed()) ReadKey();
}
