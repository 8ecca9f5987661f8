#include "platform/raster.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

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

// Plots pixels of one colour and, when done, notes in the frame what they changed
// (a pixel already in the colour is no change), once for all of them.
class Pen {
 public:
  explicit Pen(uint8_t colour) : colour_(colour) {}
  Pen(const Pen&) = delete;
  Pen& operator=(const Pen&) = delete;
  ~Pen() {
    if (changes_ == 0) return;
    frame_.version += changes_;
    frame_.changed.Add(left_, top_);
    if (right_ != left_ || bottom_ != top_) frame_.changed.Add(right_, bottom_);
  }

  void Plot(long long x, long long y) {
    if (!OnScreen(x, y)) return;
    uint8_t& pixel = frame_.pixels[y][x];
    if (pixel == colour_) return;
    pixel = colour_;
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    if (changes_++ == 0) {
      left_ = right_ = px;
      top_ = bottom_ = py;
      return;
    }
    left_ = std::min(left_, px);
    right_ = std::max(right_, px);
    top_ = std::min(top_, py);
    bottom_ = std::max(bottom_, py);
  }

 private:
  Framebuffer& frame_ = Frame();
  uint8_t colour_;
  uint64_t changes_ = 0;
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;  // the changed pixels' box, edges included
};

// (2 * i * minor + major) / (2 * major) and its remainder: the minor offset at step
// i of a line. In 64 bits when the product fits; only a line that reaches the screen
// from billions of pixels away needs 128.
std::pair<long long, long long> OffsetAt(long long i, long long minor, long long major) {
  long long product = 0;
  if (!__builtin_mul_overflow(2 * i, minor, &product) && product <= LLONG_MAX - major) {
    const long long n = product + major;
    return {n / (2 * major), n % (2 * major)};
  }
  const Wide n = 2 * static_cast<Wide>(i) * minor + major;
  return {static_cast<long long>(n / (2 * major)), static_cast<long long>(n % (2 * major))};
}

// The Bresenham line: at step i along the major axis the minor coordinate is
// i * minor / major rounded half up, found once for the first step on the screen and
// carried on from there. Only the steps that can land on the screen are visited, so
// lines of any length cost at most one screen width.
template <bool kAIsX>
void MajorAxisLine(long long a1, long long b1, long long a2, long long b2, uint8_t colour) {
  if (a1 > a2) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  const long long major = a2 - a1;
  const long long minor = std::llabs(b2 - b1);
  const long long step = b2 >= b1 ? 1 : -1;
  const long long first = std::max(a1, 0LL);
  const long long last = std::min(a2, static_cast<long long>(kAIsX ? kScreenWidth - 1 : kScreenHeight - 1));
  if (first > last) return;
  Pen pen(colour);
  if (major == 0) {
    pen.Plot(a1, b1);
    return;
  }
  auto [offset, remainder] = OffsetAt(first - a1, minor, major);
  long long b = b1 + step * offset;
  for (long long a = first; a <= last; ++a) {
    if constexpr (kAIsX) {
      pen.Plot(a, b);
    } else {
      pen.Plot(b, a);
    }
    // minor <= major: the offset grows by one at most per step.
    remainder += 2 * minor;
    if (remainder >= 2 * major) {
      remainder -= 2 * major;
      b += step;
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

void PutPixel(int x, int y, uint8_t colour) { Pen(colour).Plot(x, y); }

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
    MajorAxisLine<true>(x1, y1, x2, y2, colour);
  } else {
    MajorAxisLine<false>(y1, x1, y2, x2, colour);
  }
}

void RasterCircle(int cx, int cy, int radius, uint8_t colour) {
  if (radius < 0) return;
  const long long r = radius, x0 = cx, y0 = cy;
  // Nothing of the outline can reach the screen when its bounding box misses it.
  if (x0 + r < 0 || x0 - r >= kScreenWidth || y0 + r < 0 || y0 - r >= kScreenHeight) return;
  const long long end = OctantEnd(r);
  Pen pen(colour);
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
    pen.Plot(x0 + t, y0 - y);
    pen.Plot(x0 - t, y0 - y);
    pen.Plot(x0 + t, y0 + y);
    pen.Plot(x0 - t, y0 + y);
  });
  visit(y0, kScreenHeight, [&](long long t, long long y) {
    pen.Plot(x0 + y, y0 + t);
    pen.Plot(x0 - y, y0 + t);
    pen.Plot(x0 + y, y0 - t);
    pen.Plot(x0 - y, y0 - t);
  });
}

}  // namespace platform
