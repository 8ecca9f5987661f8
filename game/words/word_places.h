#pragma once
// Where word play draws: the entry strip and the word board. Positions are the
// letter indices 0 to 4 (letters 1 to 5 of the word).
#include <string_view>

#include "platform/graphics.h"

inline constexpr int kStripLeft = 240, kStripTop = 20;
inline constexpr int kWordBoardLeft = 20;
inline constexpr int kLastRowTop = 140;  // the fifth row of the word board
inline constexpr int kLastRowY = 148;    // rowY of the fifth row
inline constexpr int kCell = 30;

inline int StripCellX(int position) { return kStripLeft + kCell * position; }
inline int StripLetterX(int position) { return StripCellX(position) + 8; }
inline constexpr int kStripLetterY = kStripTop + 8;
inline int BoardCellX(int position) { return kWordBoardLeft + kCell * position; }
inline int BoardLetterX(int position) { return BoardCellX(position) + 8; }

inline void DrawLetter(int x, int y, const char& letter) { OutTextXY(x, y, std::string_view(&letter, 1)); }
