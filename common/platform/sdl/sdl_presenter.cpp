/*
 * Puts the picture's palette indices on the screen, behind one interface with two implementations.
 * MakePresenter chooses between the window's surface, scaled into by the processor, and a renderer
 * whose texture holds the picture at its own size and is stretched when drawn. Both write pixels
 * through sdl_scaler::Scale, using sixteen colours mapped beforehand to the target's format. When
 * Present returns false, the caller leaves its change marked as unshown and so tries again.
 */
#include "sdl_presenter.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "sdl_scaler.h"

namespace platform {
namespace {

ScreenArea Whole(sdl_view::Size size) { return {0, 0, size.w, size.h}; }

// The results hold for this pixel format only. Palette entries are read as 0xRRGGBB: in ARGB8888,
// 0xAA5500 becomes 0xFFAA5500.
void MapPalette(const SDL_PixelFormat* format, uint32_t colours[16]) {
  for (int i = 0; i < 16; ++i)
    colours[i] = SDL_MapRGB(format, (kPalette[i] >> 16) & 0xFF, (kPalette[i] >> 8) & 0xFF, kPalette[i] & 0xFF);
}

// The window's own surface, scaled into directly; only the changed part goes to the display.
class SurfacePresenter : public SdlPresenter {
 public:
  SurfacePresenter(SDL_Window* window, sdl_view::Size size) : window_(window), size_(size) {}

  void OutputSize(int& width, int& height) override { SDL_GetWindowSizeInPixels(window_, &width, &height); }

  bool Present(const uint8_t* const* rows, const ScreenArea& changed) override {
    // Asked for on each present, because SDL replaces the surface when the window is resized and
    // the old pointer is then invalid.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return false;
    ScreenArea area = changed;
    // True on the first present too, as surface_ starts out null.
    const bool fresh = surface != surface_ || surface->w != width_ || surface->h != height_;
    if (fresh) {
      // A new or resized surface holds nothing yet: the black bands and the whole picture.
      surface_ = surface;
      width_ = surface->w;
      height_ = surface->h;
      MapPalette(surface->format, colours_);
      SDL_FillRect(surface, nullptr, colours_[0]);
      // The caller's area covers only what changed since the last present, which is not enough for
      // a surface without the earlier picture.
      area = Whole(size_);
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    const sdl_scaler::Output output{static_cast<uint8_t*>(surface->pixels), surface->pitch,
                                    surface->format->BytesPerPixel};
    // Gives back the part written in output pixels. In a 1300x980 output a 640x480 picture has
    // scale 2 and starts at (10, 10), so a change of 8x16 pixels at its top left gives a 16x32
    // rectangle at (10, 10).
    const auto written = sdl_scaler::Scale(rows, area, colours_,
                                           sdl_view::PictureRect(surface->w, surface->h, size_), output, size_);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    // The fill also touched the bands, which lie outside the written rectangle, so the whole
    // surface is sent.
    if (fresh) return SDL_UpdateWindowSurface(window_) == 0;
    // In a scaled-down picture a small change may fall between output pixels. Nothing to send
    // counts as success.
    if (written.w <= 0 || written.h <= 0) return true;
    const SDL_Rect rect{written.x, written.y, written.w, written.h};
    return SDL_UpdateWindowSurfaceRects(window_, &rect, 1) == 0;
  }

 private:
  SDL_Window* window_;
  sdl_view::Size size_;
  SDL_Surface* surface_ = nullptr;
  int width_ = 0, height_ = 0;
  uint32_t colours_[16] = {};
};

// SDL's accelerated renderer: the picture in a streaming texture, scaled by the GPU.
class RendererPresenter : public SdlPresenter {
 public:
  // Takes over the renderer and the texture, which the destructor frees. The format matches the
  // texture from MakeRenderer and does not change, so the colours are mapped just once.
  RendererPresenter(SDL_Renderer* renderer, SDL_Texture* texture, sdl_view::Size size)
      : renderer_(renderer), texture_(texture), size_(size) {
    SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
    MapPalette(format, colours_);
    SDL_FreeFormat(format);
  }
  ~RendererPresenter() override {
    // The texture goes first: destroying a renderer frees its textures too, and the handle would
    // then be stale.
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
  }

  void OutputSize(int& width, int& height) override { SDL_GetRendererOutputSize(renderer_, &width, &height); }

  // The texture keeps the rows of earlier presents, so only changed rows are uploaded. The frame
  // itself is drawn anew each time, since SDL does not promise the back buffer's contents after a
  // present.
  bool Present(const uint8_t* const* rows, const ScreenArea& changed) override {
    if (!changed.Empty()) {
      // Whole rows: whatever buffer the renderer lends, every byte of it is then written.
      const ScreenArea changedRows{0, changed.y0, size_.w, changed.y1};
      const SDL_Rect rect{0, changed.y0, size_.w, changed.y1 - changed.y0};
      void* pixels = nullptr;
      int pitch = 0;
      if (SDL_LockTexture(texture_, &rect, &pixels, &pitch) != 0) return false;
      // The scaler counts rows from the picture's top.
      auto* origin = static_cast<uint8_t*>(pixels) - static_cast<long>(rect.y) * pitch;
      // The target rectangle has the picture's own size, so each index becomes one texel; the
      // enlarging is left to SDL_RenderCopy.
      sdl_scaler::Scale(rows, changedRows, colours_, {0, 0, size_.w, size_.h}, {origin, pitch, 4}, size_);
      SDL_UnlockTexture(texture_);
    }
    int width = 0, height = 0;
    OutputSize(width, height);
    // Worked out on every present, so the picture is centred again after a resize.
    const auto picture = sdl_view::PictureRect(width, height, size_);
    const SDL_Rect target{picture.x, picture.y, picture.w, picture.h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
    return true;
  }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  sdl_view::Size size_;
  uint32_t colours_[16] = {};
};

std::unique_ptr<SdlPresenter> MakeRenderer(SDL_Window* window, sdl_view::Size size) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) return nullptr;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, size.w, size.h);
  if (!texture) {
    // No presenter owns the renderer yet, so it is released here.
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  return std::make_unique<RendererPresenter>(renderer, texture, size);
}

}  // namespace

bool AcceleratedRendererAsked() {
  const char* asked = std::getenv("VYX_RENDERER");
  return asked && std::strcmp(asked, "accelerated") == 0;
}

std::unique_ptr<SdlPresenter> MakePresenter(SDL_Window* window, sdl_view::Size size) {
  // Decided before a surface is requested, because SDL does not allow a window surface and a
  // renderer on the same window. If the renderer cannot be made, the result is nullptr; the
  // surface is not tried instead.
  if (AcceleratedRendererAsked()) return MakeRenderer(window, size);
  // SDL would otherwise make the window surface out of an OpenGL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // This request creates the surface, so the hint must be set by now.
  if (SDL_GetWindowSurface(window)) return std::make_unique<SurfacePresenter>(window, size);
  return MakeRenderer(window, size);
}

}  // namespace platform
