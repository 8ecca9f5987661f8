/*
 * Converts points both ways between the shown picture and the mouse driver's coordinates, where a
 * text cell is 8 by 8 units but 8 by 16 pixels.
 */
#include "platform/picture.h"

#include <algorithm>

namespace platform::picture {
namespace {
constexpr int kCell = 8;  // driver units per text cell
constexpr int kCellHeight = kTextPixelHeight / kTextRows;
}  // namespace

Point VirtualFromPicture(Point point, bool graphics, int textTop) {
  if (graphics) return point;
  const int textY = std::clamp(point.y - textTop, 0, kTextPixelHeight - 1);
  return {point.x / kCell * kCell, textY / kCellHeight * kCell};
}

Point PictureFromVirtual(Point point, bool graphics, int textTop) {
  if (graphics) return {std::clamp(point.x, 0, kPictureWidth - 1), std::clamp(point.y, 0, kPictureHeight - 1)};
  const int column = std::clamp(point.x, 0, kTextColumns * kCell - 1) / kCell;
  const int row = std::clamp(point.y, 0, kTextRows * kCell - 1) / kCell;
  // The middle keeps a round trip in the same cell: driver (320, 96) gives pixel (324, 240), which
  // maps back to (320, 96).
  return {column * kCell + kCell / 2, textTop + row * kCellHeight + kCellHeight / 2};
}

}  // namespace platform::picture
