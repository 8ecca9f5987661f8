#pragma once
// How the window's picture reaches the screen. Usually through the window's own
// surface: a 640x480 picture in 16 colours needs no OpenGL stack (which would cost
// about 100 MB). VYX_RENDERER=accelerated takes SDL's accelerated renderer instead,
// for a desktop where the surface is slow.
#include <cstdint>
#include <memory>

#include "platform/raster.h"
#include "sdl_view.h"

struct SDL_Window;

namespace platform {

class SdlPresenter {
 public:
  virtual ~SdlPresenter() = default;
  // The output's size in pixels (it may differ from the window's size in points).
  virtual void OutputSize(int& width, int& height) = 0;
  // Shows the picture (its rows of palette indices, in the size it was made for);
  // only `changed` differs from the last present, unless the output was lost or
  // resized since, which the presenter finds out itself. False when it failed.
  virtual bool Present(const uint8_t* const* rows, const ScreenArea& changed) = 0;
};

// True when the player asked for the accelerated renderer (VYX_RENDERER=accelerated).
bool AcceleratedRendererAsked();

// The presenter of a `size` picture for a window made without SDL_WINDOW_OPENGL; nullptr (SDL's error
// set) when neither way can be had. The surface is taken unless the renderer was asked
// for, or the video driver gives windows no surface of their own.
std::unique_ptr<SdlPresenter> MakePresenter(SDL_Window* window, sdl_view::Size size);

}  // namespace platform
