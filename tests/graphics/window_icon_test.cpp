// The windows' icon as vyx-icon makes it: each size in _NET_WM_ICON's layout, and
// one picture at every size (each one, averaged down to 16x16, is the 16x16 one).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "window_icon.h"

namespace {

// Each image of the list by its size, as the X property is read.
std::map<int, std::vector<uint32_t>> Images() {
  std::map<int, std::vector<uint32_t>> images;
  for (size_t at = 0; at + 2 <= window_icon::kIconsLength;) {
    const uint32_t width = window_icon::kIcons[at], height = window_icon::kIcons[at + 1];
    EXPECT_EQ(width, height) << "at " << at;
    if (width == 0 || width != height || at + 2 + width * height > window_icon::kIconsLength) break;
    images[static_cast<int>(width)].assign(window_icon::kIcons + at + 2,
                                           window_icon::kIcons + at + 2 + width * height);
    at += 2 + width * height;
  }
  return images;
}

// The mean of each factor x factor block of a side x side image, channel by channel.
std::vector<uint32_t> AveragedDown(const std::vector<uint32_t>& image, int side, int factor) {
  const int small = side / factor;
  std::vector<uint32_t> result(static_cast<size_t>(small) * small);
  for (int y = 0; y < small; ++y)
    for (int x = 0; x < small; ++x) {
      uint32_t pixel = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        int sum = 0;
        for (int dy = 0; dy < factor; ++dy)
          for (int dx = 0; dx < factor; ++dx)
            sum += image[static_cast<size_t>(y * factor + dy) * side + x * factor + dx] >> shift & 0xff;
        pixel |= static_cast<uint32_t>((sum + factor * factor / 2) / (factor * factor)) << shift;
      }
      result[static_cast<size_t>(y) * small + x] = pixel;
    }
  return result;
}

TEST(WindowIcon, HoldsEachSizeAWindowManagerPicksFrom) {
  std::vector<int> sizes;
  for (const auto& [size, image] : Images()) sizes.push_back(size);
  EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 64}));
}

TEST(WindowIcon, ShowsThePictureOfTheSmallestAtEverySize) {
  const auto images = Images();
  ASSERT_TRUE(images.contains(16));
  const std::vector<uint32_t>& smallest = images.at(16);
  for (const auto& [size, image] : images) {
    const auto averaged = AveragedDown(image, size, size / 16);
    int worst = 0;
    for (size_t i = 0; i < averaged.size(); ++i)
      for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>(averaged[i] >> shift & 0xff) -
                                         static_cast<int>(smallest[i] >> shift & 0xff)));
    // Rounding alone: the sizes are one crop of the board, each averaged from it.
    EXPECT_LE(worst, 2) << size << "x" << size << " averaged down differs from 16x16";
  }
  // Opaque: the picture fills every size.
  for (const auto& [size, image] : images)
    for (uint32_t pixel : image) ASSERT_EQ(pixel >> 24, 0xffu) << size << "x" << size;
}

}  // namespace
