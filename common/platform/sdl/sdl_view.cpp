/*
 * Fits the picture into an output and converts points between the two in whole numbers.
 */
#include "sdl_view.h"

#include <algorithm>

namespace platform::sdl_view {
namespace {
// floor(offset * pictureSize / size), clamped to 0 .. pictureSize - 1.
int Scale(int offset, int size, int pictureSize) {
  const long scaled = static_cast<long>(offset) * pictureSize;
  // Division rounds toward zero, so a negative value is shifted first to round down.
  const long value = scaled >= 0 ? scaled / size : (scaled - size + 1) / size;
  return static_cast<int>(std::clamp<long>(value, 0, pictureSize - 1));
}
}  // namespace

// On a 2560x1440 desktop a 640x480 picture gets scale 2: 960 rows fit within 1152, but 1440 do
// not.
int StartScale(int desktopWidth, int desktopHeight, Size size) {
  int scale = 1;
  while (size.w * (scale + 1) * 5 <= desktopWidth * 4 && size.h * (scale + 1) * 5 <= desktopHeight * 4) ++scale;
  return scale;
}

Rect PictureRect(int outputWidth, int outputHeight, Size size) {
  Rect rect;
  const int scale = std::min(outputWidth / size.w, outputHeight / size.h);
  if (scale >= 1) {
    rect.w = size.w * scale;
    rect.h = size.h * scale;
  } else if (outputWidth * size.h <= outputHeight * size.w) {
    // The width is the tighter limit: a 500x480 output gives a 500x375 picture.
    rect.w = outputWidth;
    rect.h = outputWidth * size.h / size.w;
  } else {
    rect.h = outputHeight;
    rect.w = outputHeight * size.w / size.h;
  }
  // Keeps the sides from being zero in a tiny output, since the conversions divide by them.
  rect.w = std::max(rect.w, 1);
  rect.h = std::max(rect.h, 1);
  rect.x = (outputWidth - rect.w) / 2;
  rect.y = (outputHeight - rect.h) / 2;
  return rect;
}

Point PictureFromOutput(const Rect& picture, Point output, Size size) {
  return {Scale(output.x - picture.x, picture.w, size.w), Scale(output.y - picture.y, picture.h, size.h)};
}

Point OutputFromPicture(const Rect& picture, Point point, Size size) {
  // Doubling expresses the half pixel in integers. At scale 3 with picture.x = 0, column 10 covers
  // 30 to 32 and gives 21 * 1920 / 1280 = 31.
  return {picture.x + (2 * point.x + 1) * picture.w / (2 * size.w),
          picture.y + (2 * point.y + 1) * picture.h / (2 * size.h)};
}

}  // namespace platform::sdl_view
