#pragma once
// Where the picture sits in the window, and the pointer's way between window
// pixels, picture pixels and the mouse driver's virtual coordinates. Pure arithmetic.
#include "platform/fonts.h"
#include "platform/raster.h"

namespace platform::sdl_view {

// The window always shows a 640x480 picture: the framebuffer in graphics mode,
// the 640x400 text screen centred in it (black bands above and below) in text mode.
inline constexpr int kPictureWidth = kScreenWidth, kPictureHeight = kScreenHeight;
inline constexpr int kTextTop = (kPictureHeight - kTextPixelHeight) / 2;

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};
struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// The largest integer scale whose window fits in 80 % of the desktop; at least 1.
int StartScale(int desktopWidth, int desktopHeight);

// The picture in an output of the given size: the largest integer scale that
// fits, or the aspect-kept fit when even scale 1 does not; centred.
Rect PictureRect(int outputWidth, int outputHeight);

// Output pixel -> picture pixel, clamped to the picture.
Point PictureFromOutput(const Rect& picture, Point output);
// Picture pixel -> the output pixel over its middle, so that it maps back to itself.
Point OutputFromPicture(const Rect& picture, Point point);

// Picture pixel -> the driver's coordinates: the pixel in graphics mode; in
// text mode 8 units per cell, the top-left corner of the cell.
Point VirtualFromPicture(Point point, bool graphics);
// The driver's coordinates -> the picture pixel (graphics) or the middle of the
// text cell (text); out-of-range values are clamped.
Point PictureFromVirtual(Point point, bool graphics);

}  // namespace platform::sdl_view
