#pragma once
#include "platform/screen_keys.h"

// The game's one wait for a key or a click: polled without pause, the keyboard
// read unless the control mode is Mouse, the mouse driver called unless it is
// Keyboard. Every key read goes into game.lastKey.

// What ends the wait and how. The defaults: any key, read, or the left button
// the moment it is down, its release not awaited.
struct KeyOrClickWait {
  // A waiting key ends the wait unread, left in the queue for the caller.
  bool leavesKey = false;
  // Only this key ends the wait (0: any); the others are read and dropped.
  unsigned char onlyKey = 0;
  // The keys a page with keys of its own shows meanwhile (none in Mouse mode).
  unsigned shownKeys = platform::kEveryKey;
  // A click ends the wait once the button is let go.
  bool awaitsRelease = false;
  // The button is looked at before the keyboard in each pass, so a key and a
  // click in the same pass end the wait as the click.
  bool buttonFirst = false;
  // Only a click where this holds ends the wait; the pointer is then read into
  // game.mouseX, game.mouseY at the start of every pass.
  bool (*clickTarget)(int x, int y) = nullptr;
};

void WaitForKeyOrClick(const KeyOrClickWait& wait = {});
