#pragma once
// Reads back the PNG pictures that png_shot.h writes: 8-bit palette images, not
// interlaced, every row without a filter, each chunk's checksum right.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct PngPixels {
  int width = 0, height = 0;
  std::string palette;           // RGB triples
  std::vector<uint8_t> indices;  // palette indices, row by row
};

// False, with the reason in `why`, for a missing file or any other kind of PNG.
bool ReadPalettePng(const std::filesystem::path& path, PngPixels& pixels, std::string& why);
