#pragma once
// Where the picture sits in the window, and the pointer's way between window
// pixels, picture pixels and the mouse driver's virtual coordinates. Pure arithmetic.
#include "platform/picture.h"

namespace platform::sdl_view {

using picture::kPictureHeight;
using picture::kPictureWidth;
using picture::kTextTop;
using picture::PictureFromVirtual;
using picture::Point;
using picture::VirtualFromPicture;

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The picture a window shows: Vyx's 640x480 (graphics, and the text screen between
// black bands), or the 640x400 text screen alone for the text-mode programs.
struct Size {
  int w = 0, h = 0;
};
inline constexpr Size kGamePicture{kPictureWidth, kPictureHeight};
inline constexpr Size kTextScreenPicture{kTextPixelWidth, kTextPixelHeight};

// The largest integer scale whose window fits in 80 % of the desktop; at least 1.
int StartScale(int desktopWidth, int desktopHeight, Size size = kGamePicture);

// The picture in an output of the given size: the largest integer scale that
// fits, or the aspect-kept fit when even scale 1 does not; centred.
Rect PictureRect(int outputWidth, int outputHeight, Size size = kGamePicture);

// Output pixel -> picture pixel, clamped to the picture.
Point PictureFromOutput(const Rect& picture, Point output, Size size = kGamePicture);
// Picture pixel -> the output pixel over its middle, so that it maps back to itself.
Point OutputFromPicture(const Rect& picture, Point point, Size size = kGamePicture);

}  // namespace platform::sdl_view
