#pragma once
// Turns a click on the letter panel or the button row into the key code the
// keyboard gives for the same thing. Waits for the button's release, then sets
// game.lastKey from game.mouseX, game.mouseY ("1" for a click that hits nothing).
void MouseClickToKey();

// The key code for a click at (x, y), without waiting.
unsigned char KeyForClick(int x, int y);
