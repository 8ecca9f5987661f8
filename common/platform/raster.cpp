#include "platform/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {

void ScreenArea::Add(int x, int y) {
  if (Empty()) {
    *this = {x, y, x + 1, y + 1};
    return;
  }
  x0 = std::min(x0, x);
  y0 = std::min(y0, y);
  x1 = std::max(x1, x + 1);
  y1 = std::max(y1, y + 1);
}

Framebuffer& Frame() {
  static Framebuffer frame{};
  return frame;
}

const uint32_t kPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

namespace {

// Wide enough for products of two differences of any int coordinates.
using Wide = __int128;

bool OnScreen(long long x, long long y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }

void Plot(long long x, long long y, uint8_t colour) {
  if (!OnScreen(x, y)) return;
  uint8_t& pixel = Frame().pixels[y][x];
  if (pixel == colour) return;
  pixel = colour;
  ++Frame().version;
  Frame().changed.Add(static_cast<int>(x), static_cast<int>(y));
}

// The Bresenham line in closed form: at step i along the major axis the minor
// coordinate is i * minor / major rounded half up. Only the steps that can land
// on the screen are visited, so lines of any length cost at most one screen width.
void MajorAxisLine(long long a1, long long b1, long long a2, long long b2, bool aIsX, uint8_t colour) {
  if (a1 > a2) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  const long long major = a2 - a1;
  const long long minor = std::llabs(b2 - b1);
  const long long step = b2 >= b1 ? 1 : -1;
  const long long limit = aIsX ? kScreenWidth - 1 : kScreenHeight - 1;
  const long long first = std::max(a1, 0LL);
  const long long last = std::min(a2, limit);
  for (long long a = first; a <= last; ++a) {
    const Wide i = a - a1;
    const long long offset =
        major == 0 ? 0 : static_cast<long long>((2 * i * minor + major) / (2 * static_cast<Wide>(major)));
    const long long b = b1 + step * offset;
    if (aIsX) {
      Plot(a, b, colour);
    } else {
      Plot(b, a, colour);
    }
  }
}

long long IntegerSqrt(unsigned long long n) {
  auto root = static_cast<unsigned long long>(std::sqrt(static_cast<long double>(n)));
  while (root > 0 && static_cast<Wide>(root) * root > n) --root;
  while (static_cast<Wide>(root + 1) * (root + 1) <= n) ++root;
  return static_cast<long long>(root);
}

// The midpoint circle's y for column t of the first octant: the y whose pixel
// centre lies nearest the circle, i.e. the largest y with (y - 1/2)^2 < r^2 - t^2.
long long OctantY(long long radius, long long t) {
  const Wide n = static_cast<Wide>(radius) * radius - static_cast<Wide>(t) * t;
  long long y = IntegerSqrt(static_cast<unsigned long long>(n));
  if (4 * static_cast<Wide>(y + 1) * (y + 1) - 4 * static_cast<Wide>(y + 1) + 1 < 4 * n) ++y;
  return y;
}

// The last column of the first octant: the largest t with t <= OctantY(t).
long long OctantEnd(long long radius) {
  long long low = 0, high = radius;
  while (low < high) {
    const long long mid = low + (high - low + 1) / 2;
    if (mid <= OctantY(radius, mid)) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  return low;
}

}  // namespace

void PutPixel(int x, int y, uint8_t colour) { Plot(x, y, colour); }

uint8_t GetPixel(int x, int y) { return OnScreen(x, y) ? Frame().pixels[y][x] : 0; }

void ClearFrame(uint8_t colour) {
  auto& frame = Frame();
  std::fill(&frame.pixels[0][0], &frame.pixels[0][0] + sizeof frame.pixels, colour);
  ++frame.version;
  frame.changed = {0, 0, kScreenWidth, kScreenHeight};
}

void RasterLine(int x1, int y1, int x2, int y2, uint8_t colour) {
  const long long dx = std::llabs(static_cast<long long>(x2) - x1);
  const long long dy = std::llabs(static_cast<long long>(y2) - y1);
  if (dx >= dy) {
    MajorAxisLine(x1, y1, x2, y2, true, colour);
  } else {
    MajorAxisLine(y1, x1, y2, x2, false, colour);
  }
}

void RasterCircle(int cx, int cy, int radius, uint8_t colour) {
  if (radius < 0) return;
  const long long r = radius, x0 = cx, y0 = cy;
  // Nothing of the outline can reach the screen when its bounding box misses it.
  if (x0 + r < 0 || x0 - r >= kScreenWidth || y0 + r < 0 || y0 - r >= kScreenHeight) return;
  const long long end = OctantEnd(r);
  // Each octant point (t, y) appears eight times by symmetry; t walks the axis
  // along which the octant runs. Only the t for which centre + t or centre - t
  // falls on the screen are visited.
  auto visit = [&](long long centre, long long size, auto plot) {
    const long long ranges[2][2] = {{-centre, size - 1 - centre}, {centre - size + 1, centre}};
    for (const auto& range : ranges) {
      const long long to = std::min(end, range[1]);
      for (long long t = std::max(0LL, range[0]); t <= to; ++t) plot(t, OctantY(r, t));
    }
  };
  visit(x0, kScreenWidth, [&](long long t, long long y) {
    Plot(x0 + t, y0 - y, colour);
    Plot(x0 - t, y0 - y, colour);
    Plot(x0 + t, y0 + y, colour);
    Plot(x0 - t, y0 + y, colour);
  });
  visit(y0, kScreenHeight, [&](long long t, long long y) {
    Plot(x0 + y, y0 + t, colour);
    Plot(x0 - y, y0 + t, colour);
    Plot(x0 + y, y0 - t, colour);
    Plot(x0 - y, y0 - t, colour);
  });
}

}  // namespace platform
