/*
 * Drives a program in a real window with xdotool and compares the window's pixels with a picture
 * rendered in this process. Start must run first, since it sets the window id and rectangle that
 * keys, clicks and screenshots use.
 */
#include "text_window_test.h"

#include "platform/console.h"
#include "platform/fonts.h"
#include "platform/raster.h"

std::vector<uint32_t> TextScreenPicture() {
  std::vector<uint8_t> indices(platform::kTextPixelWidth * platform::kTextPixelHeight);
  platform::RenderTextScreen(platform::Text(), indices.data(), true);
  std::vector<uint32_t> rgb;
  rgb.reserve(indices.size());
  for (uint8_t index : indices) rgb.push_back(platform::kPalette[index]);
  return rgb;
}

void TextWindowTest::Start(const std::string& program, const std::string& title,
                           const std::filesystem::path& folder) {
  program_.emplace(std::vector<std::string>{std::string(VYX_GAME_DIR) + "/" + program, "--window"}, folder);
  window_ = display_->FindWindow(title);
  ASSERT_NE(window_, 0u) << "no window titled " << title;
  rect_ = display_->Geometry(window_);
  ASSERT_EQ(rect_.width, 640 * Scale());
  ASSERT_EQ(rect_.height, 400 * Scale());
}

void TextWindowTest::Key(const std::string& key) {
  // The key command names no window, so the key goes to the one in focus.
  Focus();
  Tool({"xdotool", "key", key});
}

void TextWindowTest::Click(int column, int row) {
  // Aims at the middle of an 8x16 cell: column 3, row 2 at scale 2 gives x = (16 + 4) * 2 = 40 and
  // y = (16 + 8) * 2 = 48.
  Tool({"xdotool", "mousemove", "--window", std::to_string(window_),
        std::to_string(((column - 1) * 8 + 4) * Scale()), std::to_string(((row - 1) * 16 + 8) * Scale())});
  Tool({"xdotool", "click", "1"});
}

bool TextWindowTest::Shows(const std::vector<uint32_t>& expected, Ms timeout) {
  const int scale = Scale();
  std::vector<uint32_t> scaled;
  scaled.reserve(expected.size() * scale * scale);
  // Each source pixel becomes a block: at scale 2, x 6 and 7 both read source column 3.
  for (int y = 0; y < 400 * scale; ++y)
    for (int x = 0; x < 640 * scale; ++x)
      scaled.push_back(expected[static_cast<size_t>(y / scale) * 640 + x / scale]);
  // ShotWhen returns its last shot even at the timeout, so the result is compared again.
  return ShotWhen([&](const auto& shot) { return shot == scaled; }, timeout) == scaled;
}
