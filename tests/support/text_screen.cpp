/*
 * Reads the platform's text screen afresh at each call, turning 1-based columns and rows into
 * 0-based cells.
 */
#include "text_screen.h"

#include "platform/console.h"

std::string Row(int row) {
  std::string text;
  for (const auto& cell : platform::Text().cells[row - 1]) text.push_back(static_cast<char>(cell.ch));
  return text;
}

// Both ends count: columns 3 to 5 become substr(2, 3).
std::string Cells(int row, int first, int last) { return Row(row).substr(first - 1, last - first + 1); }

uint8_t Attr(int column, int row) { return platform::Text().cells[row - 1][column - 1].attr; }

int CursorColumn() { return platform::Text().cursorX + 1; }
int CursorRow() { return platform::Text().cursorY + 1; }

std::string Trimmed(std::string text) {
  // For an all-blank text npos + 1 wraps to 0, so everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Padded(std::string text, size_t width) {
  // A text longer than width is cut.
  text.resize(width, ' ');
  return text;
}
