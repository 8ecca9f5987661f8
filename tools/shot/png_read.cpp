/*
 * Unpacks a palette PNG into its size, palette and one index byte per pixel. ReadPalettePng walks
 * the chunks once, checking checksums and gathering header, palette and packed data, and only then
 * inflates the data and strips the filter byte from each row. Failures before the picture is reset
 * leave the caller's `pixels` as they were; later ones may leave them part filled.
 */
#include "png_read.h"

#include <zlib.h>

#include <fstream>
#include <sstream>

namespace {

uint32_t Big32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

const std::string kSignature("\x89PNG\r\n\x1a\n", 8);

}  // namespace

bool ReadPalettePng(const std::filesystem::path& path, PngPixels& pixels, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "cannot read " + path.string();
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  const std::string bytes = buffer.str();
  if (bytes.compare(0, kSignature.size(), kSignature) != 0) {
    why = path.string() + " is no PNG file";
    return false;
  }
  pixels = PngPixels{};
  std::string packed;
  bool header = false;
  for (size_t at = kSignature.size(); at + 12 <= bytes.size();) {
    const uint32_t length = Big32(bytes, at);
    // Twelve bytes are the length, type and checksum around the data, and the loop condition keeps
    // this subtraction from wrapping. A chunk longer than the rest of the file ends the walk, and
    // the checks below judge what was gathered.
    if (length > bytes.size() - at - 12) break;
    const std::string type = bytes.substr(at + 4, 4), data = bytes.substr(at + 8, length);
    if (crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + at + 4), length + 4) !=
        Big32(bytes, at + 8 + length)) {
      why = path.string() + ": damaged " + type + " chunk";
      return false;
    }
    if (type == "IHDR" && length == 13) {
      pixels.width = static_cast<int>(Big32(data, 0));
      pixels.height = static_cast<int>(Big32(data, 4));
      header = data.substr(8, 5) == std::string("\x08\x03\x00\x00\x00", 5);
    } else if (type == "PLTE") {
      pixels.palette = data;
    } else if (type == "IDAT") {
      // One zlib stream may be split over several chunks, so the pieces are joined in file order.
      packed += data;
    }
    at += 12 + length;
  }
  if (!header || pixels.width <= 0 || pixels.height <= 0 || pixels.width > 4096 || pixels.height > 4096) {
    why = path.string() + " is not an 8-bit palette picture";
    return false;
  }
  const size_t stride = static_cast<size_t>(pixels.width) + 1;  // the filter byte first
  std::vector<uint8_t> raw(stride * pixels.height);
  uLongf rawSize = raw.size();
  // A stream that unpacks short still gives Z_OK, so the size must match too: a 3 by 2 picture
  // needs 2 rows of 4 bytes, 8 in all.
  if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(packed.data()), packed.size()) != Z_OK ||
      rawSize != raw.size()) {
    why = path.string() + ": the pixel data does not unpack to the picture's size";
    return false;
  }
  pixels.indices.reserve(raw.size() - pixels.height);
  for (size_t row = 0; row < static_cast<size_t>(pixels.height); ++row) {
    if (raw[row * stride] != 0) {
      why = path.string() + ": row " + std::to_string(row) + " has a filter";
      return false;
    }
    pixels.indices.insert(pixels.indices.end(), raw.begin() + row * stride + 1, raw.begin() + (row + 1) * stride);
  }
  return true;
}
