// Placeholder until the rasterisers land.
#include "raster.h"
namespace platform {
Framebuffer& Frame() { static Framebuffer frame{}; return frame; }
const uint32_t kPalette[16] = {};
void PutPixel(int, int, uint8_t) {}
uint8_t GetPixel(int, int) { return 0; }
void ClearFrame(uint8_t) {}
void RasterLine(int, int, int, int, uint8_t) {}
void RasterCircle(int, int, int, uint8_t) {}
}
