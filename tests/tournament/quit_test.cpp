// The quit question: T or N by key or by a click on the letter panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "game_run.h"
#include "game_state.h"
#include "mouse.h"
#include "platform/mouse_driver.h"
#include "platform/timing.h"
#include "screen/screen.h"
#include "shell/shell.h"
#include "test_folder.h"

namespace {

using platform::Script;

class Quit : public testing::Test {
 protected:
  TestFolder folder_{kGameFiles};
};

// The letters' cells on the panel: N is the first of the second row, T the seventh.
constexpr int kRowTwoY = 222, kNX = 26, kTX = 11 + 6 * 32 + 15, kAX = 26, kRowOneY = 200;

TEST_F(Quit, TandNAnswerByKeyInEitherCaseOrByAClickOnTheirLetters) {
  struct Case {
    const char* name;
    int16_t mode;
    Script script;
    std::optional<bool> answer;  // nullopt: still asking when the script ends
  };
  const std::vector<Case> cases = {
      {"t", Keyboard, Script().Key('t'), true},
      {"T", KeyboardAndMouse, Script().Key('T'), true},
      {"n", Keyboard, Script().Key('n'), false},
      {"N", Keyboard, Script().Key('N'), false},
      {"other keys are ignored", Keyboard, Script().Keys("x\r\x1b y"), std::nullopt},
      {"other keys, then n", Keyboard, Script().Keys("x\r\x1bn"), false},
      {"keys in mouse mode", Mouse, Script().Keys("tn"), std::nullopt},
      {"click on T", Mouse, Script().Click(kTX, kRowTwoY), true},
      {"click on N", KeyboardAndMouse, Script().Click(kNX, kRowTwoY), false},
      {"click on A", Mouse, Script().Click(kAX, kRowOneY), std::nullopt},
      {"click on Wyjdz", Mouse, Script().Click(360, 245), std::nullopt},
      {"click on the word board, then on N", Mouse, Script().Click(60, 60).After(100).Click(kNX, kRowTwoY), false},
      {"click on T in keyboard mode", Keyboard, Script().Click(kTX, kRowTwoY), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game = GameState{};
    game.controlMode = c.mode;
    WatchedDevice device(c.script);
    device.SetIdleBudgetMs(3000);
    std::optional<bool> answer;
    const StepRun run = RunStep(device, [&] {
      DrawGameScreen();
      answer = ConfirmQuit();
    });
    EXPECT_EQ(answer, c.answer);
    if (answer) {
      EXPECT_TRUE(ShowsText(run.picture, 20, 268, 4, "Czy napewno chcesz zakonczyc gre ? [T\\N]"));
    }
    if (answer == true && c.mode == Keyboard) {
      EXPECT_GE(run.endMs, 200) << "yes waits 200 ms";
      EXPECT_LE(run.endMs, 210);
    }
    if (c.mode == Keyboard) {
      EXPECT_EQ(platform::MouseDriverCalls(), 0);
    }
  }
}

// A listener hears the question at once: it waits for the answer. Asked after the ESC
// typed at a guess, once the game screen was told.
TEST_F(Quit, TheQuestionIsToldAssertively) {
  game = GameState{};
  WatchedDevice device(Script().At(50).Key('n'));
  device.SetIdleBudgetMs(3000);
  RunStep(device, [] {
    DrawGameScreen();
    Delay(10);
    ConfirmQuit();
  });
  const auto& told = device.Narrated();
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back().text, "Czy napewno chcesz zakonczyc gre ? [T\\N]");
  EXPECT_TRUE(told.back().assertive);
  EXPECT_EQ(std::count_if(told.begin(), told.end(), [](const auto& t) { return t.assertive; }), 1);
}

}  // namespace
