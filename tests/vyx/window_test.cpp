// The built Vyx for real: in a window on a private Xvfb screen, driven with
// xdotool and checked by screenshots; and without any display at all.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "headless_run.h"
#include "platform/console.h"
#include "platform/font_stroked.h"
#include "platform/headless/headless_device.h"
#include "platform/raster.h"
#include "probe_process.h"
#include "text_window_test.h"
#include "vyx_run.h"
#include "xvfb_test.h"

namespace {

const std::string kVyx = std::string(VYX_GAME_DIR) + "/Vyx";

std::vector<uint32_t> Rgb(const Picture& picture) {
  std::vector<uint32_t> rgb;
  for (uint8_t index : picture) rgb.push_back(platform::kPalette[index]);
  return rgb;
}

// The main menu as the headless run draws it.
std::vector<uint32_t> MainMenuPicture() {
  VyxRun run;
  run.Stop(SkipTitle().At(2000));
  return Rgb(CurrentPicture());
}

// Vyx's window with the text screen a headless run left, between the black bands.
std::vector<uint32_t> TextScreenInWindow() {
  const auto text = TextScreenPicture();
  std::vector<uint32_t> picture(640 * 40, platform::kPalette[0]);
  picture.insert(picture.end(), text.begin(), text.end());
  picture.resize(640 * 480, platform::kPalette[0]);
  return picture;
}

// Vyx's window with `line` alone on its text screen.
std::vector<uint32_t> ErrorLinePicture(const std::string& line) {
  platform::HeadlessDevice device;
  RunHeadless(device, [&] { WriteLn(line); });
  return TextScreenInWindow();
}

class VyxWindow : public XvfbTest {
 protected:
  void SetUp() override {
    XvfbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    menu_ = MainMenuPicture();
    folder_.emplace(kGraphicsFiles);
    folder_->WriteFile(kSettingsFileName, settings_);
  }

  void Start(const std::string& mode = "") {
    started_ = std::chrono::steady_clock::now();
    vyx_.emplace(kVyx, mode, folder_->Path());
    FindVyxWindow();
    ASSERT_EQ(rect_.width, 640);
    ASSERT_EQ(rect_.height, 480);
  }

  void Key(const std::string& key) {
    Focus();
    Tool({"xdotool", "key", key});
  }

  // Waits for the window to show `expected`; false at the timeout.
  bool Shows(const std::vector<uint32_t>& expected, Ms timeout) {
    return ShotWhen([&](const auto& shot) { return shot == expected; }, timeout) == expected;
  }

  // `line` alone in the window until a key, then Vyx ends with `code` and the line on standard error.
  void ExpectErrorLineUntilAKey(const std::string& line, int code) {
    EXPECT_TRUE(Shows(ErrorLinePicture(line), Ms(8000))) << "the error line is not in the window";
    EXPECT_EQ(vyx_->WaitForExit(Ms(300)), std::nullopt) << "the window did not wait";
    Key("space");
    EXPECT_EQ(vyx_->WaitForExit(), code);
    EXPECT_EQ(vyx_->ErrorOutput(), line + "\n");
  }

  double SecondsSinceStart() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  }

  const std::string settings_ = RecordBytes(RecordWithControlMode(0));
  std::vector<uint32_t> menu_;
  std::optional<TestFolder> folder_;
  std::optional<ProbeProcess> vyx_;
  std::chrono::steady_clock::time_point started_;
};

TEST_F(VyxWindow, EnterSkipsTheTitleToTheMenuAndEscLeavesWithTheFileUnchanged) {
  Start();
  EXPECT_EQ(display_->WindowClass(window_), "Vyx");
  EXPECT_EQ(display_->IconSizes(window_), kWindowIconSizes);
  Key("Return");
  ASSERT_TRUE(Shows(menu_, Ms(8000))) << "the main menu never showed";
  EXPECT_LT(SecondsSinceStart(), 10.0) << "the title ran its whole course";
  // A few landmarks as well, should the pictures ever be compared more loosely.
  const auto shot = display_->Screenshot(rect_);
  auto count = [&](uint32_t rgb, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += shot[y * 640 + x] == rgb;
    return n;
  };
  EXPECT_GT(count(platform::kPalette[14], 200, 10, 400, 100), 0) << "yellow V y x";
  EXPECT_GT(count(platform::kPalette[4], 200, 220, 500, 340), 0) << "red menu texts";

  Key("Escape");
  EXPECT_EQ(vyx_->WaitForExit(), 0);
  EXPECT_EQ(folder_->ReadFile(kSettingsFileName), settings_);
}

TEST_F(VyxWindow, TheCloseButtonDuringTheTitleLeavesAsEscDoes) {
  Start();
  // Read at the start; from now on only the save on leaving can bring it back.
  std::filesystem::remove(folder_->Path() / kSettingsFileName);
  display_->RequestClose(window_);
  EXPECT_EQ(vyx_->WaitForExit(), 0);
  EXPECT_EQ(folder_->ReadFile(kSettingsFileName), settings_);
}

// The save on leaving fails (SETUP.GRA made a folder meanwhile): the error line
// stays on the window's text screen until a key, then Vyx ends with the error's code.
TEST_F(VyxWindow, AFailedSaveOnLeavingStaysInTheWindowUntilAKey) {
  const std::string line = "Runtime error 005 at Rewrite(SETUP.GRA).";
  Start();
  Key("Return");
  ASSERT_TRUE(Shows(menu_, Ms(8000))) << "the main menu never showed";
  std::filesystem::remove(folder_->Path() / kSettingsFileName);
  std::filesystem::create_directory(folder_->Path() / kSettingsFileName);
  Key("Escape");
  ExpectErrorLineUntilAKey(line, 5);
}

// Started as the desktop menu starts it, an error before the first picture opens a
// window for its line; without --window it stays on standard output (the other tests).
TEST_F(VyxWindow, WithWindowAStartUpErrorStaysInAWindowUntilAKey) {
  const std::string line = "Runtime error 002 at Reset(SETUP.GRA).";
  std::filesystem::remove(folder_->Path() / kSettingsFileName);
  Start("--window");
  ExpectErrorLineUntilAKey(line, 2);
}

// The X server ends (a logout that drops the connection before any signal) while
// a settings change is only in memory: Vyx writes SETUP.GRA as its close button
// would and ends with 0.
TEST_F(VyxWindow, ALostDisplayConnectionWritesTheRecordAsTheCloseButtonDoes) {
  // B, B, B in the main menu: one player against the computer, in memory.
  const platform::Script change = SkipTitle().At(2000).Key('b').After(300).Key('b').After(300).Key('b');
  VyxRun changed;
  changed.Stop(change, 1000);
  const auto changedMenu = TextScreenInWindow();  // the settings menu, a text screen
  VyxRun closed;
  ASSERT_EQ(closed.Run(platform::Script(change).After(1000).Close()).exitCode, 0);
  const std::string expected = closed.FileBytes();
  ASSERT_NE(expected, settings_) << "B, B, B changes nothing";

  Start();
  Key("Return");
  ASSERT_TRUE(Shows(menu_, Ms(8000))) << "the main menu never showed";
  for (int i = 0; i < 3; ++i) Key("b");
  ASSERT_TRUE(Shows(changedMenu, Ms(8000))) << "the change never showed";
  EXPECT_EQ(folder_->ReadFile(kSettingsFileName), settings_);
  display_->End();
  EXPECT_EQ(vyx_->WaitForExit(), 0) << vyx_->ErrorOutput();
  EXPECT_EQ(folder_->ReadFile(kSettingsFileName), expected);
}

// A valid TRIP.CHR of 4,000-point glyphs as tall as the font's units allow, each
// stroke across the whole screen: the title and menu draw slowly, but Esc and the
// close button are answered.
std::string HugeStrokedFont() {
  platform::StrokedFont font;
  font.top = 0;
  font.baseline = 1;  // the largest scale: one unit is 5 pixels per size step
  font.bottom = 1;
  font.first = ' ';
  font.glyphs.resize(96);
  for (auto& glyph : font.glyphs) {
    glyph.right = 20;
    glyph.points = {{0, 0}, {1, 1}};
  }
  for (const char letter : std::string(" VyxAutor")) {
    auto& points = font.glyphs[static_cast<size_t>(letter - ' ')].points;
    points.clear();
    for (int i = 0; i < 4000; ++i)
      points.push_back({static_cast<int8_t>(i % 2 ? 127 : -127), static_cast<int8_t>(i / 2 % 2 ? 127 : -127)});
  }
  return platform::EncodeStrokedFont(font, "huge");
}

TEST_F(VyxWindow, AFontOfHugeGlyphsStillLetsEscAndTheCloseButtonAnswer) {
  const std::string huge = HugeStrokedFont();
  ASSERT_GT(huge.size(), 70'000u);
  ASSERT_TRUE(platform::DecodeStrokedFont(huge).has_value());
  for (const bool closeButton : {false, true}) {
    SCOPED_TRACE(closeButton ? "the close button during the title" : "Esc in the main menu");
    folder_->WriteFile("TRIP.CHR", huge);
    Start();
    if (closeButton) {
      display_->RequestClose(window_);
    } else {
      Key("Return");
      Key("Escape");
    }
    EXPECT_EQ(vyx_->WaitForExit(Ms(30'000)), 0);
    EXPECT_EQ(folder_->ReadFile(kSettingsFileName), settings_);
    vyx_.reset();
  }
}

// The window's picture goes through its own surface: none of the OpenGL stack
// (about 100 MB under a software renderer) is ever loaded.
TEST_F(VyxWindow, NoOpenGlLibraryIsMappedWhileTheMenuShows) {
  Start();
  Key("Return");
  ASSERT_TRUE(Shows(menu_, Ms(8000))) << "the main menu never showed";
  std::ifstream maps("/proc/" + std::to_string(vyx_->Pid()) + "/maps");
  std::string line;
  std::set<std::string> mapped;  // the files' paths
  int lines = 0;
  while (std::getline(maps, line)) {
    ++lines;
    for (const char* library :
         {"libGL", "libEGL", "libOpenGL", "libglapi", "_dri.so", "libLLVM", "libgallium", "swrast", "vulkan"})
      if (line.find(library) != std::string::npos) mapped.insert(line.substr(line.rfind(' ') + 1));
  }
  EXPECT_GT(lines, 0);
  EXPECT_TRUE(mapped.empty()) << testing::PrintToString(mapped);
  Key("Escape");
  EXPECT_EQ(vyx_->WaitForExit(), 0);
}

// Without a display Vyx ends at once in every control mode, before it writes
// anything, with its one error line; SDL's off-screen fallback does not count.
TEST(VyxWithoutDisplay, EveryControlModeEndsAtOnceWithCode1AndTheFileUntouched) {
  struct Case {
    int16_t controlMode;
    const char* display;  // nullptr: not set
    const char* line;
  };
  const Case cases[] = {
      {0, nullptr, "Vyx: no display: DISPLAY is not set\n"},
      {1, nullptr, "Vyx: no display: DISPLAY is not set\n"},
      {2, nullptr, "Vyx: no display: DISPLAY is not set\n"},
      {0, ":97", "Vyx: no display: the display :97 cannot be opened\n"},
      {1, ":97", "Vyx: no display: the display :97 cannot be opened\n"},
  };
  const char* display = std::getenv("DISPLAY");
  const std::string saved = display ? display : "";
  unsetenv("WAYLAND_DISPLAY");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "control mode " << c.controlMode << ", DISPLAY "
                                    << (c.display ? c.display : "not set"));
    TestFolder folder(kGraphicsFiles);
    const std::string settings = RecordBytes(RecordWithControlMode(c.controlMode));
    folder.WriteFile(kSettingsFileName, settings);
    const auto written = std::filesystem::last_write_time(folder.Path() / kSettingsFileName);
    if (c.display) {
      setenv("DISPLAY", c.display, 1);
    } else {
      unsetenv("DISPLAY");
    }
    ProbeProcess vyx(kVyx, "", folder.Path());
    // It ends by itself with code 1, where a run without one would wait for a key for good.
    EXPECT_EQ(vyx.WaitForExit(), 1);
    // The line on Vyx's screen (standard output, there is no window) and on standard error.
    vyx.WaitForLine("", Ms(100));
    EXPECT_EQ(vyx.Lines(), std::vector<std::string>{std::string(c.line, std::strlen(c.line) - 1)});
    EXPECT_EQ(vyx.ErrorOutput(), c.line);
    EXPECT_EQ(folder.ReadFile(kSettingsFileName), settings);
    EXPECT_EQ(std::filesystem::last_write_time(folder.Path() / kSettingsFileName), written);
  }
  if (display) setenv("DISPLAY", saved.c_str(), 1);
}

}  // namespace
