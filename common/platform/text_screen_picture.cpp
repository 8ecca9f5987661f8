/*
 * Turns the text screen into palette indices and finds the rectangle that differs from the picture
 * last shown. Compose draws into one buffer and compares it with a second; MarkShown, called once
 * the picture is on the display, copies the first over the second as the base for the next
 * comparison.
 */
#include "platform/text_screen_picture.h"

#include <cstring>

#include "platform/fonts.h"

namespace platform {

void RenderTextScreen(const TextScreen& screen, uint8_t* pixels, bool showCursor) {
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const TextCell& cell = screen.cells[row][column];
      const uint8_t foreground = cell.attr & 0x0F;
      // Bit 7 is masked off, so 0x1F and 0x9F both give background 1 with foreground 15.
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
  // A cursor outside the screen is not drawn; its position would index past the cells.
  if (x < 0 || x >= kTextColumns || y < 0 || y >= kTextRows) return;
  // The DOS cursor: an underline over the two lowest scan lines, in the cell's colour.
  const uint8_t colour = screen.cells[y][x].attr & 0x0F;
  for (int line = 14; line < 16; ++line)
    for (int bit = 0; bit < 8; ++bit) pixels[(y * 16 + line) * kTextPixelWidth + x * 8 + bit] = colour;
}

ScreenArea TextScreenPicture::Compose(const TextScreen& screen, int textTop, bool whole) {
  if (!whole && screen.version == shownVersion_) return {};
  pixels_.resize(static_cast<size_t>(kTextPixelWidth) * kTextPixelHeight);
  RenderTextScreen(screen, pixels_.data(), true);
  composedVersion_ = screen.version;
  // Before the first MarkShown shown_ is empty, so there is nothing to compare with.
  if (whole || shown_.size() != pixels_.size()) return {0, textTop, kTextPixelWidth, textTop + kTextPixelHeight};
  ScreenArea area;
  for (int y = 0; y < kTextPixelHeight; ++y) {
    const uint8_t* now = Row(y);
    const uint8_t* shown = &shown_[static_cast<size_t>(y) * kTextPixelWidth];
    if (std::memcmp(now, shown, kTextPixelWidth) == 0) continue;
    // The scans need no bounds check, as memcmp found a differing byte in this row.
    int left = 0, right = kTextPixelWidth - 1;
    while (now[left] == shown[left]) ++left;
    while (now[right] == shown[right]) --right;
    area.Add(left, textTop + y);
    area.Add(right, textTop + y);
  }
  // A change that draws the same picture needs no present.
  if (area.Empty()) shownVersion_ = composedVersion_;
  return area;
}

void TextScreenPicture::MarkShown() {
  shown_ = pixels_;
  shownVersion_ = composedVersion_;
}

}  // namespace platform
