#include "sdl_view.h"

#include <algorithm>

namespace platform::sdl_view {
namespace {
// floor(offset * pictureSize / size), clamped to 0 .. pictureSize - 1.
int Scale(int offset, int size, int pictureSize) {
  const long scaled = static_cast<long>(offset) * pictureSize;
  const long value = scaled >= 0 ? scaled / size : (scaled - size + 1) / size;
  return static_cast<int>(std::clamp<long>(value, 0, pictureSize - 1));
}
}  // namespace

int StartScale(int desktopWidth, int desktopHeight) {
  int scale = 1;
  while (kPictureWidth * (scale + 1) * 5 <= desktopWidth * 4 &&
         kPictureHeight * (scale + 1) * 5 <= desktopHeight * 4)
    ++scale;
  return scale;
}

Rect PictureRect(int outputWidth, int outputHeight) {
  Rect rect;
  const int scale = std::min(outputWidth / kPictureWidth, outputHeight / kPictureHeight);
  if (scale >= 1) {
    rect.w = kPictureWidth * scale;
    rect.h = kPictureHeight * scale;
  } else if (outputWidth * kPictureHeight <= outputHeight * kPictureWidth) {
    rect.w = outputWidth;
    rect.h = outputWidth * kPictureHeight / kPictureWidth;
  } else {
    rect.h = outputHeight;
    rect.w = outputHeight * kPictureWidth / kPictureHeight;
  }
  rect.w = std::max(rect.w, 1);
  rect.h = std::max(rect.h, 1);
  rect.x = (outputWidth - rect.w) / 2;
  rect.y = (outputHeight - rect.h) / 2;
  return rect;
}

Point PictureFromOutput(const Rect& picture, Point output) {
  return {Scale(output.x - picture.x, picture.w, kPictureWidth),
          Scale(output.y - picture.y, picture.h, kPictureHeight)};
}

Point OutputFromPicture(const Rect& picture, Point point) {
  return {picture.x + (2 * point.x + 1) * picture.w / (2 * kPictureWidth),
          picture.y + (2 * point.y + 1) * picture.h / (2 * kPictureHeight)};
}

}  // namespace platform::sdl_view
