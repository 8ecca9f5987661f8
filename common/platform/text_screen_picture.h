#pragma once
// The text screen as the picture a display backend shows: 8x16 cells from the
// code page 437 glyphs.
#include <cstdint>

#include "console.h"

namespace platform {

// Draws the 80x25 text screen as 640x400 palette indices, with the cursor as an
// underline when `showCursor`.
inline constexpr int kTextPixelWidth = 640, kTextPixelHeight = 400;
void RenderTextScreen(const TextScreen& screen, uint8_t* pixels, bool showCursor);

}  // namespace platform
