#pragma once
// The graphics services the game draws with.
#include <cstdint>
#include <string_view>

#include "platform/len_string.h"

// Driver and mode 0 ask for detection; the detected values are written back.
// The path names the folder of EGAVGA.BGI, TRIP.CHR and SANS.CHR ("" = current).
void InitGraph(int16_t& driver, int16_t& mode, std::string_view path);
// Back to the text screen; graphics can be started again.
void CloseGraph();
void ClearDevice();
void SetBkColor(int colour);
void SetColor(int colour);
void Rectangle(int x1, int y1, int x2, int y2);
void Line(int x1, int y1, int x2, int y2);
void Circle(int x, int y, int radius);
// Fonts: 0 default 8x8 bitmap, 1 triplex (TRIP.CHR), 3 sans serif (SANS.CHR).
void SetTextStyle(int font, int direction, int size);
void OutTextXY(int x, int y, std::string_view text);
template <int N>
void OutTextXY(int x, int y, const LenString<N>& text) {
  OutTextXY(x, y, text.View());
}

namespace platform {
bool GraphicsActive();
void ResetGraphics();  // back to the state before the first InitGraph (new program run)
inline constexpr int kDefaultFont = 0, kTriplexFont = 1, kSansSerifFont = 3;
}  // namespace platform
