/*
 * Every driver call puts a function number in ax, and answers are read from the returned
 * registers; nothing is kept between calls.
 */
#include "mouse.h"

#include "platform/mouse_driver.h"

namespace {
platform::MouseRegisters CallDriver(uint16_t function) {
  platform::MouseRegisters regs;
  regs.ax = function;
  platform::MouseInterrupt(regs);
  return regs;
}
}  // namespace

bool MouseReset() { return CallDriver(0).ax != 0; }
void MouseShow() { CallDriver(1); }
void MouseHide() { CallDriver(2); }

bool MouseButtonDown(int button) {
  const auto regs = CallDriver(3);
  // Button 1 is bit 0, so `button` must be at least 1.
  return (regs.bx >> (button - 1)) & 1;
}

void MousePosition(int16_t& x, int16_t& y) {
  const auto regs = CallDriver(3);
  x = static_cast<int16_t>(regs.cx);
  y = static_cast<int16_t>(regs.dx);
}

void MouseTextPosition(int16_t& column, int16_t& row) {
  const auto regs = CallDriver(3);
  // Adding 4 rounds to the nearest cell: 11 gives 1, 12 gives 2.
  column = static_cast<int16_t>((static_cast<int16_t>(regs.cx) + 4) / 8);
  row = static_cast<int16_t>((static_cast<int16_t>(regs.dx) + 4) / 8);
}

void WaitMouseRelease() {
  while (MouseButtonDown(1)) {
  }
}
