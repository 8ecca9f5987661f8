#pragma once
// The 80x25 colour text screen and the console services over it.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/len_string.h"

namespace platform {

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;

// The colours the console finds at start are the display's own: light grey on
// black in the window, the terminal's default colours in a terminal. A cell
// keeps which of its two colours are still those.
inline constexpr uint8_t kStartForeground = 1, kStartBackground = 2;

struct TextCell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;  // background << 4 | foreground
  uint8_t startColours = kStartForeground | kStartBackground;
};

// What a backend shows in text mode.
struct TextScreen {
  TextCell cells[kTextRows][kTextColumns];
  int cursorX = 0;  // 0-based screen cell
  int cursorY = 0;
  uint64_t version = 0;  // bumped on every change, so a backend redraws only when needed
};

const TextScreen& Text();
void ResetConsole();  // fresh screen in the start colours, full window, cursor home
// The text mode set again when graphics end: blank cells, cursor home; the
// colours and the window stay as the program left them.
void BlankTextScreen();

// For the narration: the rows where text was blanked since the last call (ClrScr, or
// blanks written over a word, as a menu is cleared before the next one), one bit a row.
uint32_t TakeErasedRows();
// Whether ReadLn is taking a line: only there is a row's growth typing.
bool LineInputActive();

}  // namespace platform

void ClrScr();
void GotoXY(int x, int y);  // 1-based within the active window
// Where the next character goes. The programs never read it back; the tests and the
// terminal probe do, to see where writing and line input leave the cursor.
int WhereX();
int WhereY();
void TextColor(int colour);                   // 0..15
void TextBackground(int colour);              // 0..7
void Window(int x1, int y1, int x2, int y2);  // screen cells, 1-based

// Output at the cursor, wrapping at the window's right edge and scrolling the window.
// Control bytes are written as glyphs, except four that act: CR goes to the row's
// start, LF a row down, BS a cell back (not past the window's left edge), BEL is silent.
void Write(std::string_view text);
void Write(char ch);
void Write(int value);
template <int N>
void Write(const LenString<N>& text) {
  Write(text.View());
}
// Right-aligned in a field of `width` columns; longer text is never cut.
void WriteField(std::string_view text, int width);
void WriteLn();
template <class T>
void WriteLn(const T& value) {
  Write(value);
  WriteLn();
}
inline void WriteLn(const char* text) {
  Write(std::string_view(text));
  WriteLn();
}

// Edited line input with echo, ended by Enter; at most 126 characters.
void ReadLn(String255& line);

std::string Str(long value);
