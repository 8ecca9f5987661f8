#pragma once
// Font 0 of the graphics: the 8x8 code page 437 glyphs, each pixel drawn as a
// size x size block.
#include <cstdint>
#include <string_view>

namespace platform {

// Draws `text` with the top-left corner of its first cell at (x, y); only the
// glyphs' own pixels are written, clipped to the screen.
void DrawBitmapText(int x, int y, int size, std::string_view text, uint8_t colour);

}  // namespace platform
