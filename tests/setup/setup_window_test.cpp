// The built SETUP with --window on a private Xvfb screen: its pictures equal to
// the text screen the headless run draws for the same keys, its save, and the
// ways out that write nothing (the close button, SIGTERM, SIGHUP).
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>

#include "setup_run.h"
#include "text_window_test.h"

namespace {

// The text screen the headless SETUP shows after `keys`.
std::vector<uint32_t> HeadlessPicture(std::string_view keys) {
  SetupRun run;
  run.Stop(keys);
  return TextScreenPicture();
}

class SetupWindow : public TextWindowTest {
 protected:
  void SetUp() override {
    TextWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    folder_.WriteFile(kSettingsFileName, settings_);
  }

  void Start() { TextWindowTest::Start("SETUP", "Vyx SETUP", folder_.Path()); }

  // Read at the start: from now on only a save can bring the file back.
  void RemoveSettings() { std::filesystem::remove(folder_.Path() / kSettingsFileName); }
  bool SettingsThere() const { return std::filesystem::exists(folder_.Path() / kSettingsFileName); }

  TestFolder folder_;
  const std::string settings_ = RecordBytes(DefaultRecord());
};

TEST_F(SetupWindow, TheTopMenuIsThePagesPictureAndTheWindowNamesItsClass) {
  Start();
  EXPECT_EQ(display_->WindowClass(window_), "Vyx-SETUP");
  EXPECT_EQ(display_->IconSizes(window_), kWindowIconSizes);
  EXPECT_TRUE(Shows(HeadlessPicture(""))) << "the top menu differs from the text screen's picture";
  Key("w");
  Key("Return");
  EXPECT_EQ(program_->WaitForExit(), 0);
}

TEST_F(SetupWindow, EveryMenuOpensByKeyAndClosesByEscAndTheBarTakesAClick) {
  Start();
  const auto top = HeadlessPicture("");
  ASSERT_TRUE(Shows(top));
  const struct {
    const char* key;  // xdotool's name
    int barColumn;    // a cell of the bar's word that opens it
  } menus[] = {{"o", 8}, {"u", 28}, {"i", 48}, {"w", 68}};
  for (const auto& menu : menus) {
    SCOPED_TRACE(menu.key);
    const auto open = HeadlessPicture(menu.key);
    Key(menu.key);
    EXPECT_TRUE(Shows(open)) << "the menu did not open by its key";
    Key("Escape");
    EXPECT_TRUE(Shows(top)) << "Esc did not bring back the top menu";
    Click(menu.barColumn, 2);
    EXPECT_TRUE(Shows(open)) << "the menu did not open by a click on the bar";
    Key("Escape");
    ASSERT_TRUE(Shows(top));
  }
  Key("w");
  Key("Return");
  EXPECT_EQ(program_->WaitForExit(), 0);
}

TEST_F(SetupWindow, TheSaveEntryWritesTheFile) {
  Start();
  ASSERT_TRUE(Shows(HeadlessPicture("")));
  RemoveSettings();
  const auto saved = HeadlessPicture(kSave);
  Key("o");
  for (int i = 0; i < 4; ++i) Key("Down");
  Key("Return");
  EXPECT_TRUE(Shows(saved));
  EXPECT_EQ(folder_.ReadFile(kSettingsFileName), settings_);
  Key("w");
  Key("Return");
  EXPECT_EQ(program_->WaitForExit(), 0);
}

// On a larger screen the window starts at scale 2, as Vyx's does: the same
// picture in pixels twice the size, a click on the bar where the word shows.
class SetupWindowAtScale2 : public SetupWindow {
 protected:
  std::pair<int, int> ScreenSize() const override { return {1920, 1080}; }
  int Scale() const override { return 2; }
};

TEST_F(SetupWindowAtScale2, TheTopMenuAndAClickOnTheBarAreAsAtScale1) {
  Start();
  EXPECT_TRUE(Shows(HeadlessPicture("")));
  Click(28, 2);
  EXPECT_TRUE(Shows(HeadlessPicture("u"))) << "the click did not open Ustawienia";
  Key("Escape");
  Key("w");
  Key("Return");
  EXPECT_EQ(program_->WaitForExit(), 0);
}

// Leaving never writes the file in SETUP; the window's ways out keep to that,
// in the top menu and inside a menu.
TEST_F(SetupWindow, TheCloseButtonSigtermAndSighupLeaveWithoutWriting) {
  const struct {
    const char* name;
    int signal;           // 0: the close button
    const char* menuKey;  // opened first; nullptr: the top menu
  } cases[] = {
      {"close button", 0, nullptr},  {"close button in a menu", 0, "u"},
      {"SIGTERM", SIGTERM, nullptr}, {"SIGTERM in a menu", SIGTERM, "o"},
      {"SIGHUP", SIGHUP, "i"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder_.WriteFile(kSettingsFileName, settings_);
    Start();
    ASSERT_TRUE(Shows(HeadlessPicture("")));
    if (c.menuKey) {
      Key(c.menuKey);
      ASSERT_TRUE(Shows(HeadlessPicture(c.menuKey)));
    }
    RemoveSettings();
    if (c.signal) {
      kill(program_->Pid(), c.signal);
    } else {
      display_->RequestClose(window_);
    }
    EXPECT_EQ(program_->WaitForExit(), 0);
    EXPECT_FALSE(SettingsThere());
  }
}

// A missing SETUP.GRA: the runtime error stays in the window until a key, then
// SETUP ends with the error's code and the line on standard error.
TEST_F(SetupWindow, AnErrorStaysInTheWindowUntilAKey) {
  RemoveSettings();
  SetupRun headless;
  std::filesystem::remove(headless.Folder().Path() / kSettingsFileName);
  ASSERT_EQ(headless.Run("").exitCode, 2);
  const auto error = TextScreenPicture();
  Start();
  ASSERT_TRUE(Shows(error)) << "the error line is not in the window";
  EXPECT_EQ(program_->WaitForExit(Ms(300)), std::nullopt) << "the window did not wait";
  Key("space");
  EXPECT_EQ(program_->WaitForExit(), 2);
  EXPECT_EQ(program_->ErrorOutput(), "Runtime error 002 at Reset(SETUP.GRA).\n");
}

// A paste in the note entry types its first line only: the rest, which would run
// menu keys after it, is dropped. By the clipboard's keys and by the selection's button.
TEST_F(SetupWindow, APasteTypesItsFirstLineAndDropsTheRest) {
  if (!ProgramAvailable("xclip")) GTEST_SKIP() << "xclip is not installed";
  const struct {
    const char* name;
    const char* selection;  // xclip's
    const char* key;        // nullptr: the middle button
  } cases[] = {
      {"Ctrl+V", "clipboard", "ctrl+v"},
      {"Shift+Insert", "clipboard", "shift+Insert"},
      {"middle button", "primary", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder_.WriteFile(kSettingsFileName, settings_);
    folder_.WriteFile("pasted", "Ala ma kota\nwPP\r\n");
    ProbeProcess owner(std::vector<std::string>{"xclip", "-quiet", "-selection", c.selection, "pasted"},
                       folder_.Path());
    Start();
    const auto noteEntry = HeadlessPicture("oPPP\r");
    Key("o");
    for (int i = 0; i < 3; ++i) Key("Down");
    Key("Return");
    ASSERT_TRUE(Shows(noteEntry)) << "no note entry";
    if (c.key) {
      Key(c.key);
    } else {
      Tool({"xdotool", "click", "2"});
    }
    EXPECT_TRUE(Shows(HeadlessPicture("oPPP\rAla ma kota"))) << "the first line was not typed";
    Key("Return");
    Key("o");
    for (int i = 0; i < 4; ++i) Key("Down");
    Key("Return");
    GameSettings expected = DefaultRecord();
    expected.noteText.Assign("Ala ma kota");
    EXPECT_TRUE(Shows(HeadlessPicture("oPPP\rAla ma kota\r" + std::string(kSave))));
    EXPECT_EQ(folder_.ReadFile(kSettingsFileName), RecordBytes(expected));
    Key("w");
    Key("Return");
    EXPECT_EQ(program_->WaitForExit(), 0);
  }
}

// Without a display, --window ends both text-mode programs at once with their one
// line (on the screen, standard output, and on standard error) and exit code 1.
TEST(TextWindowsWithoutDisplay, EndWithTheirLineAndCode1AndWriteNothing) {
  for (const std::string program : {"SETUP", "ZORDAN"}) {
    SCOPED_TRACE(program);
    TestFolder folder;
    const std::string settings = RecordBytes(DefaultRecord());
    folder.WriteFile(kSettingsFileName, settings);
    const auto result = RunCommand(
        {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", std::string(VYX_GAME_DIR) + "/" + program, "--window"},
        folder.Path(), Ms(10000));
    const std::string line = program + ": no display: DISPLAY is not set\n";
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.out, line);
    EXPECT_EQ(result.err, line);
    EXPECT_EQ(folder.ReadFile(kSettingsFileName), settings);
  }
}

}  // namespace
