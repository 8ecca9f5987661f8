// The PNG pictures of the framebuffer and of the text screen decode to the
// pixels they were taken from.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics_fixture.h"
#include "platform/fonts.h"
#include "png_shot.h"

namespace {

struct Png {
  uint32_t width = 0, height = 0;
  std::string palette;
  std::vector<uint8_t> indices;  // row by row
};

uint32_t Big32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes.at(at + i));
  return value;
}

// Reads back what our writer makes: an 8-bit palette image, rows without filters.
Png DecodePng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string bytes = buffer.str();
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  Png png;
  std::string packed;
  for (size_t at = 8; at + 12 <= bytes.size();) {
    const uint32_t length = Big32(bytes, at);
    const std::string type = bytes.substr(at + 4, 4), data = bytes.substr(at + 8, length);
    const std::string body = bytes.substr(at + 4, 4 + length);
    EXPECT_EQ(Big32(bytes, at + 8 + length),
              crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())))
        << type;
    if (type == "IHDR") {
      png.width = Big32(data, 0);
      png.height = Big32(data, 4);
      EXPECT_EQ(data.substr(8, 2), std::string("\x08\x03", 2));
    } else if (type == "PLTE") {
      png.palette = data;
    } else if (type == "IDAT") {
      packed += data;
    }
    at += 12 + length;
  }
  std::vector<uint8_t> raw((png.width + 1) * png.height);
  uLongf rawSize = raw.size();
  EXPECT_EQ(uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(packed.data()), packed.size()), Z_OK);
  EXPECT_EQ(rawSize, raw.size());
  for (uint32_t y = 0; y < png.height; ++y) {
    EXPECT_EQ(raw[y * (png.width + 1)], 0);
    png.indices.insert(png.indices.end(), raw.begin() + y * (png.width + 1) + 1, raw.begin() + (y + 1) * (png.width + 1));
  }
  return png;
}

TEST(PngShot, FrameAndTextScreenDecodeToTheirPixels) {
  TestFolder folder;
  platform::ClearFrame(0);
  platform::RasterLine(0, 0, 639, 479, 12);
  platform::PutPixel(639, 0, 9);
  ASSERT_TRUE(WriteFramePng("frame.png"));
  const Png frame = DecodePng("frame.png");
  EXPECT_EQ(frame.width, 640u);
  EXPECT_EQ(frame.height, 480u);
  EXPECT_EQ(frame.indices, Snapshot());
  ASSERT_EQ(frame.palette.size(), 48u);
  EXPECT_EQ(frame.palette.substr(9 * 3, 3), "\x55\x55\xFF");

  platform::TextScreen screen;
  screen.cells[0][0] = {'V', 0x0E};
  ASSERT_TRUE(WriteTextScreenPng(screen, "text.png"));
  const Png text = DecodePng("text.png");
  EXPECT_EQ(text.width, 640u);
  EXPECT_EQ(text.height, 400u);
  std::vector<uint8_t> expected(640 * 400);
  platform::RenderTextScreen(screen, expected.data(), false);
  EXPECT_EQ(text.indices, expected);

  EXPECT_FALSE(WriteFramePng("no-such-folder/frame.png"));
}

}  // namespace
