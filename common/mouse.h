#pragma once
// Mouse services of Vyx and SETUP, over the mouse driver (functions 0 to 3).
#include <cstdint>

bool MouseReset();  // true when a driver is present; pointer hidden and centred
void MouseShow();
void MouseHide();
bool MouseButtonDown(int button);  // 1 = left
void MousePosition(int16_t& x, int16_t& y);
// Text cell of the pointer: (x + 4) div 8, (y + 4) div 8.
void MouseTextPosition(int16_t& column, int16_t& row);
void WaitMouseRelease();

// The controlMode values and the rule of the game's polling loops: the keyboard
// is read unless the mode is Mouse, the mouse driver called unless it is Keyboard.
enum ControlMode : int16_t { Keyboard = 0, Mouse = 1, KeyboardAndMouse = 2 };
inline bool UsesKeyboard(int16_t controlMode) { return controlMode != Mouse; }
inline bool UsesMouse(int16_t controlMode) { return controlMode != Keyboard; }
