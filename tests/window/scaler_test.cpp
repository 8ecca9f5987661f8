// The scaler: every output pixel of the picture's place takes the colour of the
// picture pixel the pointer there reports, in every pixel size; a changed area
// rewrites only the output pixels over it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/sdl/sdl_scaler.h"

namespace {

using platform::ScreenArea;
using platform::sdl_view::PictureFromOutput;
using platform::sdl_view::PictureRect;
using platform::sdl_view::Rect;

// Scales a patterned 640x480 picture of colour indexes into a plain memory buffer and inspects the
// buffer pixel by pixel. The buffer is first filled with 0xEE bytes, so a pixel that Scale left
// alone can be told from one it wrote. The first test takes its expected colours from
// PictureFromOutput, which ties drawing to the pointer's mapping; the second checks the exact
// extent of a partial update.
struct Picture {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(640 * 480);
  std::vector<const uint8_t*> rows;
  Picture() {
    // Neighbours in a row differ by 7 modulo 16, so a shift by one column shows. 640 * 7 is a
    // multiple of 16, so without the second term all rows would be alike; with it pixel (0, 0) is
    // 0 and (0, 1) is 3.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i * 7 + i / 640 * 3) % 16);
    for (int y = 0; y < 480; ++y) rows.push_back(&pixels[static_cast<size_t>(y) * 640]);
  }
};

constexpr uint32_t kUntouched = 0xEEEEEEEE;

// The pitch counts bytes, not pixels. Copying bytes allows for 3-byte pixels, which are not
// aligned, and the bytes not copied stay zero.
uint32_t PixelAt(const std::vector<uint8_t>& out, int pitch, int bytes, int x, int y) {
  uint32_t value = 0;
  std::memcpy(&value, &out[static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * bytes], bytes);
  return value;
}

TEST(Scaler, EveryOutputPixelShowsThePicturePixelThePointerThereReports) {
  const Picture picture;
  uint32_t colours[16];
  // The lowest bytes run 3, 6, up to 48, so the colours stay distinct, and unlike the 0xEE
  // filling, even when cut to one byte.
  for (uint32_t i = 0; i < 16; ++i) colours[i] = 0x010203 * (i + 1);
  struct Case {
    int width, height;
    platform::sdl_view::Size size = platform::sdl_view::kGamePicture;
  };
  // Scale 1, 2 and 3 with bands, and fits below scale 1 in both directions; the
  // text screen alone at scales 2 and 3.
  for (const Case c : {Case{640, 480}, Case{700, 500}, Case{1300, 1000}, Case{1920, 1440}, Case{500, 300},
                       Case{333, 400}, Case{1290, 800, platform::sdl_view::kTextScreenPicture},
                       Case{1920, 1210, platform::sdl_view::kTextScreenPicture}})
    for (int bytes : {1, 2, 3, 4}) {
      SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " for " << c.size.w << "x" << c.size.h
                                      << ", " << bytes << " bytes a pixel");
      // Eight spare bytes end each row, so a scaler that took the pitch for width * bytes would
      // slant the picture.
      const int pitch = c.width * bytes + 8;
      std::vector<uint8_t> out(static_cast<size_t>(pitch) * c.height, 0xEE);
      const Rect place = PictureRect(c.width, c.height, c.size);
      const Rect written = platform::sdl_scaler::Scale(picture.rows.data(), {0, 0, c.size.w, c.size.h}, colours,
                                                       place, {out.data(), pitch, bytes}, c.size);
      EXPECT_EQ(written.x, place.x);
      EXPECT_EQ(written.y, place.y);
      EXPECT_EQ(written.w, place.w);
      EXPECT_EQ(written.h, place.h);
      // Four bytes need their own case, as shifting a 32-bit value by 32 is undefined. Two bytes
      // give 0xFFFF.
      const uint32_t mask = bytes == 4 ? 0xFFFFFFFF : (1u << (8 * bytes)) - 1;
      int wrong = 0;
      for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
          const bool inside = x >= place.x && x < place.x + place.w && y >= place.y && y < place.y + place.h;
          uint32_t expected = kUntouched & mask;
          if (inside) {
            const auto from = PictureFromOutput(place, {x, y}, c.size);
            expected = colours[picture.pixels[static_cast<size_t>(from.y) * 640 + from.x]] & mask;
          }
          wrong += PixelAt(out, pitch, bytes, x, y) != expected;
        }
      EXPECT_EQ(wrong, 0);
    }
}

TEST(Scaler, AChangedAreaRewritesOnlyTheOutputOverIt) {
  const Picture picture;
  const uint32_t colours[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  for (int scale : {1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "scale " << scale);
    const int width = 640 * scale, height = 480 * scale, pitch = width * 4;
    const Rect place = PictureRect(width, height);
    std::vector<uint8_t> out(static_cast<size_t>(pitch) * height, 0xEE);
    // Left, top, right and bottom, the last two exclusive: three pixels wide and one tall. At
    // scale 2 that is 6x2 output pixels from (20, 40), 12 in all.
    const ScreenArea changed{10, 20, 13, 21};
    const Rect written =
        platform::sdl_scaler::Scale(picture.rows.data(), changed, colours, place, {out.data(), pitch, 4});
    EXPECT_EQ(written.x, 10 * scale);
    EXPECT_EQ(written.y, 20 * scale);
    EXPECT_EQ(written.w, 3 * scale);
    EXPECT_EQ(written.h, scale);
    int touched = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) touched += PixelAt(out, pitch, 4, x, y) != kUntouched;
    EXPECT_EQ(touched, 3 * scale * scale);
    EXPECT_EQ(PixelAt(out, pitch, 4, 10 * scale, 20 * scale), colours[picture.pixels[20 * 640 + 10]]);
    EXPECT_EQ(PixelAt(out, pitch, 4, 13 * scale - 1, 21 * scale - 1), colours[picture.pixels[20 * 640 + 12]]);
    const Rect none = platform::sdl_scaler::Scale(picture.rows.data(), {}, colours, place, {out.data(), pitch, 4});
    EXPECT_EQ(none.w, 0);
  }
}

}  // namespace
