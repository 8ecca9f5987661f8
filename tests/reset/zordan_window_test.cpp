// The built ZORDAN with --window on a private Xvfb screen: its question as the
// text screen shows it, T and N, and the close button and SIGTERM leaving the
// file as it is, as Ctrl-C does.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "headless_run.h"
#include "platform/headless/headless_device.h"
#include "settings_bytes.h"
#include "text_window_test.h"
#include "zordan.h"

namespace {

const std::string kOldFile = "not a settings record";

// The question as the headless ZORDAN shows it.
std::vector<uint32_t> QuestionPicture() {
  TestFolder folder;
  platform::HeadlessDevice device;
  device.AddEvents(platform::Script().At(100).Break());
  EXPECT_EQ(RunHeadless(device, ZordanMain).exitCode, 255);
  return TextScreenPicture();
}

class ZordanWindow : public TextWindowTest {
 protected:
  void SetUp() override {
    TextWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    question_ = QuestionPicture();
  }

  void Start() {
    folder_.WriteFile(kSettingsFileName, kOldFile);
    TextWindowTest::Start("ZORDAN", "Vyx ZORDAN", folder_.Path());
    ASSERT_TRUE(Shows(question_)) << "the question is not in the window";
  }

  TestFolder folder_;
  std::vector<uint32_t> question_;
};

TEST_F(ZordanWindow, TWritesTheDefaultsAndNLeavesTheFile) {
  const struct {
    const char* key;
    bool written;
  } cases[] = {{"t", true}, {"N", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Start();
    EXPECT_EQ(display_->WindowClass(window_), "Vyx-ZORDAN");
    EXPECT_EQ(display_->IconSizes(window_), kWindowIconSizes);
    Key("Escape");  // no answer
    Key(c.key);
    EXPECT_EQ(program_->WaitForExit(), 0);
    EXPECT_EQ(folder_.ReadFile(kSettingsFileName), c.written ? DefaultSettingsBytes() : kOldFile);
  }
}

TEST_F(ZordanWindow, TheCloseButtonAndSigtermLeaveTheFileAsCtrlCDoes) {
  for (const int signal : {0, SIGTERM}) {
    SCOPED_TRACE(signal ? "SIGTERM" : "close button");
    Start();
    if (signal) {
      kill(program_->Pid(), signal);
    } else {
      display_->RequestClose(window_);
    }
    EXPECT_EQ(program_->WaitForExit(), 255);
    EXPECT_EQ(folder_.ReadFile(kSettingsFileName), kOldFile);
  }
}

}  // namespace
