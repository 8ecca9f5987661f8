#pragma once
// Pictures of the screens as PNG files: the graphics framebuffer, or a text
// screen drawn with the 8x16 code page 437 font.
#include <string>

#include "platform/console.h"

// Both return false when the file cannot be written.
bool WriteFramePng(const std::string& path);
bool WriteTextScreenPng(const platform::TextScreen& screen, const std::string& path);
