#pragma once
// The windows' own icon, made at build time by vyx-icon from the board the game
// draws, in the sizes a title bar and a task switcher pick from. kIcons is laid
// out as X's _NET_WM_ICON: for each size its width, its height, then its pixels
// (0xAARRGGBB, row by row), smallest first.
#include <cstddef>
#include <cstdint>

namespace window_icon {
inline constexpr int kSizes[] = {16, 32, 48, 64};
inline constexpr size_t kIconsLength = [] {
  size_t length = 0;
  for (int size : kSizes) length += 2 + static_cast<size_t>(size) * size;
  return length;
}();
extern const uint32_t kIcons[kIconsLength];
}  // namespace window_icon
