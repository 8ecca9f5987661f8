// The installed game played as a player would: Vyx from its launcher in a real
// window, SETUP from its launcher in a real terminal, both in the player's own
// folder, which keeps what SETUP saved across launches.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <thread>

#include "installed_game.h"
#include "platform/raster.h"
#include "probe_process.h"
#include "screen_probes.h"
#include "settings_bytes.h"
#include "tmux_session.h"
#include "xvfb_test.h"

namespace {

ino_t Inode(const std::filesystem::path& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class InstalledPlay : public XvfbTest {
 protected:
  void SetUp() override {
    XvfbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    data_ = Snapshot(InstalledDataFolder());
  }

  // vyx as the player: the title skipped, the main menu left with ESC, which
  // writes SETUP.GRA anew (a new file put in its place).
  void PlayVyx() {
    const char* display = std::getenv("DISPLAY");
    ProbeProcess vyx(player_.Command((InstalledPrefix() / "games/vyx").string(), {},
                                     {std::string("DISPLAY=") + (display ? display : "")}),
                     "/");
    FindVyxWindow();
    if (HasFatalFailure()) return;
    const ino_t read = Inode(Settings());
    ASSERT_NE(read, 0u) << "no SETUP.GRA in the game folder";
    Focus();
    Tool({"xdotool", "key", "Return"});
    const auto menu = [this](const std::vector<uint32_t>& shot) {
      return MainMenuShown([&](int x, int y) {
        const uint32_t rgb = shot[static_cast<size_t>(y) * rect_.width + x];
        return static_cast<uint8_t>(std::find(std::begin(platform::kPalette), std::end(platform::kPalette), rgb) -
                                    std::begin(platform::kPalette));
      });
    };
    ASSERT_TRUE(menu(ShotWhen(menu, Ms(10000)))) << "the main menu never showed";
    Tool({"xdotool", "key", "Escape"});
    EXPECT_EQ(vyx.WaitForExit(), 0);
    EXPECT_NE(Inode(Settings()), read) << "SETUP.GRA was not written";
  }

  // Polls the pane until `text` has gone from it.
  static bool WaitForTextGone(const TmuxSession& session, const std::string& text) {
    for (int i = 0; i < 250; ++i) {
      if (session.Capture().find(text) == std::string::npos) return true;
      std::this_thread::sleep_for(Ms(20));
    }
    return false;
  }

  std::filesystem::path Settings() const { return player_.GameFolder() / "SETUP.GRA"; }

  Player player_;
  std::map<std::string, std::string> data_;
};

TEST_F(InstalledPlay, VyxAndSetupShareThePlayersFolderAcrossLaunches) {
  PlayVyx();
  if (HasFatalFailure()) return;
  EXPECT_EQ(ReadBytes(Settings()), DefaultSettingsBytes());

  // SETUP in the same folder: the players' mode set to one against the computer, saved.
  TmuxSession setup(player_.Command((InstalledPrefix() / "games/vyx-setup").string(), {}, {"TERM=tmux-256color"}),
                    "/");
  ASSERT_TRUE(setup.WaitForText("Opcje")) << setup.Capture();
  setup.SendText("U");
  ASSERT_TRUE(setup.WaitForText("Co chcesz ustawic ?:")) << setup.Capture();
  setup.SendKey("Enter");
  ASSERT_TRUE(setup.WaitForText("Gracz kontra Komputer")) << setup.Capture();
  setup.SendText("P");
  setup.SendKey("Enter");
  ASSERT_TRUE(WaitForTextGone(setup, "Gracz kontra Komputer")) << setup.Capture();
  setup.SendText("o");
  ASSERT_TRUE(setup.WaitForText("Wybierz opcje:")) << setup.Capture();
  for (int i = 0; i < 4; ++i) setup.SendKey("Down");
  setup.SendKey("Enter");  // "Zapisanie ustawien setupu"
  ASSERT_TRUE(WaitForTextGone(setup, "Wybierz opcje:")) << setup.Capture();
  setup.SendText("w");
  ASSERT_TRUE(setup.WaitForText("Czy napewno chcesz wyjsc ?")) << setup.Capture();
  setup.SendKey("Enter");
  EXPECT_EQ(setup.WaitForExit(), 0) << setup.Capture();
  GameSettings changed = DefaultRecord();
  changed.playersMode = 1;
  EXPECT_EQ(ReadBytes(Settings()), RecordBytes(changed));

  // The second launch keeps the player's file; Vyx writes back what it read.
  PlayVyx();
  EXPECT_EQ(ReadBytes(Settings()), RecordBytes(changed));
  EXPECT_EQ(Snapshot(InstalledDataFolder()), data_);
}

}  // namespace
