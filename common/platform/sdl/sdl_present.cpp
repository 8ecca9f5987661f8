// The window backend's picture: the framebuffer or the text screen, only what
// changed since the last present, through the presenter.
#include "platform/raster.h"
#include "sdl_device.h"

namespace platform {

using sdl_view::kPictureHeight;
using sdl_view::kPictureWidth;

sdl_view::Rect SdlDevice::Picture() {
  const sdl_view::Size size = PictureSize();
  int width = size.w, height = size.h;
  if (presenter_) presenter_->OutputSize(width, height);
  return sdl_view::PictureRect(width, height, size);
}

void SdlDevice::PresentIfChanged() {
  if (!window_) return;
  static const uint8_t kBlackRow[kPictureWidth] = {};
  const sdl_view::Size size = PictureSize();
  const bool whole = stale_ || graphics_ != shownGraphics_;
  const uint8_t* rows[kPictureHeight];
  ScreenArea changed{0, 0, size.w, size.h};
  if (graphics_) {
    if (!whole) changed = Frame().changed;
    if (changed.Empty()) return;
    for (int y = 0; y < kPictureHeight; ++y) rows[y] = Frame().pixels[y];
  } else {
    // Only what differs from the shown text screen goes to the window; the bands
    // above and below stay black.
    const ScreenArea text = textPicture_.Compose(Text(), TextTop(), whole);
    if (!whole) changed = text;
    if (changed.Empty()) return;
    for (int y = 0; y < size.h; ++y) {
      const int row = y - TextTop();
      rows[y] = row >= 0 && row < kTextPixelHeight ? textPicture_.Row(row) : kBlackRow;
    }
  }
  if (!presenter_->Present(rows, changed)) return;
  pumpDue_ = true;  // the present may have read events off the connection
  shownGraphics_ = graphics_;
  if (graphics_) Frame().changed = {};
  if (!graphics_) textPicture_.MarkShown();
  stale_ = false;
}

}  // namespace platform
