#pragma once
// The stroked fonts (TRIP.CHR, SANS.CHR): glyphs as pen strokes in font units,
// in a file format of our own, written by tools/fonts from the Hershey fonts.
//
// File layout (integers little-endian, coordinates signed bytes, y downwards):
//   "VYXCHR1\n"
//   notice text, NUL-terminated (the font's name and the acknowledgement of its source)
//   top, baseline, bottom: the highest point of the letters and digits, the base
//                          line and the lowest point of any glyph
//   first character code, glyph count
//   per glyph: left, right (the advance is right - left), point count (16 bits),
//              the points as x, y pairs; the pair (-128, -128) lifts the pen
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct StrokedPoint {
  int8_t x, y;
};

struct StrokedGlyph {
  int8_t left = 0, right = 0;
  std::vector<StrokedPoint> points;  // a polyline per stroke, kPenUp between strokes
};

struct StrokedFont {
  int8_t top = 0, baseline = 0, bottom = 0;
  uint8_t first = 0;
  std::vector<StrokedGlyph> glyphs;  // codes first .. first + size - 1
};

inline constexpr char kStrokedFontMagic[] = "VYXCHR1\n";
inline constexpr StrokedPoint kPenUp = {-128, -128};

std::string EncodeStrokedFont(const StrokedFont& font, std::string_view notice);
// Empty when the bytes are not a whole, well-formed font file.
std::optional<StrokedFont> DecodeStrokedFont(std::string_view bytes);
std::optional<StrokedFont> LoadStrokedFont(const std::string& path);

// Pixels per font unit at text size `size`: letters and digits rise at most
// 5 * size pixels above the base line, so size 4 lines fit 30 pixels apart with
// their descenders.
double StrokedScale(const StrokedFont& font, int size);

// Draws `text` from x with the top of its letters at y, clipped to the screen. Codes
// the font lacks advance like a blank.
void DrawStrokedText(const StrokedFont& font, int x, int y, int size, std::string_view text, uint8_t colour);

}  // namespace platform
