#pragma once
// The code page 437 glyph tables generated from the console fonts (data/fonts/README.md).
#include <cstdint>

namespace platform {

// Rows top first; bit 7 is the leftmost pixel.
extern const uint8_t kGlyphs8x8[256][8];
extern const uint8_t kGlyphs8x16[256][16];

}  // namespace platform
