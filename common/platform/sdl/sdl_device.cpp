// The window backend: SDL's video, the window and the modes.
#include "sdl_device.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/error_line.h"
#include "sdl_connection.h"
#include "sdl_drivers.h"
#include "sdl_signals.h"

namespace platform {

SdlDevice::SdlDevice(const SdlWindowRole& role) : role_(role), pointer_{PictureSize().w / 2, PictureSize().h / 2} {
  sdl_signals::CatchEndSignals();
}

SdlDevice::~SdlDevice() { Shutdown(); }

sdl_view::Size SdlDevice::PictureSize() const {
  return role_.textScreenOnly ? sdl_view::kTextScreenPicture : sdl_view::kGamePicture;
}

int SdlDevice::TextTop() const { return role_.textScreenOnly ? 0 : sdl_view::kTextTop; }

int64_t SdlDevice::NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool SdlDevice::StartVideo(bool orEnd) {
  if (video_ == Video::NotStarted) {
    // Ctrl-C keeps its usual effect; SIGTERM and SIGHUP are ours (CatchEndSignals).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL's X driver names the window's WM_CLASS after this, read once at the start.
    setenv("SDL_VIDEO_X11_WMCLASS", role_.windowClass, 1);
    // A present must never wait for the display's refresh: delays keep their length.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // Scaled pixels stay sharp.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    const std::string drivers = sdl_drivers::DriversToTry();
    if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    video_ = Video::Failed;
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
      if (!sdl_drivers::ShowsNothing(SDL_GetCurrentVideoDriver()) ||
          sdl_drivers::AskedByName(SDL_GetCurrentVideoDriver())) {
        video_ = Video::Running;
        WatchForLostDisplay(sdl_signals::LeaveWithoutDisplay);
      } else {
        SDL_SetError("only SDL's %s video driver, which shows nothing", SDL_GetCurrentVideoDriver());
      }
    }
    if (video_ == Video::Failed) {
      const std::string cause = sdl_drivers::NoDisplayCause();
      SDL_Quit();
      // The program cannot go on without a display: its one line, then exit code 1.
      if (orEnd) EndWithError(1, std::string(role_.program) + ": no display: " + cause);
    }
  }
  return video_ == Video::Running;
}

bool SdlDevice::OpenWindow(bool orEnd) {
  if (!StartVideo(orEnd)) return false;
  const sdl_view::Size size = PictureSize();
  int scale = 1;
  SDL_Rect desktop;
  if (SDL_GetDisplayUsableBounds(0, &desktop) == 0) scale = sdl_view::StartScale(desktop.w, desktop.h, size);
  window_ = SDL_CreateWindow(role_.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w * scale,
                             size.h * scale, SDL_WINDOW_RESIZABLE);
  if (window_) presenter_ = MakePresenter(window_, size);
  if (!presenter_) {
    std::fprintf(stderr, "%s: no window: %s\n", role_.program, SDL_GetError());
    CloseWindow();
    windowFailed_ = true;
    return false;
  }
  SDL_SetWindowMinimumSize(window_, size.w / 2, size.h / 2);
  if (role_.icons) {
    // SDL takes one image, the largest (the last); on X all sizes replace it, so
    // that a title bar shows a picture drawn for its size, not one scaled down.
    size_t largest = 0;
    for (size_t at = 0; at + 2 <= role_.iconsLength; at += 2 + size_t{role_.icons[at]} * role_.icons[at + 1])
      largest = at;
    const int side = static_cast<int>(role_.icons[largest]);
    // SDL copies the pixels; the surface only lends them.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(role_.icons + largest + 2), side,
                                                           side, 32, side * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon) SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
    SetWindowIcons(window_, role_.icons, role_.iconsLength);
  }
  connection_ = DisplayConnection(window_);
  SDL_StartTextInput();
  cursorShown_ = SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
  ShowCursorAsRuled();
  stale_ = true;
  pumpDue_ = true;
  if (warpPending_) WarpPointer();
  return true;
}

void SdlDevice::CloseWindow() {
  presenter_.reset();
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  connection_ = -1;
}

void SdlDevice::Shutdown() {
  CloseWindow();
  if (video_ != Video::NotStarted) SDL_Quit();
  video_ = Video::NotStarted;
  graphics_ = false;
}

bool SdlDevice::EnterGraphics() {
  if (role_.textScreenOnly) return false;
  if (!window_ && !OpenWindow()) return false;
  graphics_ = true;
  return true;
}

void SdlDevice::LeaveGraphics() { graphics_ = false; }

void SdlDevice::ToggleFullscreen() {
  const bool fullscreen = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  stale_ = true;
  pumpDue_ = true;
  ShowCursorAsRuled();
}

}  // namespace platform
