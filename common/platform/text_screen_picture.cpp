#include "text_screen_picture.h"

#include "fonts.h"

namespace platform {

void RenderTextScreen(const TextScreen& screen, uint8_t* pixels, bool showCursor) {
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const TextCell& cell = screen.cells[row][column];
      const uint8_t foreground = cell.attr & 0x0F;
      const uint8_t background = (cell.attr >> 4) & 0x07;
      const uint8_t* glyph = Glyph8x16(cell.ch);
      for (int line = 0; line < 16; ++line) {
        uint8_t* out = pixels + (row * 16 + line) * kTextPixelWidth + column * 8;
        for (int bit = 0; bit < 8; ++bit) out[bit] = (glyph[line] & (0x80 >> bit)) ? foreground : background;
      }
    }
  }
  if (!showCursor) return;
  const int x = screen.cursorX, y = screen.cursorY;
  if (x < 0 || x >= kTextColumns || y < 0 || y >= kTextRows) return;
  // The DOS cursor: an underline over the two lowest scan lines, in the cell's colour.
  const uint8_t colour = screen.cells[y][x].attr & 0x0F;
  for (int line = 14; line < 16; ++line)
    for (int bit = 0; bit < 8; ++bit) pixels[(y * 16 + line) * kTextPixelWidth + x * 8 + bit] = colour;
}

}  // namespace platform
