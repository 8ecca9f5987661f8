#pragma once
// Code page 437 bitmap glyphs and the stroked fonts.
#include <cstdint>

#include "console.h"

namespace platform {

// Rows of a glyph, top first; bit 7 is the leftmost pixel.
const uint8_t* Glyph8x8(uint8_t code);   // 8 rows: font 0 of the graphics
const uint8_t* Glyph8x16(uint8_t code);  // 16 rows: the text screen

// Draws the 80x25 text screen as 640x400 palette indices (8x16 cells), with the
// cursor as an underline when `showCursor`.
inline constexpr int kTextPixelWidth = 640, kTextPixelHeight = 400;
void RenderTextScreen(const TextScreen& screen, uint8_t* pixels, bool showCursor);

}  // namespace platform
