#include "numbers/draw_steps.h"
#include "screen/key_or_click.h"

namespace {
constexpr unsigned char kSpace = 32;

// Strict bounds: x 234 to 329 and y 235 to 255 hit.
bool OnDrawButton(int x, int y) { return 233 < x && x < 330 && 234 < y && y < 256; }
}  // namespace

// Space, or a press on the "Losuj" button.
void WaitForDrawCommand() {
  WaitForKeyOrClick({.onlyKey = kSpace, .shownKeys = platform::kSpaceKey, .clickTarget = OnDrawButton});
}
