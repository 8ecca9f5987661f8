// The picture's place in the window and the pointer's coordinates.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_view.h"

namespace {
using namespace platform::sdl_view;

TEST(WindowView, StartScaleIsTheLargestThatFitsIn80PercentOfTheDesktop) {
  const struct {
    int width, height, scale;
  } cases[] = {
      {320, 200, 1},   {640, 480, 1},   {1024, 768, 1},  {1920, 1080, 1},
      {1600, 1200, 2}, {2560, 1440, 2}, {3840, 2160, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(StartScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
}

TEST(WindowView, PictureKeepsItsAspectWithIntegerScalesAndIsCentred) {
  const struct {
    int width, height;
    Rect rect;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},       {1000, 800, {180, 160, 640, 480}},  // scale 2 does not fit: stays at 1
      {1920, 1080, {320, 60, 1280, 960}}, {1280, 960, {0, 0, 1280, 960}},
      {320, 480, {0, 120, 320, 240}},  // smaller than the picture: fitted
      {640, 240, {160, 0, 320, 240}},
  };
  for (const auto& c : cases) {
    const Rect rect = PictureRect(c.width, c.height);
    EXPECT_EQ(rect.x, c.rect.x) << c.width << "x" << c.height;
    EXPECT_EQ(rect.y, c.rect.y) << c.width << "x" << c.height;
    EXPECT_EQ(rect.w, c.rect.w) << c.width << "x" << c.height;
    EXPECT_EQ(rect.h, c.rect.h) << c.width << "x" << c.height;
  }
}

TEST(WindowView, OutputPixelsMapToPicturePixelsClampedToThePicture) {
  const Rect rect = PictureRect(1920, 1080);  // scale 2 at (320, 60)
  EXPECT_EQ(PictureFromOutput(rect, {320, 60}), (Point{0, 0}));
  EXPECT_EQ(PictureFromOutput(rect, {321, 61}), (Point{0, 0}));
  EXPECT_EQ(PictureFromOutput(rect, {322, 63}), (Point{1, 1}));
  EXPECT_EQ(PictureFromOutput(rect, {1599, 1019}), (Point{639, 479}));
  EXPECT_EQ(PictureFromOutput(rect, {0, 0}), (Point{0, 0}));  // letterbox
  EXPECT_EQ(PictureFromOutput(rect, {319, 59}), (Point{0, 0}));
  EXPECT_EQ(PictureFromOutput(rect, {1919, 1079}), (Point{639, 479}));
  EXPECT_EQ(PictureFromOutput(rect, {-30, 2000}), (Point{0, 479}));  // outside the window
}

TEST(WindowView, PicturePixelsSurviveTheWayToTheOutputAndBack) {
  for (const auto& output : {Point{640, 480}, Point{1024, 768}, Point{1920, 1080}, Point{2000, 1500}}) {
    const Rect rect = PictureRect(output.x, output.y);
    for (const Point p :
         {Point{0, 0}, Point{1, 1}, Point{320, 240}, Point{639, 0}, Point{17, 479}, Point{639, 479}})
      EXPECT_EQ(PictureFromOutput(rect, OutputFromPicture(rect, p)), p) << output.x << "x" << output.y;
  }
}

TEST(WindowView, GraphicsCoordinatesArePicturePixels) {
  EXPECT_EQ(VirtualFromPicture({123, 456}, true), (Point{123, 456}));
  EXPECT_EQ(PictureFromVirtual({123, 456}, true), (Point{123, 456}));
  EXPECT_EQ(PictureFromVirtual({-5, 1000}, true), (Point{0, 479}));
}

TEST(WindowView, TextCoordinatesAreEightUnitsPerCell) {
  // The text picture starts 40 pixels down; its pixel (x, y) is cell (x / 8, y / 16).
  EXPECT_EQ(VirtualFromPicture({0, kTextTop}, false), (Point{0, 0}));
  EXPECT_EQ(VirtualFromPicture({15, kTextTop + 31}, false), (Point{8, 8}));
  EXPECT_EQ(VirtualFromPicture({16, kTextTop + 32}, false), (Point{16, 16}));
  EXPECT_EQ(VirtualFromPicture({639, kTextTop + 399}, false), (Point{632, 192}));
  EXPECT_EQ(VirtualFromPicture({5, 10}, false), (Point{0, 0}));         // band above
  EXPECT_EQ(VirtualFromPicture({639, 479}, false), (Point{632, 192}));  // band below
  // A cell's corner goes to the middle of the cell and reads back as the corner.
  for (const Point cell : {Point{0, 0}, Point{8, 8}, Point{320, 96}, Point{632, 192}})
    EXPECT_EQ(VirtualFromPicture(PictureFromVirtual(cell, false), false), cell);
  EXPECT_EQ(VirtualFromPicture(PictureFromVirtual({13, 22}, false), false), (Point{8, 16}));
  EXPECT_EQ(PictureFromVirtual({9999, -3}, false), (Point{636, kTextTop + 8}));
}

// SETUP's and ZORDAN's windows show the 640x400 text screen alone, scaled by the
// same rules, their pointer on the text cells from the picture's top.
TEST(WindowView, TheTextScreenAloneScalesByTheSameRules) {
  const struct {
    int width, height, startScale;
    Rect rect;  // in an output of the desktop's size
  } cases[] = {
      {1024, 768, 1, {192, 184, 640, 400}},
      {1920, 1080, 2, {320, 140, 1280, 800}},  // where the game's picture starts at 1
      {1600, 1000, 2, {160, 100, 1280, 800}},
      {3840, 2160, 4, {320, 80, 3200, 2000}},  // the window starts at 4, full screen takes 5
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    EXPECT_EQ(StartScale(c.width, c.height, kTextScreenPicture), c.startScale);
    const Rect rect = PictureRect(c.width, c.height, kTextScreenPicture);
    EXPECT_EQ(rect.x, c.rect.x);
    EXPECT_EQ(rect.y, c.rect.y);
    EXPECT_EQ(rect.w, c.rect.w);
    EXPECT_EQ(rect.h, c.rect.h);
    for (const Point p : {Point{0, 0}, Point{320, 200}, Point{639, 399}})
      EXPECT_EQ(PictureFromOutput(rect, OutputFromPicture(rect, p, kTextScreenPicture), kTextScreenPicture), p);
    EXPECT_EQ(PictureFromOutput(rect, {c.width + 50, c.height + 50}, kTextScreenPicture), (Point{639, 399}));
  }
  EXPECT_EQ(VirtualFromPicture({15, 31}, false, 0), (Point{8, 8}));
  EXPECT_EQ(VirtualFromPicture({639, 399}, false, 0), (Point{632, 192}));
  EXPECT_EQ(PictureFromVirtual({8, 8}, false, 0), (Point{12, 24}));
}

}  // namespace
