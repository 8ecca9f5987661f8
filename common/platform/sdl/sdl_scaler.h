#pragma once
// The picture's palette indices written into an output buffer of any pixel size,
// each output pixel taking the colour of the picture pixel it maps to
// (sdl_view::PictureFromOutput), so what is seen and where the pointer points agree.
#include <cstdint>

#include "platform/raster.h"
#include "sdl_view.h"

namespace platform::sdl_scaler {

struct Output {
  uint8_t* pixels;
  int pitch;          // bytes per row
  int bytesPerPixel;  // 1 to 4
};

// Writes the output pixels over the picture pixels of `changed` (rows: the
// picture's size.h rows of size.w indices; colours: the 16 palette colours as
// pixel values of the output's format). Returns the output rectangle written, in
// output pixels (empty when `changed` is).
sdl_view::Rect Scale(const uint8_t* const* rows, const ScreenArea& changed, const uint32_t colours[16],
                     const sdl_view::Rect& picture, const Output& output,
                     sdl_view::Size size = sdl_view::kGamePicture);

}  // namespace platform::sdl_scaler
