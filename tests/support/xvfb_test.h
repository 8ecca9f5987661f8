#pragma once
// A fixture for tests of a real window: a private Xvfb screen of 1024x768, where the
// start rule (80 % of the desktop) opens the window at scale 1, 640x480, and xdotool
// to drive it. Without Xvfb or xdotool the test skips itself.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "x_display.h"

// The sizes of the programs' window icon, smallest first.
inline const std::vector<std::pair<int, int>> kWindowIconSizes = {{16, 16}, {32, 32}, {48, 48}, {64, 64}};

class XvfbTest : public testing::Test {
 protected:
  // A derived SetUp calls this first and returns when IsSkipped() or HasFatalFailure().
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool"})
      if (!ProgramAvailable(tool)) GTEST_SKIP() << tool << " is not installed";
    const auto [width, height] = ScreenSize();
    display_.emplace(width, height);
    ASSERT_TRUE(display_->Running()) << "Xvfb did not start";
  }

  // The screen's size; a bigger one opens the window at a bigger scale.
  virtual std::pair<int, int> ScreenSize() const { return {1024, 768}; }

  // window_ and rect_: the window titled Vyx, once it is mapped.
  void FindVyxWindow() {
    window_ = display_->FindWindow("Vyx");
    ASSERT_NE(window_, 0u) << "no window titled Vyx";
    rect_ = display_->Geometry(window_);
  }

  void Tool(const std::vector<std::string>& args) {
    ASSERT_TRUE(RunTool(args)) << args[0] << " " << args[1] << " failed";
  }

  void Focus() { Tool({"xdotool", "windowfocus", "--sync", std::to_string(window_)}); }

  // Screenshots of the window until `shows` holds of one or `timeout` has passed
  // (presents arrive a little later); the last one taken.
  std::vector<uint32_t> ShotWhen(const std::function<bool(const std::vector<uint32_t>&)>& shows, Ms timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::vector<uint32_t> shot = display_->Screenshot(rect_);
    while (!shows(shot) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(Ms(50));
      shot = display_->Screenshot(rect_);
    }
    return shot;
  }

  std::optional<XDisplay> display_;
  unsigned long window_ = 0;
  WindowRect rect_;
};
