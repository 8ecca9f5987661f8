#pragma once
// The 640x480 framebuffer of palette indices and the rasterisers drawing into it.
#include <cstdint>

namespace platform {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// A rectangle of the screen, right and bottom edges excluded; empty when x1 <= x0.
struct ScreenArea {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  void Add(int x, int y);  // grows to hold the pixel
};

struct Framebuffer {
  uint8_t pixels[kScreenHeight][kScreenWidth];
  uint64_t version = 0;  // bumped on every change
  // What changed since the backend last showed the frame (it empties it then),
  // so a present copies only that part.
  ScreenArea changed;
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
