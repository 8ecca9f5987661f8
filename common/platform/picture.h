#pragma once
// The 640x480 picture a display backend shows, and the mouse driver's
// coordinates on it. Pure arithmetic, shared by the window and the web page.
#include "platform/fonts.h"
#include "platform/raster.h"

namespace platform::picture {

// The framebuffer in graphics mode; the 640x400 text screen centred in it
// (black bands above and below) in text mode.
inline constexpr int kPictureWidth = kScreenWidth, kPictureHeight = kScreenHeight;
inline constexpr int kTextTop = (kPictureHeight - kTextPixelHeight) / 2;

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// Picture pixel -> the driver's coordinates: the pixel in graphics mode; in
// text mode 8 units per cell, the top-left corner of the cell. `textTop`: the
// text screen's first row in the picture (0 where the picture is the text screen alone).
Point VirtualFromPicture(Point point, bool graphics, int textTop = kTextTop);
// The driver's coordinates -> the picture pixel (graphics) or the middle of the
// text cell (text); out-of-range values are clamped.
Point PictureFromVirtual(Point point, bool graphics, int textTop = kTextTop);

}  // namespace platform::picture
