// The built ZORDAN run for real in a terminal (tmux): keys typed, the file it
// leaves, what stays on the terminal and the exit code.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "test_folder.h"
#include "tmux_session.h"

namespace {

namespace fs = std::filesystem;

const fs::path kZordan = fs::path(VYX_GAME_DIR) / "ZORDAN";
const std::string kQuestion = "Czy napewno chcesz utworzyc pli SETUP.GRA na nowo ? [T\\N]:";
const std::string kGoodbye = "Koniec programu.";

class ZordanTerminal : public testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
  // Types keys that are no answer, and checks that the program still waits.
  static void TypeNonAnswers(TmuxSession& session) {
    for (const char* key : {"Escape", "Enter", "Up", "F1", "BSpace", "Space"}) session.SendKey(key);
    session.SendText("xyaąź?");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // time to take them in
    EXPECT_FALSE(session.Exited());
    EXPECT_NE(session.Capture().find(kQuestion), std::string::npos);
  }
  TestFolder folder_;
};

TEST_F(ZordanTerminal, AnsweredYesAfterOtherKeysWritesTheDefaults) {
  for (const char* answer : {"T", "t"}) {
    SCOPED_TRACE(answer);
    fs::remove(folder_.Path() / "SETUP.GRA");
    TmuxSession session(kZordan, folder_.Path());
    ASSERT_TRUE(session.WaitForText(kQuestion)) << session.Capture();
    TypeNonAnswers(session);
    EXPECT_FALSE(folder_.Exists("SETUP.GRA"));
    session.SendText(answer);
    EXPECT_EQ(session.WaitForExit(), 0);
    EXPECT_EQ(folder_.ReadFile("SETUP.GRA"), DefaultSettingsBytes());
    // The closing message stays on the terminal once the program has gone.
    EXPECT_EQ(session.Capture().substr(0, kGoodbye.size() + 2), kGoodbye + "\n\n");
  }
}

TEST_F(ZordanTerminal, AnsweredNoLeavesADamagedFileAsItWas) {
  const std::string damaged = std::string("\x09zepsuty\0\xFF", 10);
  for (const char* answer : {"N", "n"}) {
    SCOPED_TRACE(answer);
    folder_.WriteFile("SETUP.GRA", damaged);
    TmuxSession session(kZordan, folder_.Path());
    ASSERT_TRUE(session.WaitForText(kQuestion)) << session.Capture();
    TypeNonAnswers(session);
    session.SendText(answer);
    EXPECT_EQ(session.WaitForExit(), 0);
    EXPECT_EQ(folder_.ReadFile("SETUP.GRA"), damaged);
    EXPECT_EQ(session.Capture().find(kGoodbye), 0u) << session.Capture();
  }
}

TEST_F(ZordanTerminal, CtrlCEndsWith255AndWritesNothing) {
  TmuxSession session(kZordan, folder_.Path());
  ASSERT_TRUE(session.WaitForText(kQuestion));
  session.SendKey("C-c");
  EXPECT_EQ(session.WaitForExit(), 255);
  EXPECT_FALSE(folder_.Exists("SETUP.GRA"));
  EXPECT_EQ(session.Capture().find(kQuestion), 0u) << session.Capture();
}

// Killed or hung up while it waits for a key: as Ctrl-Break, and the terminal restored.
TEST_F(ZordanTerminal, TerminationSignalsEndLikeCtrlBreak) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    TmuxSession session(kZordan, folder_.Path());
    ASSERT_TRUE(session.WaitForText(kQuestion));
    const int program = session.ProgramPid();
    ASSERT_GT(program, 0);
    kill(program, signal);
    EXPECT_EQ(session.WaitForExit(), 255);
    EXPECT_FALSE(folder_.Exists("SETUP.GRA"));
    EXPECT_EQ(session.Capture().find(kQuestion), 0u) << session.Capture();
    EXPECT_EQ(session.Query("#{alternate_on}"), "0");
  }
}

TEST_F(ZordanTerminal, SmallTerminalIsRefusedBeforeAnyFileIsTouched) {
  for (const auto& [columns, rows] : {std::pair{60, 20}, {79, 25}, {80, 24}}) {
    SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
    TmuxOptions options;
    options.columns = columns;
    options.rows = rows;
    TmuxSession session(kZordan, folder_.Path(), options);
    EXPECT_EQ(session.WaitForExit(), 1);
    const std::string expected = "ZORDAN: the terminal must be at least 80x25 (it is " +
                                 std::to_string(columns) + "x" + std::to_string(rows) + ").\n";
    EXPECT_EQ(session.Capture().substr(0, expected.size()), expected) << session.Capture();
    EXPECT_EQ(session.Capture().find(kQuestion), std::string::npos);
    EXPECT_TRUE(fs::is_empty(folder_.Path()));
  }
}

TEST_F(ZordanTerminal, FailedSaveShowsTheRuntimeErrorAndItsCode) {
  fs::create_directory(folder_.Path() / "SETUP.GRA");  // cannot be replaced by a file
  TmuxSession session(kZordan, folder_.Path());
  ASSERT_TRUE(session.WaitForText(kQuestion));
  session.SendText("T");
  EXPECT_EQ(session.WaitForExit(), 5);
  const std::string screen = session.Capture();
  EXPECT_NE(screen.find("Runtime error 005 at "), std::string::npos) << screen;
  EXPECT_EQ(screen.find(kGoodbye), std::string::npos) << screen;
  EXPECT_TRUE(fs::is_directory(folder_.Path() / "SETUP.GRA"));
}

// The terminal gets back the modes it had: a shell run before and after the
// program records them, and waits before it ends.
TEST_F(ZordanTerminal, TerminalModesAreRestored) {
  const fs::path script = folder_.Path() / "run.sh";
  std::ofstream(script) << "#!/bin/sh\nstty -g > before\n'" << kZordan.string()
                        << "'\necho $? > code\nstty -g > after\necho shell again\nread line\n";
  fs::permissions(script, fs::perms::owner_all);
  TmuxSession session(script, folder_.Path());
  ASSERT_TRUE(session.WaitForText(kQuestion));
  session.SendText("n");
  ASSERT_TRUE(session.WaitForText("shell again")) << session.Capture();
  EXPECT_EQ(session.Capture(), kGoodbye + "\nshell again\n" + std::string(23, '\n'));
  EXPECT_EQ(folder_.ReadFile("code"), "0\n");
  EXPECT_FALSE(folder_.ReadFile("before").empty());
  EXPECT_EQ(folder_.ReadFile("after"), folder_.ReadFile("before"));
  // Normal screen, no mouse reports, cursor shown.
  EXPECT_EQ(session.Query("#{alternate_on} #{mouse_any_flag} #{cursor_flag}"), "0 0 1");
  session.SendKey("Enter");
  EXPECT_EQ(session.WaitForExit(), 0);
}

}  // namespace
