#pragma once
// The text screen as the picture a display backend shows: 8x16 cells from the
// code page 437 glyphs.
#include <cstdint>
#include <vector>

#include "platform/console.h"
#include "platform/raster.h"

namespace platform {

// Draws the 80x25 text screen as 640x400 palette indices, with the cursor as an
// underline when `showCursor`.
inline constexpr int kTextPixelWidth = 640, kTextPixelHeight = 400;
void RenderTextScreen(const TextScreen& screen, uint8_t* pixels, bool showCursor);

// The text screen's picture as a backend last showed it, so a present sends only
// the rows and columns that differ.
class TextScreenPicture {
 public:
  // Draws `screen` (with its cursor) unless it is the shown one, and returns where
  // the new picture differs from the shown one in picture pixels, the text's top
  // row at `textTop`: the whole text band when `whole`, nothing when alike.
  ScreenArea Compose(const TextScreen& screen, int textTop, bool whole);
  // One row of the composed picture, kTextPixelWidth palette indices.
  const uint8_t* Row(int row) const { return &pixels_[static_cast<size_t>(row) * kTextPixelWidth]; }
  // The composed picture is now on the display.
  void MarkShown();

 private:
  std::vector<uint8_t> pixels_, shown_;
  uint64_t composedVersion_ = 0, shownVersion_ = 0;
};

}  // namespace platform
