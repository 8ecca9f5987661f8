#pragma once
// The windows' own icon (SDL_SetWindowIcon), made at build time by vyx-icon from
// the board the game draws: 0xAARRGGBB, row by row.
#include <cstdint>

namespace window_icon {
inline constexpr int kSize = 48;
extern const uint32_t kPixels[kSize * kSize];
}  // namespace window_icon
