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

#include "platform/raster.h"
#include "probe_process.h"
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

class VyxWindow : public XvfbTest {
 protected:
  void SetUp() override {
    XvfbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    menu_ = MainMenuPicture();
    folder_.emplace(kGraphicsFiles);
    folder_->WriteFile(kSettingsFileName, settings_);
  }

  void Start() {
    started_ = std::chrono::steady_clock::now();
    vyx_.emplace(kVyx, "", folder_->Path());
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
    for (const char* library : {"libGL", "libEGL", "libOpenGL", "libglapi", "_dri.so", "libLLVM", "libgallium",
                                "swrast", "vulkan"})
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
