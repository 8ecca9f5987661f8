// Converts a Hershey font (.jhf, one glyph per line for the characters 32 to
// 127) into our stroked-font file (format in common/platform/font_stroked.h).
//
//   vyx-hershey-chr FONT.jhf OUT.CHR "NAME"
//
// A .jhf line: columns 1-5 the glyph number, 6-8 the count of coordinate pairs
// (the first pair being the left and right bearing), then the pairs as two
// characters each, value = character - 'R'; " R" lifts the pen.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/font_stroked.h"

namespace {

constexpr int kFirstCode = 32;

int Coordinate(char c) { return c - 'R'; }

platform::StrokedGlyph ParseGlyph(const std::string& line) {
  if (line.size() < 10) throw std::runtime_error("short glyph line: " + line);
  const int pairs = std::stoi(line.substr(5, 3));
  const std::string data = line.substr(8);
  if (pairs < 1 || data.size() < 2u * pairs) throw std::runtime_error("glyph line cut short: " + line);
  platform::StrokedGlyph glyph;
  glyph.left = static_cast<int8_t>(Coordinate(data[0]));
  glyph.right = static_cast<int8_t>(Coordinate(data[1]));
  for (int i = 1; i < pairs; ++i) {
    const char x = data[2 * i], y = data[2 * i + 1];
    if (x == ' ' && y == 'R') {
      glyph.points.push_back(platform::kPenUp);
    } else {
      glyph.points.push_back({static_cast<int8_t>(Coordinate(x)), static_cast<int8_t>(Coordinate(y))});
    }
  }
  return glyph;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s FONT.jhf OUT.CHR NAME\n", argv[0]);
    return 2;
  }
  try {
    std::ifstream in(argv[1]);
    if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
    platform::StrokedFont font;
    font.first = kFirstCode;
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.find_first_not_of(' ') == std::string::npos) continue;
      font.glyphs.push_back(ParseGlyph(line));
    }
    if (font.glyphs.size() < 95) throw std::runtime_error(std::string(argv[1]) + " lacks printable ASCII glyphs");
    // Vertical metrics from the glyphs themselves: the text hangs from the
    // highest point of its letters and digits, stands on the foot of H, and
    // reaches down to the lowest point of any glyph.
    auto isAlphanumeric = [](int code) {
      return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
    };
    int top = 127, baseline = -128, bottom = -128;
    for (size_t i = 0; i < font.glyphs.size(); ++i)
      for (auto p : font.glyphs[i].points) {
        if (p.x == platform::kPenUp.x) continue;
        if (isAlphanumeric(kFirstCode + static_cast<int>(i))) top = std::min<int>(top, p.y);
        if (kFirstCode + static_cast<int>(i) == 'H') baseline = std::max<int>(baseline, p.y);
        bottom = std::max<int>(bottom, p.y);
      }
    font.top = static_cast<int8_t>(top);
    font.baseline = static_cast<int8_t>(baseline);
    font.bottom = static_cast<int8_t>(bottom);

    const std::string notice =
        std::string(argv[3]) +
        ", converted from the Hershey fonts.\n"
        "The Hershey Fonts were originally created by Dr. A. V. Hershey while working at the "
        "U. S. National Bureau of Standards.\n"
        "The format of the Font data in this distribution was originally created by James Hurt, "
        "Cognition, Inc., 900 Technology Park Drive, Billerica, MA 01821.\n";
    const std::string bytes = platform::EncodeStrokedFont(font, notice);
    if (!platform::DecodeStrokedFont(bytes)) throw std::runtime_error("the encoded font does not read back");
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
