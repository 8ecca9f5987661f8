/*
 * Keeps an 80x25 text screen in memory and runs console output and line input over it. Write feeds
 * bytes to PutByte, which fills cells, wraps and scrolls inside the active window, then raises the
 * screen's version and passes the text to the current device. ReadLn echoes through the same
 * Write, so typing follows the same wrapping rules. Window edges and cursor are 0-based screen
 * cells, while the public calls take 1-based positions.
 */
#include "platform/console.h"

#include <algorithm>
#include <utility>

#include "platform/device.h"
#include "platform/halt.h"
#include "platform/keyboard.h"
#include "platform/screen_keys.h"

namespace platform {
namespace {

TextScreen screen;
uint8_t attr = 0x07;
uint8_t startColours = kStartForeground | kStartBackground;
// The active window, 0-based inclusive cells.
int left = 0, top = 0, right = kTextColumns - 1, bottom = kTextRows - 1;
// The line typed before, which Ctrl-D and Ctrl-F bring back.
std::string previousLine;
// Bit n stands for screen row n, so the 25 rows fit in 32 bits.
uint32_t erasedRows = 0;
bool lineInput = false;

// A new version tells the backend to draw the screen again.
void MarkScreenChanged() { ++screen.version; }

void BlankRow(int row) {
  erasedRows |= 1u << row;
  for (int x = left; x <= right; ++x) screen.cells[row][x] = TextCell{' ', attr, startColours};
}

void ScrollUp() {
  // Goes from the top down, so each row is copied before it is overwritten. Columns outside the
  // window stay put.
  for (int y = top; y < bottom; ++y)
    std::copy(&screen.cells[y + 1][left], &screen.cells[y + 1][right + 1], &screen.cells[y][left]);
  BlankRow(bottom);
}

void NewLine() {
  if (screen.cursorY < bottom) {
    ++screen.cursorY;
  } else {
    ScrollUp();
  }
}

void PutByte(uint8_t ch) {
  switch (ch) {
    case 7:  // bell
      return;
    case 8:
      if (screen.cursorX > left) --screen.cursorX;
      return;
    case 10:
      NewLine();
      return;
    case 13:
      screen.cursorX = left;
      return;
    default: {
      auto& cell = screen.cells[screen.cursorY][screen.cursorX];
      // Counts as erasing only when a space replaces a visible ASCII character: over 'A' it marks
      // the row, over a blank or a line-drawing glyph it does not.
      if (ch == ' ' && cell.ch > ' ' && cell.ch < 0x7F) erasedRows |= 1u << screen.cursorY;
      cell = TextCell{ch, attr, startColours};
      // The wrap comes at once, not with the next character, so filling the window's bottom right
      // cell scrolls it.
      if (++screen.cursorX > right) {
        screen.cursorX = left;
        NewLine();
      }
    }
  }
}

}  // namespace

const TextScreen& Text() { return screen; }

void ResetConsole() {
  attr = 0x07;
  startColours = kStartForeground | kStartBackground;
  left = top = 0;
  right = kTextColumns - 1;
  bottom = kTextRows - 1;
  previousLine.clear();
  lineInput = false;
  BlankTextScreen();
  erasedRows = 0;
}

// Reading clears the set, so a second call returns 0 until more text is blanked.
uint32_t TakeErasedRows() { return std::exchange(erasedRows, 0u); }

bool LineInputActive() { return lineInput; }

void BlankTextScreen() {
  for (auto& row : screen.cells)
    for (auto& cell : row) cell = TextCell{};
  screen.cursorX = screen.cursorY = 0;
  MarkScreenChanged();
}

}  // namespace platform

using namespace platform;

void ClrScr() {
  for (int y = top; y <= bottom; ++y) BlankRow(y);
  screen.cursorX = left;
  screen.cursorY = top;
  MarkScreenChanged();
}

void GotoXY(int x, int y) {
  // After Window(11, 5, 70, 20), left is 10 and top is 4, so GotoXY(1, 1) lands on cell (10, 4).
  const int cx = left + x - 1, cy = top + y - 1;
  if (x < 1 || y < 1 || cx > right || cy > bottom) return;  // outside the window: ignored
  // Loops that park the cursor on every pass leave nothing new to show.
  if (cx == screen.cursorX && cy == screen.cursorY) return;
  screen.cursorX = cx;
  screen.cursorY = cy;
  MarkScreenChanged();
}

int WhereX() { return screen.cursorX - left + 1; }
int WhereY() { return screen.cursorY - top + 1; }

void TextColor(int colour) {
  attr = static_cast<uint8_t>((attr & 0xF0) | (colour & 0x0F));
  // Choosing a colour drops the start mark even when it is the same light grey: from then on it is
  // the program's own.
  startColours &= ~kStartForeground;
}

void TextBackground(int colour) {
  // From 0x07, TextBackground(1) gives 0x17; the mask keeps bit 7 clear.
  attr = static_cast<uint8_t>((attr & 0x0F) | ((colour & 0x07) << 4));
  startColours &= ~kStartBackground;
}

void Window(int x1, int y1, int x2, int y2) {
  if (x1 < 1 || y1 < 1 || x2 > kTextColumns || y2 > kTextRows || x1 > x2 || y1 > y2) return;
  left = x1 - 1;
  top = y1 - 1;
  right = x2 - 1;
  bottom = y2 - 1;
  screen.cursorX = left;
  screen.cursorY = top;
  MarkScreenChanged();
}

void Write(std::string_view text) {
  for (char ch : text) PutByte(static_cast<uint8_t>(ch));
  MarkScreenChanged();
  // Comes last, so the device finds the cells and the version already up to date.
  CurrentDevice().TextWritten(text);
}

void Write(char ch) { Write(std::string_view(&ch, 1)); }
void Write(int value) { Write(std::string_view(Str(value))); }

void WriteField(std::string_view text, int width) {
  if (static_cast<int>(text.size()) < width) Write(std::string(width - text.size(), ' '));
  Write(text);
}

// Both bytes are needed: LF alone goes down a row but keeps the column.
void WriteLn() { Write(std::string_view("\r\n")); }

std::string Str(long value) { return std::to_string(value); }

void ReadLn(String255& line) {
  constexpr size_t kMaxLine = 126;
  std::string typed;
  AnswerKeys(kLetterKeys | kDigitKeys | kSpaceKey | kBackspaceKey | kEnterKey);
  lineInput = true;
  struct LineInputEnd {
    // A destructor clears the flag on every way out, an exception included.
    ~LineInputEnd() { lineInput = false; }
  } lineInputEnd;
  auto echo = [](std::string_view s) { Write(s); };
  auto rubOut = [&] {
    if (typed.empty()) return;
    typed.pop_back();
    if (screen.cursorX > left || screen.cursorY == top) {
      echo("\b \b");
      return;
    }
    // The line ran on from the row above: its last character is at that row's end.
    screen.cursorX = right;
    --screen.cursorY;
    echo(" ");
    screen.cursorX = right;
    --screen.cursorY;
    MarkScreenChanged();
  };
  auto bringBack = [&](size_t count) {
    while (count-- > 0 && typed.size() < previousLine.size() && typed.size() < kMaxLine) {
      // Continues at the length typed so far: after "Ala", typing O and then Ctrl-F gives "Ola".
      typed.push_back(previousLine[typed.size()]);
      echo(std::string_view(&typed.back(), 1));
    }
  };
  for (;;) {
    const uint8_t key = ReadKey();
    if (key == 0) {  // an extended key: its scan code is not a character of the line
      ReadKey();
      continue;
    }
    switch (key) {
      case 13:
        previousLine = typed;
        line.Assign(typed);
        WriteLn();
        return;
      case 8:   // Backspace
      case 19:  // Ctrl-S
        rubOut();
        break;
      case 27:  // Esc
      case 1:   // Ctrl-A
        while (!typed.empty()) rubOut();
        break;
      case 4:  // Ctrl-D: the next character of the line before
        bringBack(1);
        break;
      case 6:  // Ctrl-F: the rest of the line before
        bringBack(kMaxLine);
        break;
      case 3:  // Ctrl-C
        Halt(255);
      default:
        // Bytes from 128 up are accepted as characters; at 126 characters further ones are dropped
        // without an echo.
        if (key < 32 || key == 127 || typed.size() >= kMaxLine) break;
        typed.push_back(static_cast<char>(key));
        echo(std::string_view(&typed.back(), 1));
    }
  }
}
