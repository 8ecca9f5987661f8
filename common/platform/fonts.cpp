/*
 * Looks up 8x8 and 8x16 glyph rows by character code, and draws text left to right in the 8x8
 * font, each set bit becoming a square of `size` pixels a side.
 */
#include "platform/fonts.h"

#include "platform/font_bitmap.h"
#include "platform/font_glyphs.h"
#include "platform/raster.h"

namespace platform {

const uint8_t* Glyph8x8(uint8_t code) { return kGlyphs8x8[code]; }
const uint8_t* Glyph8x16(uint8_t code) { return kGlyphs8x16[code]; }

void DrawBitmapText(int x, int y, int size, std::string_view text, uint8_t colour) {
  // Held in 64 bits so that adding it to a far-off x or y cannot overflow int.
  const long long cell = 8LL * size;
  if (y + cell <= 0 || y >= kScreenHeight) return;
  long long left = x;
  for (unsigned char code : text) {
    if (left >= kScreenWidth) break;
    // A cell wholly off the left edge is skipped but still advances `left`: at size 1, -8 draws
    // nothing, -7 draws.
    if (left + cell > 0) {
      const uint8_t* glyph = Glyph8x8(code);
      for (int row = 0; row < 8; ++row)
        for (int bit = 0; bit < 8; ++bit) {
          if (!(glyph[row] & (0x80 >> bit))) continue;
          for (int dy = 0; dy < size; ++dy)
            for (int dx = 0; dx < size; ++dx)
              PutPixel(static_cast<int>(left + bit * size + dx), y + row * size + dy, colour);
        }
    }
    left += cell;
  }
}

}  // namespace platform
