// The mouse services over the driver model.
#include <gtest/gtest.h>

#include "headless_run.h"
#include "mouse.h"
#include "platform/mouse_driver.h"

namespace {

using platform::Script;

TEST(Mouse, TextPositionRoundsHalvesUp) {
  const struct {
    // A cell is 8 units wide and high: 4 is half a cell and rounds up to 1, 3 rounds down to 0,
    // and 60 / 8 = 7.5 gives 8.
    int x, y, column, row;
  } table[] = {{4, 4, 1, 1}, {3, 3, 0, 0}, {12, 11, 2, 1}, {0, 0, 0, 0}, {632, 192, 79, 24}, {60, 8, 8, 1}};
  for (const auto& c : table) {
    Script script;
    script.Move(c.x, c.y);
    platform::HeadlessDevice device(script);
    RunHeadless(device, [&] {
      // No case expects -1, so a value left unwritten fails the test.
      int16_t column = -1, row = -1;
      MouseTextPosition(column, row);
      EXPECT_EQ(column, c.column) << c.x;
      EXPECT_EQ(row, c.row) << c.y;
    });
  }
}

TEST(Mouse, ShowHideCounterAndResetToTheCentre) {
  Script script;
  script.Move(5, 5);
  platform::HeadlessDevice device(script);
  RunHeadless(device, [&] {
    int16_t x, y;
    MousePosition(x, y);
    EXPECT_EQ(x, 5);
    ASSERT_TRUE(MouseReset());
    MousePosition(x, y);
    EXPECT_EQ(x, 320);
    // 320 and 96 are 40 and 12 cells of 8.
    EXPECT_EQ(y, 96);  // text screen: the centre cell's corner
    EXPECT_FALSE(device.PointerVisible());
    MouseShow();
    EXPECT_TRUE(device.PointerVisible());
    MouseShow();  // already visible: no further effect
    // One hide is enough after two shows, as the second show was not counted.
    MouseHide();
    EXPECT_FALSE(device.PointerVisible());
    MouseHide();
    // Two hides in a row do add up, so the first show only takes one back and the pointer stays
    // hidden until the second.
    MouseShow();
    EXPECT_FALSE(device.PointerVisible());
    MouseShow();
    EXPECT_TRUE(device.PointerVisible());
  });
}

TEST(Mouse, LeftButtonWhateverTheOthersDoAndWaitForRelease) {
  Script script;
  // The other two buttons are held first; the left one follows 10 ms later and is let go after 200
  // ms more.
  script.Press(2 | 4).After(10).Press(1).After(200).Release();
  platform::HeadlessDevice device(script);
  RunHeadless(device, [&] {
    EXPECT_FALSE(MouseButtonDown(1));
    while (!MouseButtonDown(1)) {
    }
    const auto pressedAt = device.NowMs();
    WaitMouseRelease();
    EXPECT_GE(device.NowMs() - pressedAt, 200);
  });
}

TEST(Mouse, MissingDriverReportsNoneAndButtonsUp) {
  Script script;
  // The script holds the left button, so the "up" answer below comes from the missing driver and
  // not from an idle button.
  script.Press(1);
  platform::HeadlessDevice device(script);
  device.SetPointerPresent(false);
  RunHeadless(device, [&] {
    EXPECT_FALSE(MouseReset());
    EXPECT_FALSE(MouseButtonDown(1));
    EXPECT_EQ(platform::MouseDriverCalls(), 2);
  });
}

}  // namespace
