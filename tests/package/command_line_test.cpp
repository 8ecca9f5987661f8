// --help, --version and anything else, given to the three programs and to their
// launchers: the answer, the exit code, and no file made or changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game_files.h"
#include "installed_game.h"
#include "test_folder.h"

namespace {

struct Program {
  const char* launcher;
  const char* name;
  const char* switches;  // the usage line's
};
const Program kPrograms[] = {{"vyx", "Vyx", "[--window | --help | --version]"},
                             {"vyx-setup", "SETUP", "[--window | --help | --version]"},
                             {"vyx-zordan", "ZORDAN", "[--window | --help | --version]"}};

struct Case {
  std::vector<std::string> arguments;
  int code;
  std::string out;  // the start of standard output
  std::string err;  // the whole of standard error, "%s" the program's name
};

std::vector<Case> Cases(const Program& program) {
  const std::string name = program.name;
  return {
      {{"--help"}, 0, "Usage: " + name + " " + program.switches + "\n", ""},
      {{"--version"}, 0, name + " (Vyx) " VYX_VERSION "\n", ""},
      {{"--fullscreen"}, 1, "", name + ": unexpected argument '--fullscreen' (try --help)\n"},
      {{"--version", "extra"}, 1, "", name + ": unexpected argument 'extra' (try --help)\n"},
      {{"--window", "extra"}, 1, "", name + ": unexpected argument '--window' (try --help)\n"},
      {{"-h"}, 1, "", name + ": unexpected argument '-h' (try --help)\n"},
      {{""}, 1, "", name + ": unexpected argument '' (try --help)\n"},
      {{"two\nlines\x1b[2J"}, 1, "", name + ": unexpected argument 'two?lines?[2J' (try --help)\n"},
  };
}

std::string Shown(const std::vector<std::string>& arguments) {
  std::string text;
  for (const auto& argument : arguments) text += " [" + argument + "]";
  return text;
}

void ExpectAnswer(const CommandResult& result, const Case& expected, const std::string& what) {
  EXPECT_EQ(result.code, expected.code) << what << "\n" << result.err;
  EXPECT_EQ(result.out.substr(0, expected.out.size()), expected.out) << what;
  if (expected.code != 0) {
    EXPECT_EQ(result.out, "") << what;
  }
  EXPECT_EQ(result.err, expected.err) << what;
}

// Without a display and with no terminal for standard input: a program that
// opened its window or its terminal screen would fail or hang.
std::vector<std::string> WithoutScreen(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", program};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

TEST(CommandLine, TheProgramsAnswerInTheirGameFolderAndTouchNothing) {
  for (const auto& program : kPrograms) {
    TestFolder folder(kGameFilesAndSettings);
    const auto before = Snapshot(folder.Path());
    for (const auto& expected : Cases(program)) {
      const auto result = RunCommand(
          WithoutScreen(std::string(VYX_GAME_DIR) + "/" + program.name, expected.arguments), folder.Path());
      ExpectAnswer(result, expected, program.name + Shown(expected.arguments));
    }
    EXPECT_EQ(Snapshot(folder.Path()), before) << program.name;
  }
}

TEST(CommandLine, TheHelpNamesTheGameFolderTheKeysAndTheExitCodes) {
  for (const auto& program : kPrograms) {
    const auto result = RunCommand(WithoutScreen(std::string(VYX_GAME_DIR) + "/" + program.name, {"--help"}));
    for (const char* part : {"Game folder: the current folder", "$XDG_DATA_HOME/vyx", "Keys:", "Exit codes: 0 "})
      EXPECT_NE(result.out.find(part), std::string::npos) << program.name << " --help lacks " << part;
    EXPECT_NE(result.out.find(std::string("The launcher ") + program.launcher), std::string::npos) << program.name;
  }
}

// In the terminal SETUP and ZORDAN map no window library; --window turns them into
// their window programs, found beside the file that runs (through any link to it),
// never in the current folder or on PATH, where anyone may put one.
TEST(CommandLine, TheTerminalProgramsLoadNoWindowAndFindTheirWindowProgramBesideThem) {
  for (const char* name : {"SETUP", "ZORDAN"}) {
    SCOPED_TRACE(name);
    const std::string program = std::string(VYX_GAME_DIR) + "/" + name;
    const std::string libraries = RunCommand({"ldd", program}).out;
    for (const char* library : {"libSDL2", "libX11"})
      EXPECT_EQ(libraries.find(library), std::string::npos) << library << " in:\n" << libraries;

    TestFolder alone, beside, current;
    std::filesystem::copy_file(program, alone.Path() / name);
    std::filesystem::copy_file(program, beside.Path() / name);
    std::filesystem::copy_file(program + "-window", beside.Path() / (std::string(name) + "-window"));
    std::filesystem::create_symlink(beside.Path() / name, current.Path() / "link");
    // A window program planted where the folder or PATH would find it.
    const std::string marker = (current.Path() / "planted-ran").string();
    current.WriteFile(std::string(name) + "-window", "#!/bin/sh\ntouch " + marker + "\n");
    std::filesystem::permissions(current.Path() / (std::string(name) + "-window"),
                                 std::filesystem::perms::owner_all);
    const struct {
      const char* what;
      std::filesystem::path program;
      std::string err;
    } cases[] = {
        {"alone", alone.Path() / name,
         std::string(name) + ": no window: " + (alone.Path() / name).string() +
             "-window: No such file or directory\n"},
        {"beside", beside.Path() / name, std::string(name) + ": no display: DISPLAY is not set\n"},
        {"through a link", current.Path() / "link", std::string(name) + ": no display: DISPLAY is not set\n"},
    };
    for (const auto& run : cases) {
      SCOPED_TRACE(run.what);
      const auto result = RunCommand({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
                                      "PATH=" + current.Path().string(), run.program.string(), "--window"},
                                     current.Path());
      EXPECT_EQ(result.code, 1);
      EXPECT_EQ(result.err, run.err);
      EXPECT_FALSE(current.Exists("planted-ran"));
    }
  }
}

// Through the launchers, as an ordinary user with no display: the program's
// answer, after the launcher's own line for --help; no game folder is made, no
// data changed.
TEST(CommandLine, TheLaunchersPassArgumentsOnAndMakeNoFolder) {
  const auto data = Snapshot(InstalledDataFolder());
  for (const auto& program : kPrograms) {
    Player player;
    const std::string launcher = (InstalledPrefix() / "games" / program.launcher).string();
    for (auto expected : Cases(program)) {
      if (expected.arguments == std::vector<std::string>{"--help"})
        expected.out = std::string(program.launcher) + " runs " + program.name + " in the game folder " +
                       player.GameFolder().string() + ", which it makes and seeds first.\n\n" + expected.out;
      const auto result = RunCommand(player.Command(launcher, expected.arguments));
      ExpectAnswer(result, expected, program.launcher + Shown(expected.arguments));
    }
    EXPECT_TRUE(Snapshot(player.Home()).empty()) << program.launcher << " made files in HOME";
  }
  EXPECT_EQ(Snapshot(InstalledDataFolder()), data);
}

}  // namespace
