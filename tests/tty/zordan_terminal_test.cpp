// The built ZORDAN run for real in a terminal (tmux): keys typed, the file it
// leaves, what stays on the terminal and the exit code.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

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
  for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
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
    const std::string expected = "ZORDAN: the terminal must be at least 80x25 (it is " + std::to_string(columns) +
                                 "x" + std::to_string(rows) + ").\n";
    EXPECT_EQ(session.Capture().substr(0, expected.size()), expected) << session.Capture();
    EXPECT_EQ(session.Capture().find(kQuestion), std::string::npos);
    EXPECT_TRUE(fs::is_empty(folder_.Path()));
  }
}

// With or without an alternate screen, with or without colours: the last screen
// stays on the terminal, and the rest of the terminal's output follows it.
TEST_F(ZordanTerminal, TheClosingTextStaysOnEveryTerminalType) {
  for (const char* terminal : {"tmux-256color", "xterm", "linux", "vt100"}) {
    SCOPED_TRACE(terminal);
    TmuxSession session(kZordan, folder_.Path(), TmuxOptions::OfTerminal(terminal));
    ASSERT_TRUE(session.WaitForText(kQuestion)) << session.Capture();
    session.SendText("n");
    EXPECT_EQ(session.WaitForExit(), 0);
    EXPECT_EQ(session.Capture().find(kGoodbye + "\n"), 0u) << session.Capture();
  }
}

// A terminal that cannot place the cursor cannot show the question: refused as
// an unknown one, before anything is written to it or to the folder.
TEST_F(ZordanTerminal, TerminalsThatCannotPlaceTheCursorAreRefused) {
  const struct {
    const char* terminal;
    const char* why;
  } cases[] = {
      {"dumb", "cannot place the cursor"},
      {"no-such-terminal", "is not known"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.terminal);
    TmuxSession session(kZordan, folder_.Path(), TmuxOptions::OfTerminal(c.terminal));
    EXPECT_EQ(session.WaitForExit(), 1);
    EXPECT_EQ(session.Capture(),
              "ZORDAN: this terminal type (TERM) " + std::string(c.why) + ".\n" + std::string(24, '\n'));
    EXPECT_TRUE(fs::is_empty(folder_.Path()));
  }
}

// The question is in the terminal's own colours, the closing text white on them;
// on a terminal without an alternate screen the program's screen stays as drawn.
TEST_F(ZordanTerminal, TheStartColoursAreTheTerminalsOwn) {
  TmuxSession session(kZordan, folder_.Path(), TmuxOptions::OfTerminal("linux"));
  ASSERT_TRUE(session.WaitForText(kQuestion));
  EXPECT_EQ(session.Capture(true).find(kQuestion), 0u) << session.Capture(true);
  session.SendText("n");
  EXPECT_EQ(session.WaitForExit(), 0);
  // Bright white, as 8 colours give it; no background of its own.
  EXPECT_EQ(session.Capture(true).find("\x1b[1m\x1b[37m" + kGoodbye + "\x1b[0m"), 0u) << session.Capture(true);
}

TEST_F(ZordanTerminal, FailedSaveShowsTheRuntimeErrorAndItsCode) {
  fs::create_directory(folder_.Path() / "SETUP.GRA");  // a save writes only into a regular file
  TmuxSession session(kZordan, folder_.Path());
  ASSERT_TRUE(session.WaitForText(kQuestion));
  session.SendText("T");
  EXPECT_EQ(session.WaitForExit(), 5);
  // On the screen under the question, and once more on standard error after it.
  const std::string line = "Runtime error 005 at Rewrite(SETUP.GRA).\n";
  EXPECT_EQ(session.Capture().substr(0, kQuestion.size() + 1 + 2 * line.size()), kQuestion + "\n" + line + line)
      << session.Capture();
  EXPECT_EQ(session.Capture().find(kGoodbye), std::string::npos);
  EXPECT_TRUE(fs::is_directory(folder_.Path() / "SETUP.GRA"));
}

// Past the file-size limit the save fails with error 101: the program is not
// killed, the terminal gets its modes back and no temporary file stays.
TEST_F(ZordanTerminal, AFileSizeLimitEndsWithError101AndTheTerminalRestored) {
  const fs::path game = folder_.Path() / "game", script = folder_.Path() / "limited.sh";
  fs::create_directory(game);
  std::ofstream(script) << "#!/bin/sh\ncd game\n(ulimit -f 0; exec '" << kZordan.string()
                        << "')\necho $? > ../code\necho shell again\nread line\n";
  fs::permissions(script, fs::perms::owner_all);
  TmuxSession session(script, folder_.Path());
  ASSERT_TRUE(session.WaitForText(kQuestion));
  session.SendText("T");
  ASSERT_TRUE(session.WaitForText("shell again")) << session.Capture();
  const std::string line = "Runtime error 101 at Write(SETUP.GRA).\n";
  EXPECT_EQ(session.Capture().substr(0, kQuestion.size() + 1 + 2 * line.size()), kQuestion + "\n" + line + line)
      << session.Capture();
  EXPECT_EQ(session.Query("#{alternate_on} #{mouse_any_flag} #{cursor_flag}"), "0 0 1");
  EXPECT_EQ(folder_.ReadFile("code"), "101\n");
  EXPECT_TRUE(fs::is_empty(game));  // no SETUP.GRA, no temporary file
  session.SendKey("Enter");
  EXPECT_EQ(session.WaitForExit(), 0);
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

// Started with standard error closed (`2>&-`), ZORDAN has /dev/null there: the
// temporary file of its save cannot take descriptor 2, where any library's
// message would land in it.
TEST_F(ZordanTerminal, WithStandardErrorClosedDescriptorTwoIsNeverAGameFile) {
  TmuxSession session({"sh", "-c", "exec \"$0\" 2>&-", kZordan.string()}, folder_.Path());
  ASSERT_TRUE(session.WaitForText(kQuestion)) << session.Capture();
  const std::string fd = "/proc/" + std::to_string(session.ProgramPid()) + "/fd/";
  EXPECT_EQ(fs::read_symlink(fd + "2"), "/dev/null");
  EXPECT_EQ(fs::read_symlink(fd + "0"), fs::read_symlink(fd + "1")) << "the terminal";
  session.SendText("T");
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_EQ(folder_.ReadFile("SETUP.GRA"), DefaultSettingsBytes());
}

}  // namespace
