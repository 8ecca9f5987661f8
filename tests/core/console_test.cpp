// The text screen: windows, wrapping, scrolling, colours, fields.
#include <gtest/gtest.h>

#include "headless_run.h"
#include "platform/console.h"
#include "text_screen.h"

namespace {

// Console calls need a device, so the body runs inside a headless run; exit code 0 shows that it
// came to its normal end.
void InRun(const std::function<void()>& body) {
  platform::HeadlessDevice device;
  EXPECT_EQ(RunHeadless(device, body).exitCode, 0);
}

TEST(Console, ClrScrFillsTheWindowInTheBackgroundColour) {
  InRun([] {
    TextBackground(1);
    TextColor(14);
    ClrScr();
    // The background is the high hex digit and the text colour the low one: 1 and 14 give 0x1E.
    EXPECT_EQ(Attr(1, 1), 0x1E);
    EXPECT_EQ(Attr(80, 25), 0x1E);
    Window(6, 5, 75, 19);
    TextBackground(2);
    ClrScr();
    EXPECT_EQ(Attr(6, 5), 0x2E);
    EXPECT_EQ(Attr(75, 19), 0x2E);
    // The cells just left, right and below the window keep the first colour.
    EXPECT_EQ(Attr(5, 5), 0x1E);
    EXPECT_EQ(Attr(76, 19), 0x1E);
    EXPECT_EQ(Attr(6, 20), 0x1E);
    EXPECT_EQ(WhereX(), 1);
    EXPECT_EQ(WhereY(), 1);
  });
}

TEST(Console, WrapsAtTheWindowEdgeAndScrollsOnlyTheWindow) {
  InRun([] {
    GotoXY(1, 1);
    Write("top line");
    Window(11, 3, 20, 4);
    // The window is 10 columns by 2 rows, so 19 characters leave just its last cell free.
    Write("0123456789abcdefghi");
    EXPECT_EQ(Cells(3, 11, 20), "0123456789");
    EXPECT_EQ(Cells(4, 11, 20), "abcdefghi ");
    Write("j");  // the window's last cell: the cursor wraps and the window scrolls at once
    EXPECT_EQ(Cells(3, 11, 20), "abcdefghij");
    EXPECT_EQ(Cells(4, 11, 20), "          ");
    Write("X");
    EXPECT_EQ(Cells(4, 11, 20), "X         ");
    EXPECT_EQ(Cells(1, 1, 8), "top line");
    WriteLn();
    EXPECT_EQ(Cells(3, 11, 20), "X         ");
    EXPECT_EQ(WhereX(), 1);
    EXPECT_EQ(WhereY(), 2);
  });
}

TEST(Console, GotoXYIsRelativeToTheWindowAndIgnoredOutsideIt) {
  InRun([] {
    Window(6, 5, 75, 19);
    GotoXY(2, 3);
    Write("a");
    // Window column 2, row 3 is screen column 6 + 2 - 1 = 7, row 5 + 3 - 1 = 7.
    EXPECT_EQ(Cells(7, 7, 7), "a");
    GotoXY(71, 1);  // beyond the window: the cursor stays
    Write("b");
    EXPECT_EQ(Cells(7, 8, 8), "b");
  });
}

TEST(Console, ControlBytesAreGlyphsExceptCrLfBsBel) {
  InRun([] {
    GotoXY(1, 1);
    Write(std::string_view("\x1b[2J\x01\xb1", 6));
    EXPECT_EQ(Cells(1, 1, 6), std::string("\x1b[2J\x01\xb1", 6));
    GotoXY(1, 2);
    // Backspace steps onto the b, which c overwrites; the bell takes no cell, and after the
    // carriage return Z replaces the a.
    Write("ab\bc\a\rZ");
    EXPECT_EQ(Cells(2, 1, 3), "Zc ");
  });
}

TEST(Console, FieldsNumbersAndStr) {
  InRun([] {
    GotoXY(1, 1);
    WriteField("Ktos", 10);
    Write(" - ");
    Write(-1100);
    WriteField("Konstantynopol", 10);  // longer text is never cut
    // The fields take 10 + 3 + 5 + 14 = 32 columns, so column 33 is still blank.
    EXPECT_EQ(Cells(1, 1, 33), "      Ktos - -1100Konstantynopol ");
    EXPECT_EQ(Str(-32768), "-32768");
    EXPECT_EQ(Str(0), "0");
  });
}

}  // namespace
