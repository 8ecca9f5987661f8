#pragma once
// Helpers for pixel tests: a headless program run with graphics started in a
// folder holding the driver and font files, and looks at the framebuffer.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "headless_run.h"
#include "platform/graphics.h"
#include "platform/raster.h"
#include "test_folder.h"

// Runs `body` with graphics started (detected driver and mode).
inline RunResult RunWithGraphics(const std::function<void()>& body) {
  TestFolder folder(kGraphicsFiles);
  platform::HeadlessDevice device;
  return RunHeadless(device, [&] {
    int16_t driver = 0, mode = 0;
    InitGraph(driver, mode, "");
    body();
  });
}

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool Empty() const { return right < 0; }
};

// The smallest box around every pixel that is not `background`.
inline Box InkBox(uint8_t background = 0) {
  Box box;
  for (int y = 0; y < platform::kScreenHeight; ++y)
    for (int x = 0; x < platform::kScreenWidth; ++x)
      if (platform::GetPixel(x, y) != background) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
  return box;
}

// True when every pixel of (x1, y1)-(x2, y2), both corners included, has `colour`.
inline bool AreaIs(int x1, int y1, int x2, int y2, uint8_t colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (platform::GetPixel(x, y) != colour) return false;
  return true;
}

// The screen as it is now, to compare two drawings.
inline std::vector<uint8_t> Snapshot() {
  const auto& pixels = platform::Frame().pixels;
  return std::vector<uint8_t>(&pixels[0][0], &pixels[0][0] + sizeof pixels);
}
