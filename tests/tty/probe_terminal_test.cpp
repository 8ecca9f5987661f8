// The terminal backend under a real terminal (tmux), through a small probe
// program: glyphs, colours, keys, resizing and the terminal mouse.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/console.h"
#include "platform/text_screen_lines.h"
#include "test_folder.h"
#include "tmux_session.h"

namespace {

std::vector<std::string> Rows(const std::string& screen) {
  std::vector<std::string> rows;
  size_t start = 0;
  for (size_t end; (end = screen.find('\n', start)) != std::string::npos; start = end + 1)
    rows.push_back(screen.substr(start, end - start));
  return rows;
}

// The probe's first eight rows: every code, with '.' where the console acts on the byte.
std::string CodeTable() {
  platform::TextScreen screen;
  for (int code = 0; code < 256; ++code) {
    const bool consoleControl = code == 7 || code == 8 || code == 10 || code == 13;
    screen.cells[code / 32][code % 32].ch = consoleControl ? '.' : static_cast<uint8_t>(code);
  }
  return platform::TextScreenLines(screen);
}

class TerminalProbe : public testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
  std::unique_ptr<TmuxSession> Start(const char* terminal = "tmux-256color",
                                     std::vector<std::string> environment = {}) {
    TmuxOptions options;
    options.terminal = terminal;
    options.environment = std::move(environment);
    auto session = std::make_unique<TmuxSession>(TTY_PROBE, folder_.Path(), options);
    EXPECT_TRUE(session->WaitForText("keys:")) << session->Capture();
    return session;
  }
  // Waits until the probe's screen row `row` reads `text`.
  static void ExpectRow(const TmuxSession& session, int row, const std::string& text) {
    auto rowText = [&] {
      const auto rows = Rows(session.Capture());
      return row <= static_cast<int>(rows.size()) ? rows[row - 1] : std::string();
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (rowText() != text && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(rowText(), text);
  }
  TestFolder folder_;
};

TEST_F(TerminalProbe, EveryCodeIsDrawnAsItsGlyph) {
  auto session = Start("tmux-256color", {"LC_ALL=C.UTF-8"});
  const std::string screen = session->Capture();
  const std::string table = CodeTable();
  EXPECT_EQ(screen.substr(0, table.size()), table);
  EXPECT_NE(screen.find("→←∟"), std::string::npos);       // 26, 27 (Esc), 28
  EXPECT_NE(screen.find("«»░▒▓"), std::string::npos);     // 174 .. 178
  EXPECT_NE(screen.find("Ü¢£"), std::string::npos);       // 154, 155 (CSI), 156
  EXPECT_NE(screen.find("≈°∙·√ⁿ²■"), std::string::npos);  // 247 .. 254
}

// Where the locale takes no UTF-8, each code is one cell of the terminal's
// line-drawing set (tmux keeps those as their letters: "a" the shade, "q" a
// line) or ASCII, and printable ASCII stays as it is.
TEST_F(TerminalProbe, WithoutUtf8EveryCodeIsALineDrawingOrAsciiCell) {
  auto session = Start("tmux-256color", {"LC_ALL=C"});
  const std::vector<std::string> rows = Rows(session->Capture());
  ASSERT_GE(rows.size(), 8u);
  for (int row = 0; row < 8; ++row) {
    EXPECT_EQ(rows[row].size(), row == 7 ? 31u : 32u) << row;  // 255 is a blank, cut at the end
    for (const char ch : rows[row]) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << row;
  }
  EXPECT_EQ(rows[1], " !\"#$%&'()*+,-./0123456789:;<=>?");
  EXPECT_EQ(rows[3].substr(0, 31), "`abcdefghijklmnopqrstuvwxyz{|}~");
  EXPECT_NE(rows[5].find("<>haax"), std::string::npos);    // 174 .. 179
  EXPECT_EQ(rows[6].substr(4, 1), "q");                    // 196, a line
  EXPECT_NE(rows[4].find("OUc}"), std::string::npos);      // 153 .. 156
  EXPECT_NE(rows[7].find("~f~~vn2#"), std::string::npos);  // 247 .. 254
}

TEST_F(TerminalProbe, ColoursInSixteenOrEightTerminalColours) {
  const struct {
    const char* terminal;
    const char* styled;  // yellow (14) on blue (1), as tmux reports the cells
  } cases[] = {
      {"tmux-256color", "\x1b[93m\x1b[44myellow on blue"},
      {"screen", "\x1b[1m\x1b[33m\x1b[44myellow on blue"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.terminal);
    auto session = Start(c.terminal);
    const std::string screen = session->Capture(true);
    EXPECT_NE(screen.find(c.styled), std::string::npos) << screen;
  }
}

TEST_F(TerminalProbe, KeysArriveAsDosCodes) {
  const struct {
    std::vector<const char*> keyNames;
    const char* text;
    const char* codes;
  } batches[] = {
      {{"Escape", "Up", "Down", "Left", "Right", "Home", "End", "PPage", "NPage", "IC", "DC"},
       "",
       "keys: 27 0 72 0 80 0 75 0 77 0 71 0 79 0 73 0 81 0 82 0 83"},
      {{"F1", "F10", "BSpace", "Enter", "Tab", "C-a", "C-s", "C-z", "Space", "Escape"},
       "x",
       "keys: 0 59 0 68 8 13 9 1 19 26 32 27 120"},
      {{}, "Tnąé▒", "keys: 84 110 97 130 177"},
  };
  // Typed text comes as UTF-8 also where the locale has no UTF-8 of its own.
  for (const char* locale : {"LC_ALL=C.UTF-8", "LC_ALL=C"}) {
    SCOPED_TRACE(locale);
    auto session = Start("tmux-256color", {locale});
    for (const auto& batch : batches) {
      SCOPED_TRACE(batch.codes);
      for (const char* key : batch.keyNames) session->SendKey(key);
      if (*batch.text) session->SendText(batch.text);
      ExpectRow(*session, 11, batch.codes);
      session->SendText("~");
      ExpectRow(*session, 11, "keys:");
    }
    session->SendText("q");
    EXPECT_EQ(session->WaitForExit(), 0);
  }
}

TEST_F(TerminalProbe, ScreenIsDrawnAgainAfterAResize) {
  auto session = Start();
  session->Resize(100, 30);
  session->SendText("x");
  ExpectRow(*session, 11, "keys: 120");
  const std::string table = CodeTable();
  EXPECT_EQ(session->Capture().substr(0, table.size()), table);
}

// The terminal's mouse reports, in its two encodings, become the driver's
// position (8 units per cell, the cell's corner) and left button.
TEST_F(TerminalProbe, TerminalMouseIsTheMouseDriver) {
  const struct {
    const char* terminal;
    std::string moveTo20x3, pressAt10x5, dragTo12x6, release;
  } cases[] = {
      {"tmux-256color", "\x1b[MC5$", "\x1b[M +&", "\x1b[M@-'", "\x1b[M#-'"},
      {"xterm-256color", "\x1b[<35;21;4M", "\x1b[<0;11;6M", "\x1b[<32;13;7M", "\x1b[<0;13;7m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.terminal);
    auto session = Start(c.terminal);
    ExpectRow(*session, 10, "mouse yes");
    ExpectRow(*session, 12, "pointer 320 96 0");  // the reset centres it
    EXPECT_EQ(session->Query("#{mouse_any_flag}"), "1");
    session->SendBytes(c.moveTo20x3);
    ExpectRow(*session, 12, "pointer 160 24 0");
    session->SendBytes(c.pressAt10x5);
    ExpectRow(*session, 12, "pointer 80 40 1");
    session->SendBytes(c.dragTo12x6);
    ExpectRow(*session, 12, "pointer 96 48 1");
    session->SendBytes(c.release);
    ExpectRow(*session, 12, "pointer 96 48 0");
    session->SendText("q");
    EXPECT_EQ(session->WaitForExit(), 0);
    EXPECT_EQ(session->Query("#{mouse_any_flag}"), "0");  // tracking switched off again
  }
}

TEST_F(TerminalProbe, WithoutTerminalMouseTheDriverIsAbsent) {
  auto session = Start("vt100");
  ExpectRow(*session, 10, "mouse no");
}

}  // namespace
