/*
 * Packs pixels into PNG files. The three public functions bring their source to rows of bytes,
 * palette indices or RGBA, and all end in WritePng, which puts a filter byte before each row,
 * deflates the whole and lays out the chunks in memory. The file is opened only after that, so a
 * failed compression leaves an existing file untouched.
 */
#include "png_shot.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/raster.h"
#include "platform/text_screen_picture.h"

namespace {

// Most significant byte first, as PNG stores its numbers: 640 is 0x280 and goes out as 00 00 02
// 80.
void PutBig32(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

// The length counts the data alone, while the checksum covers the type and the data.
void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBig32(out, static_cast<uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  out += body;
  PutBig32(out, static_cast<uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// A PNG of `height` rows of `rowBytes` bytes each, in the colour type the header names.
bool WritePng(const uint8_t* rows, size_t rowBytes, int width, int height, const char* typeBytes,
              const std::string& palette, const std::string& path) {
  std::vector<uint8_t> raw;
  raw.reserve((rowBytes + 1) * height);
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no row filter
    raw.insert(raw.end(), rows + y * rowBytes, rows + (y + 1) * rowBytes);
  }
  // compressBound gives the worst case for the buffer; compress2 then sets packedSize to the bytes
  // used, and the resize below cuts off the rest.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    return false;
  packed.resize(packedSize);

  std::string header;
  PutBig32(header, static_cast<uint32_t>(width));
  PutBig32(header, static_cast<uint32_t>(height));
  // The explicit length matters: the type bytes hold zeros, at which a plain C string would end.
  header += std::string(typeBytes, 5);

  std::string png("\x89PNG\r\n\x1a\n", 8);
  PutChunk(png, "IHDR", header);
  if (!palette.empty()) PutChunk(png, "PLTE", palette);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", "");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << png;
  // Closing flushes the stream, so the state tested next covers a late write error as well as a
  // failed open.
  out.close();
  return static_cast<bool>(out);
}

// An 8-bit palette PNG of `width` x `height` indices into the 16-colour palette.
bool WritePalettePng(const uint8_t* pixels, int width, int height, const std::string& path) {
  std::string palette;
  for (uint32_t rgb : platform::kPalette)
    for (int shift = 16; shift >= 0; shift -= 8) palette.push_back(static_cast<char>(rgb >> shift));
  // depth 8, palette, deflate, no filter, no interlace
  return WritePng(pixels, width, width, height, "\x08\x03\x00\x00\x00", palette, path);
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

bool WriteRgbaPng(const uint32_t* pixels, int width, int height, const std::string& path) {
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(width) * height * 4);
  // The shift order turns 0xAARRGGBB into R, G, B, A: 0xFF102030 becomes 10 20 30 FF.
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i)
    for (int shift : {16, 8, 0, 24}) bytes.push_back(static_cast<uint8_t>(pixels[i] >> shift));
  // depth 8, RGBA, deflate, no filter, no interlace
  return WritePng(bytes.data(), static_cast<size_t>(width) * 4, width, height, "\x08\x06\x00\x00\x00", "", path);
}
