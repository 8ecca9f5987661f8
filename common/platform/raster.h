#pragma once
// The 640x480 framebuffer of palette indices and the rasterisers drawing into it.
#include <cstdint>

namespace platform {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

struct Framebuffer {
  uint8_t pixels[kScreenHeight][kScreenWidth];
  uint64_t version = 0;  // bumped on every change
};

Framebuffer& Frame();

// The standard 16-colour VGA palette, 0xRRGGBB.
extern const uint32_t kPalette[16];

// Rasterisers: clip to the screen, write nothing outside it.
void PutPixel(int x, int y, uint8_t colour);
uint8_t GetPixel(int x, int y);  // 0 outside the screen
void ClearFrame(uint8_t colour);
void RasterLine(int x1, int y1, int x2, int y2, uint8_t colour);
void RasterCircle(int cx, int cy, int radius, uint8_t colour);

}  // namespace platform
