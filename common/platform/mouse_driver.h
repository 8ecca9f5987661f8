#pragma once
// The mouse driver behind interrupt 0x33, functions 0 to 3, over the device's pointer.
#include <cstdint>

namespace platform {

struct MouseRegisters {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

// One call of the driver: AX in, registers out as the driver gives them.
void MouseInterrupt(MouseRegisters& regs);

// Calls made since the program started (tests show that a program never used the driver).
long MouseDriverCalls();
void ResetMouseDriver();
// Hides minus shows since the reset (the cursor shows at 0), so that a run can go on
// from where another was.
int MouseHideCount();
void RestoreMouseHideCount(int count);

}  // namespace platform
