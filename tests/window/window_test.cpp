// The window backend for real: the probe program in an SDL window on a private
// Xvfb screen, driven with xdotool and checked by screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <thread>
#include <utility>

#include "demo_screen.h"
#include "headless_run.h"
#include "platform/console.h"
#include "platform/raster.h"
#include "platform/sdl/sdl_view.h"
#include "platform/text_screen_picture.h"
#include "probe_process.h"
#include "test_folder.h"
#include "xvfb_test.h"

namespace {

std::vector<uint32_t> FramePicture() {
  std::vector<uint32_t> picture;
  for (const auto& row : platform::Frame().pixels)
    for (uint8_t index : row) picture.push_back(platform::kPalette[index]);
  return picture;
}

// The text screen as the window shows it: 640x400 in the middle of 640x480, black bands.
std::vector<uint32_t> TextPicture() {
  std::vector<uint8_t> text(platform::kTextPixelWidth * platform::kTextPixelHeight);
  platform::RenderTextScreen(platform::Text(), text.data(), true);
  std::vector<uint32_t> picture(640 * 480, platform::kPalette[0]);
  for (size_t i = 0; i < text.size(); ++i) picture[40 * 640 + i] = platform::kPalette[text[i]];
  return picture;
}

class WindowTest : public XvfbTest {
 protected:
  void SetUp() override {
    XvfbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    folder_.emplace(kGraphicsFiles);
  }

  void Start(const std::string& mode, const std::string& firstLine) {
    probe_.emplace(WINDOW_PROBE, mode, folder_->Path());
    ASSERT_TRUE(probe_->WaitForLine(firstLine)) << "the probe never said " << firstLine;
    FindVyxWindow();
  }

  // The window's picture becomes `expected`, pixel for pixel.
  void ExpectScreen(const std::vector<uint32_t>& expected, const std::string& what) {
    const std::vector<uint32_t> shot =
        ShotWhen([&](const auto& picture) { return picture == expected; }, Ms(20000));
    if (shot == expected) return;
    ASSERT_EQ(shot.size(), expected.size()) << what;
    size_t differing = 0, first = 0;
    for (size_t i = shot.size(); i-- > 0;)
      if (shot[i] != expected[i]) ++differing, first = i;
    ADD_FAILURE() << what << " at " << rect_.width << "x" << rect_.height << ": " << differing
                  << " pixels differ, the first at (" << first % rect_.width << ", " << first / rect_.width
                  << "): " << std::hex << shot[first] << " instead of " << expected[first];
  }

  std::optional<TestFolder> folder_;
  std::optional<ProbeProcess> probe_;
};

TEST_F(WindowTest, KeysArriveAsDosCodesClicksInPixelsAndCloseRunsTheHandler) {
  Start("input", "ready");
  // The driver's reset put the pointer at the centre of the picture.
  const auto [pointerX, pointerY] = display_->PointerPosition();
  EXPECT_NEAR(pointerX - rect_.x, 320, 8);
  EXPECT_NEAR(pointerY - rect_.y, 240, 8);

  Focus();
  Tool({"xdotool", "key", "--delay", "20", "a", "shift+a", "Up", "Return", "BackSpace", "Escape", "Tab", "F1",
        "F10", "ctrl+b", "Delete", "space"});
  // Polish letters arrive as their base letters; the euro sign is not in code page 437.
  Tool({"xdotool", "type", "--delay", "100", "\xC4\x85\xC5\x81\xE2\x82\xACz"});
  ASSERT_TRUE(probe_->WaitForLine("key 122"));
  const std::vector<std::string> expected = {"ready",  "key 97", "key 65", "key 0",  "key 72", "key 13", "key 8",
                                             "key 27", "key 9",  "key 0",  "key 59", "key 0",  "key 68", "key 2",
                                             "key 0",  "key 83", "key 32", "key 97", "key 76", "key 122"};
  EXPECT_EQ(probe_->Lines(), expected);

  // The driver reports the button's state when polled, so the click is held a moment.
  Tool({"xdotool", "mousemove", "--window", std::to_string(window_), "100", "200", "mousedown", "1", "sleep",
        "0.1", "mouseup", "1"});
  EXPECT_TRUE(probe_->WaitForLine("click 100 200")) << testing::PrintToString(probe_->Lines());

  display_->RequestClose(window_);
  EXPECT_TRUE(probe_->WaitForLine("close"));
  EXPECT_EQ(probe_->WaitForExit(), 3);
}

TEST_F(WindowTest, CtrlCEndsTheProgramAsCtrlBreak) {
  Start("input", "ready");
  Focus();
  Tool({"xdotool", "key", "ctrl+c"});
  EXPECT_EQ(probe_->WaitForExit(), 255);
}

// Keyboard mode never resets the mouse driver: the desktop's pointer is the
// player's, shown while it moves over the window and hidden after a while still.
TEST_F(WindowTest, WithoutTheMouseDriverThePointerShowsWhileItMovesAndHidesWhenStill) {
  Start("picture", "graphics");
  // The hiding time itself is the backend's constant; a loaded machine only makes it late.
  const auto pointerWithin = [&](bool shown, Ms timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (display_->PointerShown() != shown && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(Ms(20));
    return display_->PointerShown() == shown;
  };
  for (int move = 0; move < 2; ++move) {
    EXPECT_TRUE(pointerWithin(false, Ms(20000))) << "the pointer never hid while still";
    Tool({"xdotool", "mousemove", "--sync", "--window", std::to_string(window_), std::to_string(300 + move * 40),
          "200"});
    EXPECT_TRUE(pointerWithin(true, Ms(20000))) << "the pointer stayed hidden while it moved";
  }
  display_->RequestClose(window_);
  EXPECT_EQ(probe_->WaitForExit(), 255);
}

// VYX_RENDERER=accelerated takes SDL's accelerated renderer: the same picture.
TEST_F(WindowTest, TheAcceleratedRendererShowsTheSamePicture) {
  std::vector<uint32_t> graphics;
  platform::HeadlessDevice headless;
  RunHeadless(headless, [&] {
    DrawDemoGraphics();
    graphics = FramePicture();
  });
  setenv("VYX_RENDERER", "accelerated", 1);
  Start("picture", "graphics");
  unsetenv("VYX_RENDERER");
  ExpectScreen(graphics, "graphics mode, accelerated renderer");
  display_->RequestClose(window_);
  EXPECT_EQ(probe_->WaitForExit(), 255);
}

// The window at the start scale of a bigger desktop, and then resized to a size
// between the whole steps: the picture fills the largest whole step that fits (or,
// below scale 1, the largest 4:3 fit) with black bands, every output pixel shows the
// picture pixel the pointer there would report, and a click reports that pixel.
class WindowAtScale : public WindowTest, public testing::WithParamInterface<int> {
 protected:
  std::pair<int, int> ScreenSize() const override {
    // The start rule takes the largest scale whose window fits in 80 % of the desktop.
    return {640 * GetParam() * 5 / 4 + 64, 480 * GetParam() * 5 / 4 + 48};
  }

  // The window's picture as `picture` (640x480 RGB) would show in it, pixel for pixel.
  std::vector<uint32_t> Scaled(const std::vector<uint32_t>& picture) const {
    const auto place = platform::sdl_view::PictureRect(rect_.width, rect_.height);
    std::vector<uint32_t> out(static_cast<size_t>(rect_.width) * rect_.height, platform::kPalette[0]);
    for (int y = place.y; y < place.y + place.h; ++y)
      for (int x = place.x; x < place.x + place.w; ++x) {
        const auto from = platform::sdl_view::PictureFromOutput(place, {x, y});
        out[static_cast<size_t>(y) * rect_.width + x] = picture[static_cast<size_t>(from.y) * 640 + from.x];
      }
    return out;
  }

  void ExpectScaled(const std::vector<uint32_t>& picture, const std::string& what) {
    ExpectScreen(Scaled(picture), what);
  }

  void Resize(int width, int height) {
    Tool({"xdotool", "windowsize", "--sync", std::to_string(window_), std::to_string(width),
          std::to_string(height)});
    rect_ = display_->Geometry(window_);
    ASSERT_EQ(rect_.width, width);
  }

  // A click on the output pixel over the middle of picture pixel (x, y) reports the
  // picture pixel shown there: (x, y) itself at a whole step; below scale 1 a
  // neighbour where (x, y) has no output pixel of its own.
  void ExpectClickReports(int x, int y) {
    const auto place = platform::sdl_view::PictureRect(rect_.width, rect_.height);
    const auto at = platform::sdl_view::OutputFromPicture(place, {x, y});
    const auto shown = platform::sdl_view::PictureFromOutput(place, at);
    if (place.w % 640 == 0) {
      EXPECT_EQ(shown, (platform::sdl_view::Point{x, y}));
    }
    x = shown.x;
    y = shown.y;
    Tool({"xdotool", "mousemove", "--sync", "--window", std::to_string(window_), std::to_string(at.x),
          std::to_string(at.y), "sleep", "0.05", "mousedown", "1", "sleep", "0.1", "mouseup", "1"});
    const std::string line = "click " + std::to_string(x) + " " + std::to_string(y);
    EXPECT_TRUE(probe_->WaitForLine(line, Ms(20000)))
        << line << " at " << rect_.width << "x" << rect_.height << ": " << testing::PrintToString(probe_->Lines());
  }

  // Between the whole steps: one pixel short of this scale, and a little taller.
  std::pair<int, int> BetweenSteps() const { return {640 * GetParam() - 1, 480 * GetParam() + 57}; }
};

TEST_P(WindowAtScale, ThePictureFillsTheWholeStepsWithBlackBands) {
  std::vector<uint32_t> graphics, text, changedText;
  platform::HeadlessDevice headless;
  RunHeadless(headless, [&] {
    DrawDemoGraphics();
    graphics = FramePicture();
    DrawDemoText();
    text = TextPicture();
    ChangeDemoText();
    changedText = TextPicture();
  });
  Start("picture", "graphics");
  EXPECT_EQ(rect_.width, 640 * GetParam());
  EXPECT_EQ(rect_.height, 480 * GetParam());
  const auto [width, height] = BetweenSteps();
  ExpectScaled(graphics, "graphics mode");
  Resize(width, height);
  ExpectScaled(graphics, "graphics mode, resized");
  Resize(640 * GetParam(), 480 * GetParam());
  Focus();
  Tool({"xdotool", "key", "space"});
  ASSERT_TRUE(probe_->WaitForLine("text"));
  ExpectScaled(text, "text mode");
  Resize(width, height);
  ExpectScaled(text, "text mode, resized");
  Tool({"xdotool", "key", "space"});
  ASSERT_TRUE(probe_->WaitForLine("text changed"));
  ExpectScaled(changedText, "text mode, changed in the middle");
  // Without a close handler the close button acts as Ctrl-Break.
  display_->RequestClose(window_);
  EXPECT_EQ(probe_->WaitForExit(), 255);
}

TEST_P(WindowAtScale, AClickReportsThePixelUnderThePointer) {
  Start("input", "ready");
  ASSERT_EQ(rect_.width, 640 * GetParam());
  const std::pair<int, int> points[] = {{0, 0}, {639, 479}, {317, 211}, {1, 478}};
  for (const auto& [x, y] : points) ExpectClickReports(x, y);
  const auto [width, height] = BetweenSteps();
  Resize(width, height);
  for (const auto& [x, y] : points) ExpectClickReports(x, y);
  display_->RequestClose(window_);
  EXPECT_EQ(probe_->WaitForExit(), 3);
}

INSTANTIATE_TEST_SUITE_P(Scales, WindowAtScale, testing::Values(1, 2, 3),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Scale" + std::to_string(info.param);
                         });

// Before a window exists, console text goes to standard output; a display that
// cannot be had ends the program at its first need of one, with one line.
TEST(WindowBackend, WithoutADisplayTextGoesToStandardOutputAndTheProgramEndsAtOnce) {
  TestFolder folder({"EGAVGA.BGI"});
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  setenv("SDL_VIDEODRIVER", "x11", 1);  // not the console's own video drivers
  ProbeProcess probe(WINDOW_PROBE, "console", folder.Path());
  EXPECT_EQ(probe.WaitForExit(), 1);
  probe.WaitForLine("");
  // The error line, with SDL's own words for the driver that was asked for, follows
  // the text on the screen and is on standard error once.
  const std::string error = probe.ErrorOutput();
  EXPECT_EQ(error.rfind("Vyx: no display: x11", 0), 0u) << error;
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
  const std::vector<std::string> expected = {"Pierwszy wiersz", "\u2592 drugi", error.substr(0, error.size() - 1)};
  EXPECT_EQ(probe.Lines(), expected);
  unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
