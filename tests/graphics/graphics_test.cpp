// The graphics services: starting and closing graphics, the driver file, the
// error when graphics are missing, outlines and bitmap text.
#include <gtest/gtest.h>

#include <string>

#include "graphics_fixture.h"
#include "platform/console.h"
#include "platform/fonts.h"

namespace {

constexpr char kBgiError[] = "BGI Error: Graphics not initialized (use InitGraph)";

// True when font 0 at `size` shows `code` with its cell's top-left corner at (x, y):
// glyph pixels in `colour`, every other pixel of the cell `background`.
bool ShowsGlyph(int x, int y, int size, uint8_t code, uint8_t colour, uint8_t background = 0) {
  const uint8_t* glyph = platform::Glyph8x8(code);
  for (int row = 0; row < 8 * size; ++row)
    for (int column = 0; column < 8 * size; ++column) {
      // Each glyph pixel becomes a size by size square, and the highest bit is the leftmost
      // column. At size 2, screen column 5 belongs to glyph column 2, tested with 0x20.
      const bool ink = glyph[row / size] & (0x80 >> (column / size));
      if (platform::GetPixel(x + column, y + row) != (ink ? colour : background)) return false;
    }
  return true;
}

TEST(InitGraph, DetectsTheDriverStartsGraphicsWithTheDefaults) {
  TestFolder folder(kGraphicsFiles);
  platform::HeadlessDevice device;
  const auto result = RunHeadless(device, [&] {
    // Fills the frame with another colour first, so that the black screen checked below must come
    // from InitGraph.
    platform::ClearFrame(9);
    // Driver 0 asks for detection; InitGraph writes the driver and mode it found back into both
    // variables.
    int16_t driver = 0, mode = 0;
    EXPECT_FALSE(platform::GraphicsActive());
    InitGraph(driver, mode, "");
    EXPECT_TRUE(platform::GraphicsActive());
    EXPECT_TRUE(device.InGraphics());
    EXPECT_EQ(driver, 9);
    EXPECT_EQ(mode, 2);
    EXPECT_TRUE(AreaIs(0, 0, 639, 479, 0));
    // No colour or text style has been set yet, so this line and the text after it show the
    // defaults.
    Line(0, 0, 9, 0);  // colour 15
    EXPECT_TRUE(AreaIs(0, 0, 9, 0, 15));
    OutTextXY(100, 100, "A");  // font 0, size 1
    EXPECT_TRUE(ShowsGlyph(100, 100, 1, 'A', 15));

    // Text mode and back, with the detected values passed again.
    CloseGraph();
    EXPECT_FALSE(device.InGraphics());
    EXPECT_FALSE(platform::GraphicsActive());
    CloseGraph();  // not in graphics: nothing happens
    // The variables now hold 9 and 2, so this start asks for a definite driver instead of
    // detection.
    InitGraph(driver, mode, "");
    EXPECT_TRUE(device.InGraphics());
    EXPECT_TRUE(AreaIs(0, 0, 639, 479, 0));
  });
  EXPECT_EQ(result.exitCode, 0);
}

// The graphics files are put only in the subfolder, so graphics can start here only if the path
// argument is used.
TEST(InitGraph, ReadsTheDriverFromTheGivenFolder) {
  TestFolder folder;
  std::filesystem::create_directory(folder.Path() / "bgi");
  for (const auto& name : kGraphicsFiles)
    std::filesystem::copy_file(std::filesystem::path(VYX_GAME_DIR) / name, folder.Path() / "bgi" / name);
  platform::HeadlessDevice device;
  RunHeadless(device, [&] {
    int16_t driver = 0, mode = 0;
    InitGraph(driver, mode, "bgi");
    EXPECT_TRUE(platform::GraphicsActive());
    SetTextStyle(platform::kTriplexFont, 0, 4);
    OutTextXY(10, 10, "H");
    // Font 0 at size 1 is 8 rows high, so its ink spans at most 7 from top to bottom; more than 10
    // shows that the font file was found in the subfolder too.
    EXPECT_GT(InkBox().bottom - InkBox().top, 10);  // stroked, not the 8-pixel fallback
  });
}

// Each way graphics can fail to start, and each operation that then ends the program.
TEST(InitGraph, WithoutGraphicsTheFirstOperationEndsTheProgram) {
  struct Failure {
    const char* what;
    std::string driverFile;  // "" = missing
    int16_t driver, mode;
    bool displayAvailable;
  };
  const std::string good = "VYX display driver 1\ndriver 9 VGA\nmode 2 640x480 16\n";
  // Each row spoils one thing: the file's contents, the driver and mode asked for, or the display.
  // The second row gives its length, 11, because the text holds a zero byte and would otherwise be
  // cut there.
  const Failure failures[] = {
      {"driver file missing", "", 0, 0, true},
      {"not a driver file", std::string("MZ\x90\x00 binary", 11), 0, 0, true},
      {"a 350-line mode", "VYX display driver 1\ndriver 9 VGA\nmode 1 640x350 16\n", 0, 0, true},
      {"cut short", "VYX display driver 1\ndriver 9 VGA\n", 0, 0, true},
      {"a mode line without its number", "VYX display driver 1\ndriver 9 VGA\nmode x 640x480 16\n", 0, 0, true},
      {"another driver asked for", good, 3, 1, true},
      {"no graphics display", good, 0, 0, false},
  };
  // Captureless lambdas convert to plain function pointers. Every failure is paired with every
  // operation, 7 by 8, and each of the 56 pairs gets its own folder, device and run, since the
  // operation ends the program.
  const struct {
    const char* name;
    void (*operation)();
  } operations[] = {
      {"ClearDevice", [] { ClearDevice(); }},
      {"SetBkColor", [] { SetBkColor(0); }},
      {"SetColor", [] { SetColor(4); }},
      {"Rectangle", [] { Rectangle(1, 1, 5, 5); }},
      {"Line", [] { Line(1, 1, 5, 5); }},
      {"Circle", [] { Circle(50, 50, 5); }},
      {"SetTextStyle", [] { SetTextStyle(1, 0, 4); }},
      {"OutTextXY", [] { OutTextXY(0, 0, "x"); }},
  };
  for (const auto& failure : failures) {
    for (const auto& operation : operations) {
      SCOPED_TRACE(std::string(failure.what) + ", " + operation.name);
      // The font files are present, so the driver file, the values asked for or the display is the
      // only cause of failure.
      TestFolder folder({"TRIP.CHR", "SANS.CHR"});
      if (!failure.driverFile.empty()) folder.WriteFile("EGAVGA.BGI", failure.driverFile);
      platform::HeadlessDevice device;
      device.SetGraphicsAvailable(failure.displayAvailable);
      bool after = false;
      // Copies, because InitGraph may change its arguments; the check at the end of the loop needs
      // the original driver to show that a failed start leaves it alone.
      int16_t driver = failure.driver, mode = failure.mode;
      const auto result = RunHeadless(device, [&] {
        InitGraph(driver, mode, "");
        // InitGraph itself fails quietly; the program goes on until the first drawing operation.
        EXPECT_FALSE(platform::GraphicsActive());
        operation.operation();
        // Reached only if the operation returns, so `after` staying false proves that the program
        // ended inside it.
        after = true;
      });
      EXPECT_EQ(result.exitCode, 1);
      EXPECT_FALSE(after);
      EXPECT_NE(result.errorOutput.find(kBgiError), std::string::npos) << result.errorOutput;
      // sizeof counts the terminating zero, hence the 1 taken off. Only the start of the row is
      // compared, as the row is padded to the screen width.
      EXPECT_EQ(device.TextRow(1).substr(0, sizeof kBgiError - 1), kBgiError);
      EXPECT_FALSE(device.InGraphics());
      EXPECT_EQ(driver, failure.driver);
    }
  }
}

TEST(InitGraph, DrawingAfterCloseGraphOrInANewRunNeedsInitGraphAgain) {
  TestFolder folder(kGraphicsFiles);
  platform::HeadlessDevice closed;
  EXPECT_EQ(RunHeadless(closed,
                        [] {
                          int16_t driver = 0, mode = 0;
                          InitGraph(driver, mode, "");
                          CloseGraph();
                          Line(0, 0, 1, 1);
                        })
                .exitCode,
            1);
  // The first run ends with graphics still open and a line drawn. The second must inherit neither,
  // though both runs share one process and one folder.
  platform::HeadlessDevice first, second;
  RunHeadless(first, [] {
    int16_t driver = 0, mode = 0;
    InitGraph(driver, mode, "");
    SetColor(4);
    Line(0, 0, 1, 1);
  });
  const auto result = RunHeadless(second, [] {
    EXPECT_FALSE(platform::GraphicsActive());
    EXPECT_TRUE(AreaIs(0, 0, 639, 479, 0));  // a new run starts on a black screen
    // Ends the second run with exit code 1: the first run's InitGraph does not count here.
    SetColor(4);
  });
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.errorOutput.find(kBgiError), std::string::npos);
}

TEST(Outlines, RectangleCornersInAnyOrder) {
  RunWithGraphics([] {
    SetColor(12);
    Rectangle(10, 20, 50, 40);
    const auto expected = Snapshot();
    EXPECT_TRUE(AreaIs(10, 20, 50, 20, 12));
    EXPECT_TRUE(AreaIs(10, 40, 50, 40, 12));
    EXPECT_TRUE(AreaIs(10, 20, 10, 40, 12));
    EXPECT_TRUE(AreaIs(50, 20, 50, 40, 12));
    // The inside stays black, so the rectangle is an outline and not filled.
    EXPECT_TRUE(AreaIs(11, 21, 49, 39, 0));
    // The three other ways to name the same two corners: both axes swapped, only y swapped, only x
    // swapped.
    for (auto [x1, y1, x2, y2] : {std::tuple{50, 40, 10, 20}, {10, 40, 50, 20}, {50, 20, 10, 40}}) {
      // Without clearing, the outline from the previous order would hide one that was drawn
      // wrongly or not at all.
      ClearDevice();
      Rectangle(x1, y1, x2, y2);
      EXPECT_EQ(Snapshot(), expected) << x1 << "," << y1;
    }
  });
}

TEST(Outlines, ClearDeviceUsesTheBackgroundColourAndCircleTheDrawingColour) {
  RunWithGraphics([] {
    SetColor(6);
    Circle(100, 100, 10);
    // With centre 100 and radius 10 the rightmost point is at x 110; the centre itself must stay
    // empty.
    EXPECT_EQ(platform::GetPixel(110, 100), 6);
    EXPECT_EQ(platform::GetPixel(100, 100), 0);
    SetBkColor(0);
    ClearDevice();
    EXPECT_TRUE(AreaIs(0, 0, 639, 479, 0));
  });
}

TEST(BitmapText, SizeOneAndTwoDrawOnlyTheGlyphPixels) {
  RunWithGraphics([] {
    // A background of another colour stays where the glyphs have no pixels.
    SetColor(3);
    // Paints rows 0 to 39 and columns 0 to 200 in colour 3, enough to lie under all the text
    // below.
    for (int k = 0; k < 40; ++k) Line(0, k, 200, k);
    SetColor(14);
    OutTextXY(4, 2, "Az");
    // Passing 3 as the background makes the check fail if the text clears its cell. The second
    // letter starts one cell further on: 4 + 8 = 12 here, and 30 + 16 = 46 at size 2.
    EXPECT_TRUE(ShowsGlyph(4, 2, 1, 'A', 14, 3));
    EXPECT_TRUE(ShowsGlyph(12, 2, 1, 'z', 14, 3));
    SetTextStyle(platform::kDefaultFont, 0, 2);
    OutTextXY(30, 12, "M\xB1");  // code page 437 byte 177, the shade
    EXPECT_TRUE(ShowsGlyph(30, 12, 2, 'M', 14, 3));
    EXPECT_TRUE(ShowsGlyph(46, 12, 2, 177, 14, 3));
  });
}

TEST(BitmapText, TextCutByTheScreenEdgesKeepsItsVisiblePart) {
  RunWithGraphics([] {
    SetTextStyle(platform::kDefaultFont, 0, 2);
    // At size 2 the cell is 16 pixels wide and high, so from -8 it covers -8 to 7, and glyph rows
    // and columns 4 to 7 are visible.
    OutTextXY(-8, -8, "W");    // only its lower right quarter is on the screen
    OutTextXY(632, 472, "W");  // only its upper left quarter
    const uint8_t* w = platform::Glyph8x8('W');
    for (int row = 0; row < 8; ++row)
      for (int column = 0; column < 8; ++column) {
        const uint8_t ink = (w[row] & (0x80 >> column)) ? 15 : 0;
        if (row >= 4 && column >= 4) {
          // Glyph pixel 4 lands on 2 * 4 - 8 = 0, the first visible one. Only the top left pixel
          // of each doubled square is compared.
          EXPECT_EQ(platform::GetPixel(2 * column - 8, 2 * row - 8), ink);
        }
        if (row < 4 && column < 4) {
          // Glyph pixel 3 lands on 632 + 6 = 638 across and 472 + 6 = 478 down; pixel 4 would
          // start at 640 and 480, just off the screen.
          EXPECT_EQ(platform::GetPixel(632 + 2 * column, 472 + 2 * row), ink);
        }
      }
  });
}

}  // namespace
