// The window backend's pointer: the mouse driver's, or the desktop's while the
// driver was never reset, and its way between window points and picture pixels.
#include <SDL.h>

#include <algorithm>
#include <utility>

#include "sdl_device.h"

namespace platform {
namespace {

using sdl_view::Point;

constexpr int64_t kCursorStillMs = 2000;  // the desktop pointer hides after this long still

}  // namespace

// Window points and output pixels differ where the desktop scales (HiDPI).
Point SdlDevice::OutputFromWindow(Point point) { return BetweenWindowAndOutput(point, true); }
Point SdlDevice::WindowFromOutput(Point point) { return BetweenWindowAndOutput(point, false); }

// Scales by the ratio of the two sizes, rounding toward zero. With a window 800 points wide and an
// output of 1600 pixels, x = 100 becomes 200, and 200 becomes 100 the other way. Both window_ and
// presenter_ must exist.
Point SdlDevice::BetweenWindowAndOutput(Point point, bool toOutput) {
  int windowWidth = 0, windowHeight = 0, width = 0, height = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  presenter_->OutputSize(width, height);
  if (!toOutput) {
    // After the swap windowWidth and windowHeight hold the size being converted from, so one
    // formula serves both directions.
    std::swap(windowWidth, width);
    std::swap(windowHeight, height);
  }
  // These are the divisors below; with an empty size the point passes through unchanged.
  if (windowWidth <= 0 || windowHeight <= 0) return point;
  return {point.x * width / windowWidth, point.y * height / windowHeight};
}

bool SdlDevice::PointerPresent() { return StartVideo() && SDL_GetDefaultCursor() != nullptr; }

void SdlDevice::SetPointerVisible(bool visible) {
  driverOwnsPointer_ = true;
  pointerVisible_ = visible;
  ShowCursorAsRuled();
}

int64_t SdlDevice::CursorHideDueMs() const { return pointerMovedMs_ + kCursorStillMs; }

// Shortens a wait so that Step runs again when the still desktop pointer is due to hide. If it
// last moved 1500 ms ago, a wait of 800 becomes 500; once the time is past, the wait is 0.
int64_t SdlDevice::UntilCursorHides(int64_t waitMs) {
  if (!cursorShown_ || driverOwnsPointer_) return waitMs;
  return std::min(waitMs, std::max<int64_t>(CursorHideDueMs() - NowMs(), 0));
}

void SdlDevice::ShowCursorAsRuled() {
  if (video_ != Video::Running) return;
  bool show = pointerVisible_;
  if (!driverOwnsPointer_)
    show = window_ && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) && NowMs() < CursorHideDueMs();
  // SDL is called only on a change, since this runs on each Step and a needless call would also
  // force an event pump.
  if (show == cursorShown_) return;
  cursorShown_ = show;
  SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  pumpDue_ = true;
}

void SdlDevice::MovePointer(int x, int y) {
  driverOwnsPointer_ = true;
  // Set at once, so Pointer gives the new position without waiting for a motion event.
  pointer_ = sdl_view::PictureFromVirtual({x, y}, graphics_, TextTop());
  if (window_) {
    WarpPointer();
  } else {
    warpPending_ = true;  // done when the window opens
  }
}

void SdlDevice::WarpPointer() {
  const Point target = WindowFromOutput(sdl_view::OutputFromPicture(Picture(), pointer_, PictureSize()));
  SDL_WarpMouseInWindow(window_, target.x, target.y);
  warpPending_ = false;
  pumpDue_ = true;
}

PointerState SdlDevice::Pointer() {
  const Point point = sdl_view::VirtualFromPicture(pointer_, graphics_, TextTop());
  PointerState state{point.x, point.y, pressedButtons_};
  // Presses noted since the last call are handed out once, even if the button is up again, so a
  // click shorter than the program's polling is not missed. Buttons still held are added below.
  pressedButtons_ = 0;
  if (window_) {
    const uint32_t buttons = SDL_GetMouseState(nullptr, nullptr);
    for (int button = 1; button <= 3; ++button)
      if (buttons & SDL_BUTTON(button)) state.buttons |= kDriverButton[button];
  }
  return state;
}

}  // namespace platform
