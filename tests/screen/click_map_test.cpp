// Clicks on the letter panel and the button row as key codes.
#include <gtest/gtest.h>

#include "game_state.h"
#include "headless_run.h"
#include "screen/click_map.h"

namespace {

TEST(KeyForClick, LettersButtonsAndTheLinesBetween) {
  const struct {
    int x, y;
    unsigned char key;
  } clicks[] = {
      // Row A to M, y 191..211; columns 11 + 32i .. 42 + 32i.
      {20, 200, 'A'},
      {42, 200, 'A'},
      {43, 200, 'B'},
      {11, 191, 'A'},
      {10, 200, '1'},
      {394, 200, 'L'},
      {395, 200, 'M'},
      {426, 211, 'M'},
      {427, 200, '1'},
      {600, 200, '1'},
      {20, 190, '1'},
      {20, 212, '1'},
      // Row N to Z, y 213..233.
      {20, 213, 'N'},
      {43, 222, 'O'},
      {420, 222, 'Z'},
      {425, 222, 'Z'},
      {426, 233, 'Z'},
      {427, 222, '1'},
      {10, 222, '1'},
      {100, 212, '1'},
      {100, 234, '1'},
      // Buttons, y 235..255.
      {11, 245, 8},
      {116, 245, 8},
      {117, 245, '1'},
      {118, 245, 13},
      {232, 255, 13},
      {233, 245, '1'},
      {280, 245, '1'},  // "Losuj"
      {330, 245, '1'},
      {331, 245, 27},
      {412, 235, 27},
      {413, 245, '1'},
      {10, 245, '1'},
      {50, 256, '1'},
      // The boards, the message bar, the info panel.
      {80, 80, '1'},
      {500, 100, '1'},
      {300, 270, '1'},
      {100, 400, '1'},
      {-5, -5, '1'},
  };
  for (const auto& click : clicks)
    EXPECT_EQ(KeyForClick(click.x, click.y), click.key) << click.x << "," << click.y;
}

TEST(MouseClickToKey, WaitsForTheReleaseAndUsesThePositionOfThePress) {
  platform::Script script;
  script.Move(425, 222).Press().After(300).Move(116, 245).After(200).Release();
  platform::HeadlessDevice device(script);
  RunHeadless(device, [&] {
    game = GameState{};
    game.mouseX = 425;  // as the poll that found the button held read them
    game.mouseY = 222;
    game.lastKey = 0;
    MouseClickToKey();
    EXPECT_GE(device.NowMs(), 500);
    EXPECT_EQ(game.lastKey, 'Z');
  });
}

}  // namespace
