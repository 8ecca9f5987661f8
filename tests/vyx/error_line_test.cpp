// The built Vyx ending with an error line: the line is on its screen (standard
// output before the window exists) and on standard error, and never twice in
// one place, whether the two go to one file, two files or one terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "settings_bytes.h"
#include "test_folder.h"
#include "tmux_session.h"

namespace {

namespace fs = std::filesystem;

const fs::path kVyx = fs::path(VYX_GAME_DIR) / "Vyx";
const std::string kNoSettings = "Runtime error 002 at Reset(SETUP.GRA).\n";

// Runs Vyx in `folder` through the shell with `redirections`; its exit code.
int RunVyx(const TestFolder& folder, const std::string& redirections) {
  const std::string command = "cd '" + folder.Path().string() + "' && '" + kVyx.string() + "' " + redirections;
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(VyxErrorLine, OnceInEachFileAndOnceWhereBothGoToOne) {
  TestFolder folder;  // no SETUP.GRA: the load at the start fails
  EXPECT_EQ(RunVyx(folder, "> both 2>&1 < /dev/null"), 2);
  EXPECT_EQ(folder.ReadFile("both"), kNoSettings);
  EXPECT_EQ(RunVyx(folder, "> out 2> err < /dev/null"), 2);
  EXPECT_EQ(folder.ReadFile("out"), kNoSettings);
  EXPECT_EQ(folder.ReadFile("err"), kNoSettings);
}

// In a terminal, and on an X screen (xvfb-run) so that the graphics error comes
// from the game's first drawing.
TEST(VyxErrorLine, OnceOnTheTerminal) {
  if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const struct {
    const char* name;
    bool settings;  // SETUP.GRA there (the driver file never is)
    std::string line;
  } cases[] = {
      {"runtime error", false, kNoSettings},
      {"graphics error", true, "BGI Error: Graphics not initialized (use InitGraph)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    if (c.settings) folder.WriteFile(kSettingsFileName, DefaultSettingsBytes());
    const fs::path script = folder.Path() / "on-screen.sh";
    std::ofstream(script) << "#!/bin/sh\nexec xvfb-run -a '" << kVyx.string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    TmuxSession session(script, folder.Path());
    EXPECT_NE(session.WaitForExit(std::chrono::milliseconds(10000)), 0);
    EXPECT_EQ(session.Capture(), c.line + std::string(24, '\n'));
  }
}

}  // namespace
