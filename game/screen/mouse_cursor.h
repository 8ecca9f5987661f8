#pragma once
// The cursor is hidden around drawing, and only when the mouse is in use at all:
// in Keyboard mode the driver is never called.
#include "game_state.h"
#include "mouse.h"

inline void HideMouseCursor() {
  if (UsesMouse(game.controlMode)) MouseHide();
}
inline void ShowMouseCursor() {
  if (UsesMouse(game.controlMode)) MouseShow();
}
