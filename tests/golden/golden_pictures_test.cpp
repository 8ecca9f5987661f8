// Golden pictures: named screens of the three programs, each reached by a scripted
// headless run that a Ctrl-Break stops, compared pixel for pixel with the stored
// PNG (the framebuffer, or the text screen drawn with the 8x16 text-mode font).
#include <gtest/gtest.h>

#include <optional>

#include <functional>
#include <string>
#include <vector>

#include "golden_files.h"
#include "headless_run.h"
#include "platform/console.h"
#include "platform/headless/headless_device.h"
#include "png_shot.h"
#include "setup_shell.h"
#include "shell/shell.h"
#include "test_folder.h"
#include "zordan.h"

namespace {

using platform::Script;

enum class Shown { Frame, TextScreen };

struct Program {
  std::function<void()> entry;
  std::vector<std::string> files;  // from the game folder
};

const Program kVyx{VyxMain, kGameFilesAndSettings};
const Program kSetup{RunSetup, {"SETUP.GRA"}};
const Program kZordan{ZordanMain, {}};

struct GoldenScreen {
  const char* name;
  const Program* program;
  Script script;  // a Ctrl-Break at its end stops the run there
  Shown shown;
  // A run of the program before, stopped by a Ctrl-Break at this script's end: the
  // folder holds what it left (a tournament's journal).
  std::optional<Script> before = std::nullopt;
};

void PrintTo(const GoldenScreen& screen, std::ostream* out) { *out << screen.name; }

// Vyx: Enter skips the title at its first check (1 s); the main menu polls from then on.
Script InMainMenu() { return Script().Key(13).At(2000); }
// Names typed at once; "Gre rozpocznie" holds 2 s, the banner 3 s (to 7 s), word 1
// deals both boards at 60 ms a cell (to 10 s) and names who begins (to 12 s).
Script InTournament() { return InMainMenu().Keys("aAla\rOla\r"); }

const GoldenScreen kScreens[] = {
    // The last wait of the title (12 s to 15 s) shows its last picture.
    {"title-end", &kVyx, Script().At(13'500), Shown::Frame},
    {"main-menu", &kVyx, InMainMenu(), Shown::Frame},
    {"score-list", &kVyx, InMainMenu().Key('c').After(500), Shown::Frame},
    {"settings-menu", &kVyx, InMainMenu().Key('b').After(500), Shown::TextScreen},
    {"word-banner", &kVyx, InTournament().At(5'000), Shown::Frame},
    {"game-screen", &kVyx, InTournament().At(13'000), Shown::Frame},
    {"setup-main", &kSetup, Script().At(500), Shown::TextScreen},
    // "Instrukcja", then Enter on its first entry: page 1 of "Zasady gry".
    {"setup-instructions", &kSetup, Script().At(500).Keys("i\r").After(500), Shown::TextScreen},
    {"zordan-question", &kZordan, Script().At(500), Shown::TextScreen},
    // Vyx started again after a tournament was broken off in its first word.
    {"resume-question", &kVyx, Script().At(500), Shown::Frame, InTournament().At(13'000)},
};

class GoldenPicture : public testing::TestWithParam<GoldenScreen> {};

TEST_P(GoldenPicture, MatchesTheStoredPicture) {
  const GoldenScreen& screen = GetParam();
  const std::string picture = ActualPath(std::string(screen.name) + ".run.png").string();
  {
    TestFolder folder(screen.program->files);
    if (screen.before) {
      Script before = *screen.before;
      platform::HeadlessDevice device(before.Break());
      ASSERT_EQ(RunHeadless(device, screen.program->entry).exitCode, 255) << "the run before ended on its own";
    }
    Script script = screen.script;
    platform::HeadlessDevice device(script.Break());
    ASSERT_EQ(RunHeadless(device, screen.program->entry).exitCode, 255) << "the run ended before its Ctrl-Break";
    ASSERT_TRUE(screen.shown == Shown::Frame ? WriteFramePng(picture)
                                             : WriteTextScreenPng(platform::Text(), picture));
  }
  EXPECT_TRUE(MatchesGoldenPicture(screen.name, picture));
  std::filesystem::remove(picture);
}

INSTANTIATE_TEST_SUITE_P(Screens, GoldenPicture, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<GoldenScreen>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

}  // namespace
