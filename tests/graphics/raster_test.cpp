// The line and circle rasterisers and their clipping to the screen.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

#include "graphics_fixture.h"
#include "platform/raster.h"

namespace {

using platform::ClearFrame;
using platform::GetPixel;
using Pixels = std::set<std::pair<int, int>>;

// Scans the whole screen instead of an expected box, so stray pixels anywhere make the compared
// sets differ.
Pixels PixelsOf(uint8_t colour) {
  Pixels set;
  for (int y = 0; y < platform::kScreenHeight; ++y)
    for (int x = 0; x < platform::kScreenWidth; ++x)
      if (GetPixel(x, y) == colour) set.insert({x, y});
  return set;
}

// Each call clears the frame first, so the returned set holds this line alone and two results can
// be compared.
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
    // The longer axis sets the count: from (10,10) to (61,23) it is 51 steps across against 13
    // down, so 52 pixels with both ends.
    EXPECT_EQ(forward.size(), static_cast<size_t>(std::max(dx, dy) + 1));
    // One pixel per step of the longer axis, each touching the one before.
    for (const auto& [x, y] : forward) {
      // The start has no pixel before it. Skipping it also lets the one-point line pass, whose
      // only pixel has no neighbour at all.
      if (x == l.x1 && y == l.y1) continue;
      bool touches = false;
      for (int ny = y - 1; ny <= y + 1; ++ny)
        for (int nx = x - 1; nx <= x + 1; ++nx) touches |= (nx != x || ny != y) && forward.contains({nx, ny});
      EXPECT_TRUE(touches) << x << "," << y;
    }
    // Drawing from the other end must choose the same pixels, so halfway cases have to round the
    // same way in both directions.
    EXPECT_EQ(forward, LinePixels(l.x2, l.y2, l.x1, l.y1));
  }
}

TEST(RasterLine, StaysNearTheIdealLine) {
  const Pixels pixels = LinePixels(0, 0, 300, 70);
  // Half a pixel is allowed inclusively because exact ties occur: at x = 15 the ideal height is
  // 3.5, and both 3 and 4 are as near as a pixel can get.
  for (const auto& [x, y] : pixels) EXPECT_LE(std::abs(y - x * 70.0 / 300), 0.5) << x;
}

TEST(RasterCircle, IsSymmetricRoundAndClosed) {
  // With the centre at (320,240) even radius 200 spans only y 40 to 440, so clipping plays no
  // part. Radius 0 must give the centre pixel alone.
  for (int radius : {0, 1, 2, 5, 13, 40, 200}) {
    ClearFrame(0);
    const int cx = 320, cy = 240;
    platform::RasterCircle(cx, cy, radius, 6);
    const Pixels pixels = PixelsOf(6);
    ASSERT_FALSE(pixels.empty());
    for (const auto& [x, y] : pixels) {
      const int dx = x - cx, dy = y - cy;
      // Mirroring across both axes and swapping dx with dy ties all eight octants together, so an
      // error in one of them shows up.
      for (auto [mx, my] : {std::pair{dx, dy}, {-dx, dy}, {dx, -dy}, {dy, dx}, {-dy, -dx}})
        EXPECT_TRUE(pixels.count({cx + mx, cy + my})) << radius << ": " << dx << "," << dy;
      EXPECT_LT(std::abs(std::hypot(dx, dy) - radius), 0.75) << radius << ": " << dx << "," << dy;
    }
    for (auto [x, y] : {std::pair{cx + radius, cy}, {cx - radius, cy}, {cx, cy + radius}, {cx, cy - radius}})
      EXPECT_TRUE(pixels.count({x, y})) << radius;
    // Closed: every pixel has a neighbour on the outline.
    if (radius > 0)
      for (const auto& [x, y] : pixels) {
        // On a closed outline each pixel touches at least two others, while a loose end would
        // touch just one. Radius 0 is left out, having a single pixel.
        int neighbours = 0;
        for (int ny = y - 1; ny <= y + 1; ++ny)
          for (int nx = x - 1; nx <= x + 1; ++nx) neighbours += (nx != x || ny != y) && pixels.contains({nx, ny});
        EXPECT_GE(neighbours, 2) << radius << ": " << x << "," << y;
      }
  }
}

TEST(RasterClipping, OnlyTheOnScreenPartIsDrawn) {
  // A line far longer than the screen paints exactly the row it crosses.
  ClearFrame(0);
  platform::RasterLine(-100000, 10, 100000, 10, 15);
  EXPECT_TRUE(AreaIs(0, 10, 639, 10, 15));
  EXPECT_EQ(PixelsOf(15).size(), 640u);

  ClearFrame(0);
  platform::RasterLine(-1000, -1000, 1000, 1000, 15);
  Pixels diagonal;
  // Both coordinates run equal along this line, and the screen's 480 rows end it before its 640
  // columns do.
  for (int i = 0; i < 480; ++i) diagonal.insert({i, i});
  EXPECT_EQ(PixelsOf(15), diagonal);

  // The top of a huge circle whose centre lies below the screen.
  ClearFrame(0);
  // The top lies at 100240 - 100000 = 240, so row 240 is reached and row 239 is not. The radius
  // squared is 10,000,000,000, more than 32 bits hold.
  platform::RasterCircle(320, 100240, 100000, 15);
  const Pixels arc = PixelsOf(15);
  EXPECT_TRUE(arc.count({320, 240}));
  EXPECT_FALSE(arc.count({320, 239}));
  for (const auto& [x, y] : arc)
    if (x > 0) {
      // The centre column is 320, so x mirrors to 640 - x. Column 0 would land on 640, just off
      // the screen, and is skipped.
      EXPECT_TRUE(arc.count({640 - x, y})) << x << "," << y;
    }
}

TEST(RasterClipping, DrawingOffTheScreenChangesNothing) {
  ClearFrame(0);
  const auto before = platform::Frame().version;
  platform::PutPixel(-1, 0, 15);
  platform::PutPixel(640, 0, 15);
  platform::PutPixel(0, 480, 15);
  platform::PutPixel(INT_MIN, INT_MAX, 15);
  // The span between these ends does not fit in an int, so clipping has to work in a wider type
  // and still draw nothing.
  platform::RasterLine(INT_MIN, INT_MIN, INT_MAX, INT_MIN, 15);
  platform::RasterLine(INT_MAX, INT_MIN, INT_MAX, INT_MAX, 15);
  platform::RasterLine(-5, -5, -5000, 900, 15);
  platform::RasterLine(700, -1, INT_MAX, INT_MAX, 15);
  // The circle ends at x = -200 + 100 = -100, still left of the screen.
  platform::RasterCircle(-200, 240, 100, 15);
  platform::RasterCircle(320, 240, INT_MAX, 15);  // far outside every corner
  platform::RasterCircle(INT_MIN, INT_MIN, INT_MAX, 15);
  // A negative radius draws nothing and must not be taken as its absolute value, which would put a
  // circle in mid-screen.
  platform::RasterCircle(320, 240, -3, 15);
  // An unchanged version shows that nothing was written at all, which is stricter than finding the
  // screen still black.
  EXPECT_EQ(platform::Frame().version, before);
  EXPECT_EQ(InkBox().right, -1);
  EXPECT_EQ(GetPixel(-1, 0), 0);
  EXPECT_EQ(GetPixel(0, 480), 0);
}

TEST(RasterFrame, VersionAndChangedAreaMoveOnlyWhenAPixelChanges) {
  ClearFrame(0);
  // Taken by reference, so emptying it below resets the frame's own record and later drawing is
  // seen through the same name.
  auto& changed = platform::Frame().changed;
  EXPECT_EQ(changed.x1 - changed.x0, 640);
  EXPECT_EQ(changed.y1 - changed.y0, 480);
  changed = {};
  auto version = platform::Frame().version;
  // Writing colour 0 over colour 0 changes no pixel, so neither the version nor the area may move.
  platform::PutPixel(5, 5, 0);
  platform::RasterLine(-10, 3, -1, 3, 15);
  EXPECT_EQ(platform::Frame().version, version);
  EXPECT_TRUE(changed.Empty());
  platform::PutPixel(5, 5, 9);
  platform::RasterLine(20, 7, 30, 9, 9);
  EXPECT_GT(platform::Frame().version, version);
  EXPECT_EQ(changed.x0, 5);
  EXPECT_EQ(changed.y0, 5);
  // The area joins both drawings and its far edges are exclusive: the line reaches x = 30 and y =
  // 9, giving 31 and 10, while the single pixel sets the near corner (5,5).
  EXPECT_EQ(changed.x1, 31);
  EXPECT_EQ(changed.y1, 10);
  EXPECT_EQ(GetPixel(5, 5), 9);
  version = platform::Frame().version;
  ClearFrame(0);
  EXPECT_GT(platform::Frame().version, version);
  EXPECT_EQ(GetPixel(5, 5), 0);
}

}  // namespace
