// The game's wait for a key or a click: which input ends it in each control
// mode, and what each of its options changes (the key read or left, the release
// awaited, the button looked at first, a click only on its target).
#include <gtest/gtest.h>

#include "game_run.h"
#include "game_state.h"
#include "mouse.h"
#include "platform/keyboard.h"
#include "screen/key_or_click.h"
#include "test_folder.h"

namespace {

using platform::Script;

// Not the pointer's centre, where the driver's reset puts it.
bool RightOfCentre(int x, int) { return x >= 400; }

TEST(WaitForKeyOrClick, EndsAsItsOptionsSay) {
  struct Case {
    const char* name;
    int16_t mode;
    KeyOrClickWait wait;
    Script script;
    bool ends;
    int64_t endMs = 0;          // when it ended (virtual ms), within 10 ms
    unsigned char lastKey = 0;  // game.lastKey afterwards (0 before)
    bool keyLeft = false;       // a key still waiting afterwards
  };
  const std::vector<Case> cases = {
      {"any key, read", Keyboard, {}, Script().At(100).Key('x'), true, 100, 'x'},
      {"a key left for the caller", Keyboard, {.leavesKey = true}, Script().At(100).Key('x'), true, 100, 0, true},
      {"other keys read and dropped until the one",
       Keyboard,
       {.onlyKey = ' '},
       Script().At(100).Key('a').At(200).Key(' '),
       true,
       200,
       ' '},
      {"without the one key it waits on", Keyboard, {.onlyKey = ' '}, Script().At(100).Key('a'), false, 0, 'a'},
      {"a press ends it at once", KeyboardAndMouse, {}, Script().At(100).Click(10, 10, 300), true, 100},
      {"or once the button is let go",
       KeyboardAndMouse,
       {.awaitsRelease = true},
       Script().At(100).Click(10, 10, 300),
       true,
       400},
      {"Keyboard mode calls no mouse", Keyboard, {}, Script().At(100).Click(10, 10), false},
      {"Mouse mode reads no key", Mouse, {}, Script().At(100).Key('x'), false},
      {"a click off the target does nothing",
       Mouse,
       {.clickTarget = RightOfCentre},
       Script().At(100).Click(100, 10).At(300).Click(400, 10),
       true,
       300},
      {"key and press at once: the key first",
       KeyboardAndMouse,
       {.awaitsRelease = true},
       Script().Key('x').Click(10, 10, 300),
       true,
       0,
       'x'},
      {"key and press at once: the button first",
       KeyboardAndMouse,
       {.leavesKey = true, .awaitsRelease = true, .buttonFirst = true},
       Script().Key('x').Click(10, 10, 300),
       true,
       300,
       0,
       true},
  };
  TestFolder folder(kGraphicsFiles);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game = GameState{};
    game.controlMode = c.mode;
    WatchedDevice device(c.script);
    device.SetIdleBudgetMs(1000);
    bool keyLeft = false;
    const StepRun run = RunStep(device, [&] {
      if (UsesMouse(game.controlMode)) MouseReset();
      WaitForKeyOrClick(c.wait);
      keyLeft = KeyPressed();
    });
    EXPECT_EQ(run.finished, c.ends);
    EXPECT_EQ(game.lastKey, c.lastKey);
    if (!c.ends) continue;
    EXPECT_GE(run.endMs, c.endMs);
    EXPECT_LE(run.endMs, c.endMs + 10);
    EXPECT_EQ(keyLeft, c.keyLeft);
    if (c.wait.clickTarget) {
      EXPECT_EQ(game.mouseX, 400);
    }
  }
}

}  // namespace
