/*
 * Polls the keyboard and the mouse in turn until one of the two helpers accepts an input under the
 * caller's options.
 */
#include "screen/key_or_click.h"

#include "game_state.h"
#include "mouse.h"
#include "platform/keyboard.h"

namespace {

bool Clicked(const KeyOrClickWait& wait) {
  if (!MouseButtonDown(1)) return false;
  // Tests the position read at the start of the pass, before any release is awaited; a button held
  // outside counts once dragged inside.
  if (wait.clickTarget && !wait.clickTarget(game.mouseX, game.mouseY)) return false;
  if (wait.awaitsRelease) WaitMouseRelease();
  return true;
}

bool KeyEnds(const KeyOrClickWait& wait) {
  if (!KeyPressed()) return false;
  // onlyKey is not consulted on this path, and game.lastKey keeps its old value.
  if (wait.leavesKey) return true;
  game.lastKey = ReadKey();
  return wait.onlyKey == 0 || game.lastKey == wait.onlyKey;
}

}  // namespace

void WaitForKeyOrClick(const KeyOrClickWait& wait) {
  const bool keyboard = UsesKeyboard(game.controlMode);
  const bool mouse = UsesMouse(game.controlMode);
  platform::AnswerKeys(keyboard ? wait.shownKeys : platform::kNoKeys);
  for (;;) {
    if (mouse && wait.clickTarget) MousePosition(game.mouseX, game.mouseY);
    if (mouse && wait.buttonFirst && Clicked(wait)) return;
    if (keyboard && KeyEnds(wait)) return;
    if (mouse && !wait.buttonFirst && Clicked(wait)) return;
  }
}
