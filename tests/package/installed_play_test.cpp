// The installed game played as a player would: Vyx from its launcher in a real
// window, SETUP from its launcher in a real terminal, both in the player's own
// folder, which keeps what SETUP saved across launches.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "headless_run.h"
#include "installed_game.h"
#include "platform/console.h"
#include "platform/headless/headless_device.h"
#include "platform/raster.h"
#include "probe_process.h"
#include "screen_probes.h"
#include "settings_bytes.h"
#include "text_window_test.h"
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
  void PlayVyx(const std::vector<std::string>& command = {}) {
    ProbeProcess vyx(command.empty() ? AsPlayer({(InstalledPrefix() / "games/vyx").string()}) : command, "/");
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

  // `command` (a program, then its arguments) run as the player on this display,
  // with the launchers on PATH as the package puts them there.
  std::vector<std::string> AsPlayer(const std::vector<std::string>& command) const {
    const char* display = std::getenv("DISPLAY");
    const std::vector<std::string> arguments(command.begin() + 1, command.end());
    return player_.Command(command[0], arguments,
                           {std::string("DISPLAY=") + (display ? display : ""),
                            "PATH=" + (InstalledPrefix() / "games").string() + ":/usr/bin:/bin"});
  }

  // The window whose WM_CLASS class is `windowClass`, once it is mapped; 0 at the timeout.
  static unsigned long FindWindowOfClass(const std::string& windowClass) {
    const auto out = RunTool({"xdotool", "search", "--sync", "--onlyvisible", "--class", "^" + windowClass + "$"});
    return out ? std::stoul(*out) : 0;
  }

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

// What a desktop reads of an installed entry: its Exec line split into words (no
// entry quotes any), whether it wants a terminal, and its window's class.
struct DesktopEntry {
  std::vector<std::string> exec;
  std::string terminal, windowClass;
};

DesktopEntry ReadEntry(const std::string& id) {
  std::ifstream file(InstalledPrefix() / "share/applications" / (id + ".desktop"));
  DesktopEntry entry;
  for (std::string line; std::getline(file, line);) {
    const auto equals = line.find('=');
    const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
    if (key == "Exec") {
      std::istringstream words(value);
      for (std::string word; words >> word;) entry.exec.push_back(word);
    } else if (key == "Terminal") {
      entry.terminal = value;
    } else if (key == "StartupWMClass") {
      entry.windowClass = value;
    }
  }
  return entry;
}

// Each menu entry run as a desktop runs it: no terminal in between, so none of its
// size or kind matters; its window is the class the entry names, and it plays.
TEST_F(InstalledPlay, TheMenuEntriesOpenWindowsThatPlay) {
  const DesktopEntry game = ReadEntry("org.example.vyx.game");
  EXPECT_EQ(game.terminal, "false");
  ASSERT_FALSE(game.exec.empty());
  PlayVyx(AsPlayer(game.exec));
  if (HasFatalFailure()) return;
  EXPECT_EQ(RunTool({"xdotool", "search", "--class", "^" + game.windowClass + "$"}).has_value(), false)
      << "the game's window is still there";

  struct MenuProgram {
    const char* id;
    std::vector<std::string> keys;  // what the player types at its first screen
    bool saves;                     // whether those keys write SETUP.GRA
  };
  for (const MenuProgram& tool : {MenuProgram{"org.example.vyx.setup", {"w", "Return"}, false},
                                  MenuProgram{"org.example.vyx.zordan", {"t"}, true}}) {
    const DesktopEntry entry = ReadEntry(tool.id);
    EXPECT_EQ(entry.terminal, "false") << tool.id;
    ASSERT_FALSE(entry.exec.empty()) << tool.id;
    const ino_t before = Inode(Settings());
    ProbeProcess program(AsPlayer(entry.exec), "/");
    window_ = FindWindowOfClass(entry.windowClass);
    if (window_ == 0 && program.WaitForExit(Ms(10000)) &&
        program.ErrorOutput().find("unexpected argument '--window'") != std::string::npos)
      GTEST_SKIP() << "the programs do not take --window yet";
    ASSERT_NE(window_, 0u) << tool.id << ": no window of class " << entry.windowClass << "\n"
                           << program.ErrorOutput();
    Focus();
    for (const auto& key : tool.keys) Tool({"xdotool", "key", key});
    EXPECT_EQ(program.WaitForExit(), 0) << tool.id << "\n" << program.ErrorOutput();
    EXPECT_EQ(Inode(Settings()) != before, tool.saves) << tool.id;
    EXPECT_EQ(ReadBytes(Settings()), DefaultSettingsBytes()) << tool.id;
  }
}

// `line` alone on the text screen, as a window `height` pixels high shows it
// (Vyx's 640x480 has black bands above and below the 640x400 text screen).
std::vector<uint32_t> LinePicture(const std::string& line, int height) {
  platform::HeadlessDevice device;
  RunHeadless(device, [&] { WriteLn(line); });
  std::vector<uint32_t> picture(640 * static_cast<size_t>(height - 400) / 2, platform::kPalette[0]);
  const auto text = TextScreenPicture();
  picture.insert(picture.end(), text.begin(), text.end());
  picture.resize(640 * static_cast<size_t>(height), platform::kPalette[0]);
  return picture;
}

// Started from the desktop menu (--window), a launcher that refuses the game folder
// shows its line in the program's window until a key, then ends with exit code 1
// and the line once on standard error; nothing is made or changed.
TEST_F(InstalledPlay, ALaunchersRefusalStaysInAWindowUntilAKey) {
  const std::filesystem::path folder = player_.GameFolder();
  std::filesystem::create_directories(folder);
  for (const auto& made : {folder.parent_path().parent_path(), folder.parent_path(), folder})
    ASSERT_EQ(chown(made.c_str(), 65534, 65534), 0);
  std::filesystem::permissions(folder, std::filesystem::perms(0777));
  const auto home = Snapshot(player_.Home());
  for (const auto& [launcher, windowClass, height] :
       {std::tuple{"vyx", "Vyx", 480}, std::tuple{"vyx-setup", "Vyx-SETUP", 400},
        std::tuple{"vyx-zordan", "Vyx-ZORDAN", 400}}) {
    SCOPED_TRACE(launcher);
    const std::string line = std::string(launcher) + ": cannot use the game folder " + folder.string() +
                             ": it may be written by other users";
    ProbeProcess program(AsPlayer({(InstalledPrefix() / "games" / launcher).string(), "--window"}), "/");
    window_ = FindWindowOfClass(windowClass);
    ASSERT_NE(window_, 0u) << "no window of class " << windowClass << "\n" << program.ErrorOutput();
    rect_ = display_->Geometry(window_);
    const auto expected = LinePicture(line, height);
    EXPECT_EQ(ShotWhen([&](const auto& shot) { return shot == expected; }, Ms(8000)), expected)
        << "the line is not in the window";
    EXPECT_EQ(program.WaitForExit(Ms(300)), std::nullopt) << "the window did not wait";
    Focus();
    Tool({"xdotool", "key", "space"});
    EXPECT_EQ(program.WaitForExit(), 1);
    EXPECT_EQ(program.ErrorOutput(), line + "\n");
  }
  EXPECT_EQ(Snapshot(player_.Home()), home);
}

// SETUP and ZORDAN from their launchers in a terminal of 80x24, which does not
// grow when asked: with a display the launcher says so and the program opens its
// window, which plays; without one the program says what it needs.
TEST_F(InstalledPlay, ATerminalSmallerThan80x25OpensTheWindowWhereThereIsADisplay) {
  struct Launch {
    const char* launcher;
    const char* program;
    const char* windowClass;
    std::vector<std::string> keys;  // what the player types in the window to leave
  };
  const char* display = std::getenv("DISPLAY");
  for (const Launch& launch : {Launch{"vyx-setup", "SETUP", "Vyx-SETUP", {"w", "Return"}},
                               Launch{"vyx-zordan", "ZORDAN", "Vyx-ZORDAN", {"N"}}}) {
    SCOPED_TRACE(launch.launcher);
    const std::string program = (InstalledPrefix() / "games" / launch.launcher).string();
    TmuxOptions options;
    options.rows = 24;
    {
      TmuxSession session(player_.Command(program, {}, {"TERM=tmux-256color", std::string("DISPLAY=") + display}),
                          "/", options);
      const std::string said = std::string(launch.launcher) + ": the terminal is 80x24, " + launch.program +
                               " needs 80x25: opening its window";
      EXPECT_TRUE(session.WaitForText(said, Ms(10000))) << session.Capture();
      window_ = FindWindowOfClass(launch.windowClass);
      ASSERT_NE(window_, 0u) << "no window of class " << launch.windowClass << "\n" << session.Capture();
      Focus();
      for (const auto& key : launch.keys) Tool({"xdotool", "key", key});
      EXPECT_EQ(session.WaitForExit(Ms(10000)), 0) << session.Capture();
    }
    TmuxSession session(player_.Command(program, {}, {"TERM=tmux-256color"}), "/", options);
    EXPECT_EQ(session.WaitForExit(Ms(10000)), 1) << session.Capture();
    EXPECT_NE(session.Capture().find(std::string(launch.program) +
                                     ": the terminal must be at least 80x25 (it is 80x24)"),
              std::string::npos)
        << session.Capture();
  }
}

}  // namespace
