/*
 * Routes one mapped key press by its kind; a key refused by a full queue is not reported, as true
 * means only the full-screen toggle.
 */
#include "platform/key_down.h"

#include "platform/device.h"
#include "platform/keyboard.h"

namespace platform {

bool DeliverKeyDown(const KeyDown& key) {
  switch (key.kind) {
    case KeyDown::Key:
      PushKey(key.code);
      break;
    case KeyDown::Extended:
      PushExtendedKey(key.code);
      break;
    case KeyDown::Break:
      RequestBreak();
      break;
    case KeyDown::ToggleFullscreen:
      return true;
    case KeyDown::None:
      break;
  }
  return false;
}

}  // namespace platform
