// The PNG pictures of the framebuffer and of the text screen decode to the
// pixels they were taken from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics_fixture.h"
#include "platform/text_screen_picture.h"
#include "png_read.h"
#include "png_shot.h"

namespace {

TEST(PngShot, FrameAndTextScreenDecodeToTheirPixels) {
  TestFolder folder;
  platform::ClearFrame(0);
  // A slanted line and a lone corner pixel make the picture lopsided, so a flipped or shifted copy
  // would not equal the snapshot.
  platform::RasterLine(0, 0, 639, 479, 12);
  platform::PutPixel(639, 0, 9);
  ASSERT_TRUE(WriteFramePng("frame.png"));
  PngPixels frame, text;
  std::string why;
  ASSERT_TRUE(ReadPalettePng("frame.png", frame, why)) << why;
  EXPECT_EQ(frame.width, 640);
  EXPECT_EQ(frame.height, 480);
  EXPECT_EQ(frame.indices, Snapshot());
  // Sixteen colours of three bytes make 48, so colour 9 starts at byte 27 and reads 55 55 FF.
  ASSERT_EQ(frame.palette.size(), 48u);
  EXPECT_EQ(frame.palette.substr(9 * 3, 3), "\x55\x55\xFF");

  platform::TextScreen screen;
  screen.cells[0][0] = {'V', 0x0E};
  ASSERT_TRUE(WriteTextScreenPng(screen, "text.png"));
  ASSERT_TRUE(ReadPalettePng("text.png", text, why)) << why;
  EXPECT_EQ(text.width, 640);
  EXPECT_EQ(text.height, 400);
  std::vector<uint8_t> expected(640 * 400);
  // The expected pixels are rendered without the cursor, which the saved picture must also leave
  // out to match.
  platform::RenderTextScreen(screen, expected.data(), false);
  EXPECT_EQ(text.indices, expected);

  EXPECT_FALSE(WriteFramePng("no-such-folder/frame.png"));
}

}  // namespace
