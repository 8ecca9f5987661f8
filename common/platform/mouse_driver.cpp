#include "platform/mouse_driver.h"

#include "platform/device.h"
#include "platform/graphics.h"
#include "platform/poll_device.h"

namespace platform {
namespace {
long calls = 0;
// Hides minus shows since the reset; the cursor shows only at 0.
int hideCount = 1;
}  // namespace

long MouseDriverCalls() { return calls; }

void ResetMouseDriver() {
  calls = 0;
  hideCount = 1;
}

int MouseHideCount() { return hideCount; }

void RestoreMouseHideCount(int count) {
  if (count == hideCount) return;
  hideCount = count;
  auto& device = CurrentDevice();
  if (device.PointerPresent()) device.SetPointerVisible(hideCount == 0);
}

void MouseInterrupt(MouseRegisters& regs) {
  ++calls;
  auto& device = CurrentDevice();
  const bool present = device.PointerPresent();
  switch (regs.ax) {
    case 0:  // reset
      if (!present) {
        regs.ax = 0;
        return;
      }
      hideCount = 1;
      device.SetPointerVisible(false);
      // The centre of the screen in the driver's coordinates: 640x480 pixels,
      // or 80x25 cells of 8 units (the cell's corner).
      if (GraphicsActive()) {
        device.MovePointer(320, 240);
      } else {
        device.MovePointer(320, 96);
      }
      regs.ax = 0xFFFF;
      regs.bx = 3;
      return;
    case 1:  // show
      if (present && hideCount > 0 && --hideCount == 0) device.SetPointerVisible(true);
      return;
    case 2:  // hide
      if (present && hideCount++ == 0) device.SetPointerVisible(false);
      return;
    case 3: {  // position and buttons
      PollDevice(kIdlePollMs);
      if (!present) {
        regs.bx = regs.cx = regs.dx = 0;
        return;
      }
      const PointerState pointer = device.Pointer();
      regs.bx = static_cast<uint16_t>(pointer.buttons);
      regs.cx = static_cast<uint16_t>(pointer.x);
      regs.dx = static_cast<uint16_t>(pointer.y);
      return;
    }
    default:
      return;
  }
}

}  // namespace platform
