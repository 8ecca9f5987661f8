#include "game_state.h"
#include "mouse.h"
#include "numbers/draw_steps.h"
#include "platform/keyboard.h"
#include "platform/screen_keys.h"

namespace {
constexpr unsigned char kSpace = 32;

bool OnDrawButton(int x, int y) { return 233 < x && x < 330 && 234 < y && y < 256; }
}  // namespace

// Polls without pause; the button's release is not awaited.
void WaitForDrawCommand() {
  const bool keyboard = UsesKeyboard(game.controlMode);
  const bool mouse = UsesMouse(game.controlMode);
  platform::AnswerKeys(keyboard ? platform::kSpaceKey : platform::kNoKeys);
  for (;;) {
    if (mouse) MousePosition(game.mouseX, game.mouseY);
    if (keyboard && KeyPressed()) {
      game.lastKey = ReadKey();
      if (game.lastKey == kSpace) return;
    }
    if (mouse && MouseButtonDown(1) && OnDrawButton(game.mouseX, game.mouseY)) return;
  }
}
