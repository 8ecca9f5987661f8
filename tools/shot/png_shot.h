#pragma once
// Pictures of the screens as PNG files: the graphics framebuffer, or a text
// screen drawn with the 8x16 code page 437 font; and any true-colour picture.
#include <cstdint>
#include <string>

#include "platform/console.h"

// Each returns false when the file cannot be written.
bool WriteFramePng(const std::string& path);
bool WriteTextScreenPng(const platform::TextScreen& screen, const std::string& path);
// `pixels` row by row as 0xAARRGGBB (alpha 255: opaque).
bool WriteRgbaPng(const uint32_t* pixels, int width, int height, const std::string& path);
