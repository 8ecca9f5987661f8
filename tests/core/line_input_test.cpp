// ReadLn: the DOS line editing.
#include <gtest/gtest.h>

#include "headless_run.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace {

using platform::Script;

struct Typed {
  const char* name;
  std::string first;   // keys of a first line (its text is the one brought back)
  std::string second;  // keys of the line checked
  std::string expected;
};

TEST(ReadLn, EditingKeys) {
  const std::string longLine(130, 'q');
  // The recall keys copy from the previous line at the current length. After "Zenon", typing "Ka"
  // fills two places, so Ctrl-F adds "non" from the third on; after "ab", a line of three
  // characters is already past the end and Ctrl-D adds nothing.
  const Typed cases[] = {
      {"plain text", "", "Ala ma kota\r", "Ala ma kota"},
      {"empty line", "", "\r", ""},
      {"backspace deletes the last character", "", "abc\bd\r", "abd"},
      {"ctrl-s deletes like backspace", "", "abc\x13\x13z\r", "az"},
      {"backspace on an empty line does nothing", "", "\b\ba\r", "a"},
      {"esc empties the line", "",
       "abc\x1b"
       "de\r",
       "de"},
      {"ctrl-a empties the line", "", "abc\x01x\r", "x"},
      {"other control characters do not enter", "",
       "a\x02\x05\x07\t\x1a"
       "b\r",
       "ab"},
      {"at most 126 characters", "", longLine + "\r", std::string(126, 'q')},
      {"ctrl-d brings back the next character", "Zenon\r", "\x04\x04\r", "Ze"},
      {"ctrl-f brings back the rest", "Zenon\r", "Ka\x06\r", "Kanon"},
      {"ctrl-d past the line before does nothing", "ab\r", "xyz\x04\r", "xyz"},
      {"code page 437 letters enter", "", "\x82\xa0\r", "\x82\xa0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Script script;
    script.Keys(c.first).Keys(c.second);
    platform::HeadlessDevice device(script);
    String255 line;
    RunHeadless(device, [&] {
      // An empty first means that there is no earlier line. Reading one anyway would take the keys
      // of the line under test and leave the second ReadLn without input.
      if (!c.first.empty()) ReadLn(line);
      ReadLn(line);
    });
    EXPECT_EQ(line.Text(), c.expected);
  }
}

TEST(ReadLn, ExtendedKeysAreDroppedWholeAndTheLineIsEchoed) {
  Script script;
  // The zero and the scan code of an extended key must go together; if only the zero were dropped,
  // the scan code would enter the line as a character.
  script.Key('a').Extended(platform::kScanUp).Extended(platform::kScanLeft).Keys("b\r");
  platform::HeadlessDevice device(script);
  String255 line;
  RunHeadless(device, [&] {
    GotoXY(30, 11);
    ReadLn(line);
  });
  EXPECT_EQ(line.Text(), "ab");
  // Screen column 30 is index 29 of the row's text, and the blank after "ab" shows that the
  // dropped keys echoed nothing.
  EXPECT_EQ(device.TextRow(11).substr(29, 3), "ab ");
}

TEST(ReadLn, CtrlCEndsTheProgramWith255) {
  Script script;
  // No Enter follows, so only Ctrl-C can end this read.
  script.Keys("ab\x03");
  platform::HeadlessDevice device(script);
  String255 line;
  EXPECT_EQ(RunHeadless(device, [&] { ReadLn(line); }).exitCode, 255);
}

TEST(Keys, ExtendedKeyGivesZeroThenScanCodeAndCountsAsWaiting) {
  Script script;
  script.Extended(platform::kScanEnd).Key('x');
  platform::HeadlessDevice device(script);
  RunHeadless(device, [] {
    EXPECT_EQ(ReadKey(), 0);
    EXPECT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), 79);
    EXPECT_EQ(ReadKey(), 'x');
    EXPECT_FALSE(KeyPressed());
  });
}

TEST(Keys, BlockingReadAfterTheScriptEndsFailsInsteadOfHanging) {
  // Without a script no key can ever come, so a read that waited would hang the test.
  platform::HeadlessDevice device;
  EXPECT_THROW(RunHeadless(device, [] { ReadKey(); }), platform::ScriptExhausted);
}

}  // namespace

namespace {

// A line that runs on across the window's right edge: Backspace takes its
// characters off the screen as they go, over the edge too, in the window's own
// columns, and never before the line's start.
TEST(ReadLn, BackspaceGoesBackOverTheWindowsRightEdge) {
  // The window is 70 columns wide, so 72 characters put two on its second row. Four backspaces
  // take those two and two more from the end of the first row, leaving 68. With 80 backspaces the
  // last 8 find an empty line and must not move the cursor further.
  const struct {
    const char* name;
    int typed, rubbedOut;
    std::string row5, row6;  // the window's columns 6 to 75 of screen rows 5 and 6
  } cases[] = {
      {"back onto the row above", 72, 4, std::string(68, 'x') + "  ", std::string(70, ' ')},
      {"the whole line and more", 72, 80, std::string(70, ' '), std::string(70, ' ')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Script script;
    script.Keys(std::string(c.typed, 'x')).Keys(std::string(c.rubbedOut, '\b')).Keys("\r");
    platform::HeadlessDevice device(script);
    String255 line;
    RunHeadless(device, [&] {
      Window(6, 5, 75, 19);
      ReadLn(line);
      // In both cases the rubbing out ends on window row 1, so Enter leads to row 2; a cursor left
      // on the second row would end up on row 3.
      EXPECT_EQ(WhereY(), 2);
    });
    EXPECT_EQ(line.Text(), std::string(std::max(0, c.typed - c.rubbedOut), 'x'));
    // TextRow counts rows from 1 but its text from 0, so window column 6 is index 5.
    EXPECT_EQ(device.TextRow(5).substr(5, 70), c.row5);
    EXPECT_EQ(device.TextRow(6).substr(5, 70), c.row6);
    EXPECT_EQ(device.TextRow(5).substr(75), "     ");  // outside the window
  }
}

}  // namespace
