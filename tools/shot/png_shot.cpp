#include "png_shot.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/fonts.h"
#include "platform/raster.h"

namespace {

void PutBig32(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBig32(out, static_cast<uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  out += body;
  PutBig32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                            static_cast<uInt>(body.size()))));
}

// An 8-bit palette PNG of `width` x `height` indices into the 16-colour palette.
bool WritePalettePng(const uint8_t* pixels, int width, int height, const std::string& path) {
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(width + 1) * height);
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no row filter
    raw.insert(raw.end(), pixels + static_cast<size_t>(y) * width, pixels + static_cast<size_t>(y + 1) * width);
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    return false;
  packed.resize(packedSize);

  std::string header;
  PutBig32(header, static_cast<uint32_t>(width));
  PutBig32(header, static_cast<uint32_t>(height));
  header += std::string("\x08\x03\x00\x00\x00", 5);  // depth 8, palette, deflate, no filter, no interlace
  std::string palette;
  for (uint32_t rgb : platform::kPalette)
    for (int shift = 16; shift >= 0; shift -= 8) palette.push_back(static_cast<char>(rgb >> shift));

  std::string png("\x89PNG\r\n\x1a\n", 8);
  PutChunk(png, "IHDR", header);
  PutChunk(png, "PLTE", palette);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", "");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << png;
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

bool WriteFramePng(const std::string& path) {
  return WritePalettePng(&platform::Frame().pixels[0][0], platform::kScreenWidth, platform::kScreenHeight, path);
}

bool WriteTextScreenPng(const platform::TextScreen& screen, const std::string& path) {
  std::vector<uint8_t> pixels(static_cast<size_t>(platform::kTextPixelWidth) * platform::kTextPixelHeight);
  platform::RenderTextScreen(screen, pixels.data(), false);
  return WritePalettePng(pixels.data(), platform::kTextPixelWidth, platform::kTextPixelHeight, path);
}
