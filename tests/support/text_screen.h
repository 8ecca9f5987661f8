#pragma once
// The text screen of a headless run as the tests read it: code page 437 bytes,
// columns and rows counted from 1.
#include <cstddef>
#include <cstdint>
#include <string>

// The 80 characters of a row.
std::string Row(int row);
// Columns `first` to `last` of a row.
std::string Cells(int row, int first, int last);
uint8_t Attr(int column, int row);
// The text cursor's cell.
int CursorColumn();
int CursorRow();

// Trailing blanks cut.
std::string Trimmed(std::string text);
// `text` filled with blanks to `width` columns.
std::string Padded(std::string text, size_t width = 80);
