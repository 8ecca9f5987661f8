/*
 * Turns the text screen into UTF-8 text row by row, without the blanks that end a row or the empty
 * rows below the last one with a glyph.
 */
#include "tty_screen_dump.h"

#include "platform/cp437.h"

namespace platform {
namespace {

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: U+2588 becomes E2 96 88.
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

}  // namespace

std::string TextScreenLines(const TextScreen& screen) {
  std::string all;
  size_t usedLength = 0;  // up to the end of the last row with a glyph
  for (const auto& row : screen.cells) {
    std::string line;
    for (const auto& cell : row) AppendUtf8(line, Cp437ToUnicode(cell.ch));
    // In a blank row nothing is found, and npos + 1 wraps to 0, so the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    all += line + "\n";
    if (!line.empty()) usedLength = all.size();
  }
  all.resize(usedLength);
  return all;
}

}  // namespace platform
