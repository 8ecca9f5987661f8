// The line and circle rasterisers and their clipping to the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "graphics_fixture.h"
#include "platform/raster.h"

namespace {

using platform::ClearFrame;
using platform::GetPixel;
using Pixels = std::set<std::pair<int, int>>;

// Scans the whole screen through GetPixel, so the set holds on-screen coordinates only and two
// pictures can be compared with a plain ==.
Pixels PixelsOf(uint8_t colour) {
  Pixels set;
  for (int y = 0; y < platform::kScreenHeight; ++y)
    for (int x = 0; x < platform::kScreenWidth; ++x)
      if (GetPixel(x, y) == colour) set.insert({x, y});
  return set;
}

// Clears to 0 first, so that what an earlier call drew in colour 15 cannot count as part of this
// line.
Pixels LinePixels(int x1, int y1, int x2, int y2) {
  ClearFrame(0);
  platform::RasterLine(x1, y1, x2, y2, 15);
  return PixelsOf(15);
}

TEST(RasterLine, DrawsBothEndsAsOneUnbrokenRunEitherWay) {
  const struct {
    int x1, y1, x2, y2;
  } lines[] = {
      {10, 10, 10, 10}, {10, 10, 60, 10}, {10, 10, 10, 60}, {10, 10, 60, 60}, {60, 10, 10, 60},
      {10, 10, 61, 23}, {10, 10, 23, 61}, {61, 23, 10, 10}, {100, 50, 3, 49}, {5, 200, 7, 3},
  };
  for (const auto& l : lines) {
    const Pixels forward = LinePixels(l.x1, l.y1, l.x2, l.y2);
    EXPECT_TRUE(forward.count({l.x1, l.y1})) << l.x1 << "," << l.y1;
    EXPECT_TRUE(forward.count({l.x2, l.y2})) << l.x2 << "," << l.y2;
    const int dx = std::abs(l.x2 - l.x1), dy = std::abs(l.y2 - l.y1);
    // The longer axis sets the count: 10,10 to 61,23 has dx 51 and dy 13, so 52 pixels. A doubled
    // corner pixel or a gap would change the size.
    EXPECT_EQ(forward.size(), static_cast<size_t>(std::max(dx, dy) + 1));
    // One pixel per step of the longer axis, each touching the one before.
    for (const auto& [x, y] : forward) {
      if (x == l.x1 && y == l.y1) continue;
      bool touches = false;
      for (int ny = y - 1; ny <= y + 1; ++ny)
        for (int nx = x - 1; nx <= x + 1; ++nx) touches |= (nx != x || ny != y) && forward.contains({nx, ny});
      EXPECT_TRUE(touches) << x << "," << y;
    }
    // Swapping the ends must give the identical set, so the rounding of ties may not depend on the
    // direction of drawing.
    EXPECT_EQ(forward, LinePixels(l.x2, l.y2, l.x1, l.y1));
  }
}

TEST(RasterLine, StaysNearTheIdealLine) {
  const Pixels pixels = LinePixels(0, 0, 300, 70);
  // Half a pixel is the most that rounding to the nearest row can be off. At x = 15 the ideal
  // height is 3.5, so both 3 and 4 pass here; the closed form below settles such ties.
  for (const auto& [x, y] : pixels) EXPECT_LE(std::abs(y - x * 70.0 / 300), 0.5) << x;
}

// The line's closed form worked out for every step in 128 bits: at step i along the
// major axis the minor coordinate is i * minor / major rounded half up.
std::vector<uint8_t> ReferenceLine(int x1, int y1, int x2, int y2, uint8_t colour) {
  std::vector<uint8_t> picture(platform::kScreenWidth * platform::kScreenHeight, 0);
  // The ends are widened before subtracting, since INT_MAX - INT_MIN overflows an int. An exact
  // diagonal counts as x major.
  const bool xMajor = std::llabs(static_cast<long long>(x2) - x1) >= std::llabs(static_cast<long long>(y2) - y1);
  long long a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1, a2 = xMajor ? x2 : y2, b2 = xMajor ? y2 : x2;
  // Walking from the lower major coordinate makes the result the same for both orders of the ends.
  // The minor ends are swapped along, so b may now fall as a rises.
  if (a1 > a2) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  // Both spans can reach 2^32 - 1, which takes twice their product to nearly 2^65, too much for 64
  // bits. Only the size of the minor span is kept; its direction comes back when b is worked out.
  const __int128 major = a2 - a1, minor = std::llabs(b2 - b1);
  // Clipping the major axis here and at the loop's start keeps a line over the whole int range to
  // at most 640 steps, while a - a1 still counts from the true end.
  const long long last = std::min<long long>(a2, (xMajor ? platform::kScreenWidth : platform::kScreenHeight) - 1);
  for (long long a = std::max(a1, 0LL); a <= last; ++a) {
    // Adding major before dividing by 2 * major rounds halves up: with major 300, minor 70 and
    // step 15 it is (2100 + 300) / 600 = 4 for the exact 3.5. A single point has major 0 and must
    // not reach the division.
    const __int128 offset = major == 0 ? 0 : (2 * (a - a1) * minor + major) / (2 * major);
    // The rounded offset is a distance from b1, so on a falling line a tie moves away from b1 as
    // well: 3.5 becomes b1 - 4.
    const long long b = b2 >= b1 ? b1 + static_cast<long long>(offset) : b1 - static_cast<long long>(offset);
    const long long x = xMajor ? a : b, y = xMajor ? b : a;
    if (x >= 0 && x < platform::kScreenWidth && y >= 0 && y < platform::kScreenHeight)
      picture[y * platform::kScreenWidth + x] = colour;
  }
  return picture;
}

// Lines from anywhere in the int range, clipped to the screen, each way round: the
// same pixels as the closed form, and the frame's changed area is their box.
TEST(RasterLine, AnyEndpointsGiveTheClosedFormsPixels) {
  struct Ends {
    std::string name;
    int x1, y1, x2, y2;
  };
  // The two cases about 2^63 have a minor span of 2^31. At x = 0 the step i is 2^31 - 1 or 2^31,
  // so 2 * i * minor comes to 2^63 - 2^32 or exactly 2^63, one more than a signed 64-bit number
  // holds.
  std::vector<Ends> lines = {
      {"the whole range, shallow", INT_MIN, -100, INT_MAX, 600},
      {"the whole range, diagonal", INT_MIN, INT_MIN, INT_MAX, INT_MAX},
      {"the whole range, steep", -300, INT_MIN, 900, INT_MAX},
      {"2 i minor just under 2^63 at the screen's edge", INT_MIN + 1, 240 - (1 << 30), INT_MAX, 240 + (1 << 30)},
      {"2 i minor at 2^63 at the screen's edge", INT_MIN, 240 - (1 << 30), INT_MAX, 240 + (1 << 30)},
      {"from far off into the screen", -2000000000, 5, 320, 400},
      {"from the screen far off", 100, 100, 2000000000, -1500000000},
      {"corner to corner", 639, 0, 0, 479},
      {"through the screen, both ends off it", -50, -30, 700, 500},
      {"nearly vertical and long", 320, -1000000, 321, 1000000},
      {"a point", 7, 9, 7, 9},
  };
  // A fixed seed, so a failing line comes up again on the next run.
  std::mt19937 random(32);
  for (const long long range : {1000LL, 1000000LL, 2147483647LL}) {
    // The widest range stops at -2147483647, so INT_MIN itself is covered by the fixed lines above
    // and not by the random ones.
    std::uniform_int_distribution<long long> coordinate(-range, range);
    for (int k = 0; k < 40; ++k) {
      Ends line{"random within " + std::to_string(range), 0, 0, 0, 0};
      line.x1 = static_cast<int>(coordinate(random));
      line.y1 = static_cast<int>(coordinate(random));
      // Half of them start on the screen, so that most reach it.
      if (k % 2) line.x1 = static_cast<int>(random() % 640), line.y1 = static_cast<int>(random() % 480);
      line.x2 = static_cast<int>(coordinate(random));
      line.y2 = static_cast<int>(coordinate(random));
      lines.push_back(line);
    }
  }
  for (const auto& l : lines) {
    for (const bool reversed : {false, true}) {
      SCOPED_TRACE(l.name + ": " + std::to_string(l.x1) + "," + std::to_string(l.y1) + " to " +
                   std::to_string(l.x2) + "," + std::to_string(l.y2) + (reversed ? ", drawn backwards" : ""));
      ClearFrame(0);
      // ClearFrame marks the whole screen as changed, so the area is emptied before drawing;
      // otherwise it could not shrink to the line's own box.
      platform::Frame().changed = {};
      if (reversed) {
        platform::RasterLine(l.x2, l.y2, l.x1, l.y1, 15);
      } else {
        platform::RasterLine(l.x1, l.y1, l.x2, l.y2, 15);
      }
      const std::vector<uint8_t> expected = ReferenceLine(l.x1, l.y1, l.x2, l.y2, 15);
      const uint8_t* drawn = &platform::Frame().pixels[0][0];
      const auto differs = std::mismatch(expected.begin(), expected.end(), drawn);
      if (differs.first != expected.end()) {
        const long offset = differs.first - expected.begin();
        ADD_FAILURE() << "first differing pixel " << offset % 640 << "," << offset / 640;
        continue;
      }
      // Built from the expected picture. For a line that misses the screen nothing is added, and
      // the frame's area must then still equal an empty one.
      platform::ScreenArea box;
      for (size_t i = 0; i < expected.size(); ++i)
        if (expected[i]) box.Add(static_cast<int>(i % 640), static_cast<int>(i / 640));
      const platform::ScreenArea& changed = platform::Frame().changed;
      EXPECT_EQ(std::vector<int>({changed.x0, changed.y0, changed.x1, changed.y1}),
                std::vector<int>({box.x0, box.y0, box.x1, box.y1}));
    }
  }
}

TEST(RasterCircle, IsSymmetricRoundAndClosed) {
  // Around 320,240 even radius 200 stays on the screen, in rows 40 to 440, so clipping cannot
  // remove a mirrored pixel.
  for (int radius : {0, 1, 2, 5, 13, 40, 200}) {
    ClearFrame(0);
    const int cx = 320, cy = 240;
    platform::RasterCircle(cx, cy, radius, 6);
    const Pixels pixels = PixelsOf(6);
    ASSERT_FALSE(pixels.empty());
    for (const auto& [x, y] : pixels) {
      const int dx = x - cx, dy = y - cy;
      // These few mirrors are enough for all eight octants, because each mirrored pixel is itself
      // in the set and gets the same check: 3,4 demands 4,3, which in turn demands 4,-3.
      for (auto [mx, my] : {std::pair{dx, dy}, {-dx, dy}, {dx, -dy}, {dy, dx}, {-dy, -dx}})
        EXPECT_TRUE(pixels.count({cx + mx, cy + my})) << radius << ": " << dx << "," << dy;
      // For radius 0 this bound admits the centre alone, as its nearest neighbours are already 1
      // away.
      EXPECT_LT(std::abs(std::hypot(dx, dy) - radius), 0.75) << radius << ": " << dx << "," << dy;
    }
    for (auto [x, y] : {std::pair{cx + radius, cy}, {cx - radius, cy}, {cx, cy + radius}, {cx, cy - radius}})
      EXPECT_TRUE(pixels.count({x, y})) << radius;
    // Closed: every pixel has a neighbour on the outline.
    if (radius > 0)
      for (const auto& [x, y] : pixels) {
        int neighbours = 0;
        for (int ny = y - 1; ny <= y + 1; ++ny)
          for (int nx = x - 1; nx <= x + 1; ++nx) neighbours += (nx != x || ny != y) && pixels.contains({nx, ny});
        // Two neighbours are asked for because an arc that stops at a gap would have a single one
        // at its end. Radius 0 is left out, being one lone pixel.
        EXPECT_GE(neighbours, 2) << radius << ": " << x << "," << y;
      }
  }
}

TEST(RasterClipping, OnlyTheOnScreenPartIsDrawn) {
  // A line far longer than the screen paints exactly the row it crosses.
  ClearFrame(0);
  platform::RasterLine(-100000, 10, 100000, 10, 15);
  EXPECT_TRUE(AreaIs(0, 10, 639, 10, 15));
  // The count rules out paint outside row 10, which the area check alone would not show.
  EXPECT_EQ(PixelsOf(15).size(), 640u);

  ClearFrame(0);
  platform::RasterLine(-1000, -1000, 1000, 1000, 15);
  Pixels diagonal;
  // The diagonal leaves through the bottom edge at 479,479, so the columns from 480 on stay empty.
  for (int i = 0; i < 480; ++i) diagonal.insert({i, i});
  EXPECT_EQ(PixelsOf(15), diagonal);

  // The top of a huge circle whose centre lies below the screen.
  ClearFrame(0);
  // The topmost point is at row 100240 - 100000 = 240, right in the middle of the screen.
  platform::RasterCircle(320, 100240, 100000, 15);
  const Pixels arc = PixelsOf(15);
  EXPECT_TRUE(arc.count({320, 240}));
  EXPECT_FALSE(arc.count({320, 239}));
  for (const auto& [x, y] : arc)
    if (x > 0) {
      // The arc mirrors about x = 320. Column 0 is skipped because its mirror, 640, is off the
      // screen.
      EXPECT_TRUE(arc.count({640 - x, y})) << x << "," << y;
    }
}

TEST(RasterClipping, DrawingOffTheScreenChangesNothing) {
  ClearFrame(0);
  // Read after the clear, so that it is the drawing calls alone that must leave it as it is.
  const auto before = platform::Frame().version;
  platform::PutPixel(-1, 0, 15);
  platform::PutPixel(640, 0, 15);
  platform::PutPixel(0, 480, 15);
  platform::PutPixel(INT_MIN, INT_MAX, 15);
  platform::RasterLine(INT_MIN, INT_MIN, INT_MAX, INT_MIN, 15);
  platform::RasterLine(INT_MAX, INT_MIN, INT_MAX, INT_MAX, 15);
  platform::RasterLine(-5, -5, -5000, 900, 15);
  platform::RasterLine(700, -1, INT_MAX, INT_MAX, 15);
  platform::RasterCircle(-200, 240, 100, 15);
  platform::RasterCircle(320, 240, INT_MAX, 15);  // far outside every corner
  // The rightmost reach is INT_MIN + INT_MAX = -1, one pixel short of the screen.
  platform::RasterCircle(INT_MIN, INT_MIN, INT_MAX, 15);
  platform::RasterCircle(320, 240, -3, 15);
  EXPECT_EQ(platform::Frame().version, before);
  EXPECT_EQ(InkBox().right, -1);
  EXPECT_EQ(GetPixel(-1, 0), 0);
  EXPECT_EQ(GetPixel(0, 480), 0);
}

TEST(RasterFrame, VersionAndChangedAreaMoveOnlyWhenAPixelChanges) {
  ClearFrame(0);
  // A reference, so the checks below see what later drawing does to the area.
  auto& changed = platform::Frame().changed;
  EXPECT_EQ(changed.x1 - changed.x0, 640);
  EXPECT_EQ(changed.y1 - changed.y0, 480);
  changed = {};
  auto version = platform::Frame().version;
  // Writing the colour a pixel already has is no change, and neither is a line wholly left of the
  // screen.
  platform::PutPixel(5, 5, 0);
  platform::RasterLine(-10, 3, -1, 3, 15);
  EXPECT_EQ(platform::Frame().version, version);
  EXPECT_TRUE(changed.Empty());
  platform::PutPixel(5, 5, 9);
  platform::RasterLine(20, 7, 30, 9, 9);
  EXPECT_GT(platform::Frame().version, version);
  // The area is the box around both drawings, the pixel at 5,5 and the line to 30,9. Its right and
  // bottom edges are exclusive, hence 31 and 10.
  EXPECT_EQ(changed.x0, 5);
  EXPECT_EQ(changed.y0, 5);
  EXPECT_EQ(changed.x1, 31);
  EXPECT_EQ(changed.y1, 10);
  EXPECT_EQ(GetPixel(5, 5), 9);
  version = platform::Frame().version;
  ClearFrame(0);
  EXPECT_GT(platform::Frame().version, version);
  EXPECT_EQ(GetPixel(5, 5), 0);
}

}  // namespace
