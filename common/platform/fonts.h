#pragma once
// Code page 437 bitmap glyphs and the stroked fonts.
#include <cstdint>

namespace platform {

// Rows of a glyph, top first; bit 7 is the leftmost pixel.
const uint8_t* Glyph8x8(uint8_t code);   // 8 rows: font 0 of the graphics
const uint8_t* Glyph8x16(uint8_t code);  // 16 rows: the text screen

}  // namespace platform
