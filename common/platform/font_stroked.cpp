#include "platform/font_stroked.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/poll_device.h"
#include "platform/raster.h"
#include "platform/regular_file.h"

namespace platform {
namespace {

constexpr size_t kMagicSize = sizeof kStrokedFontMagic - 1;
constexpr size_t kMaxFileSize = 1 << 20;
// A character's strokes plot at most this many pixels, the strokes beyond it left
// out: far more than the biggest letter of a real font needs, so only a font of
// huge glyphs loses strokes, and no text of it can hold the program for long.
constexpr long long kMostPixelsPerCharacter = 1 << 20;
// After a character this costly the device is served, so that the program's
// window and keys answer while a text of such characters draws.
constexpr long long kPixelsBeforePoll = 1 << 16;

bool IsPenUp(StrokedPoint p) { return p.x == kPenUp.x && p.y == kPenUp.y; }

void PutByte(std::string& out, int value) { out.push_back(static_cast<char>(value & 0xFF)); }

// Reads the bytes in order; any read past the end marks the whole decode failed.
struct Reader {
  std::string_view bytes;
  size_t at = 0;
  bool failed = false;

  int Byte() {
    if (at >= bytes.size()) {
      failed = true;
      return 0;
    }
    return static_cast<uint8_t>(bytes[at++]);
  }
  int8_t Signed() { return static_cast<int8_t>(Byte()); }
  int Word() {
    const int low = Byte();
    return low | Byte() << 8;
  }
};

}  // namespace

std::string EncodeStrokedFont(const StrokedFont& font, std::string_view notice) {
  std::string out(kStrokedFontMagic, kMagicSize);
  out.append(notice);
  PutByte(out, 0);
  PutByte(out, font.top);
  PutByte(out, font.baseline);
  PutByte(out, font.bottom);
  PutByte(out, font.first);
  PutByte(out, static_cast<int>(font.glyphs.size()));
  for (const auto& glyph : font.glyphs) {
    PutByte(out, glyph.left);
    PutByte(out, glyph.right);
    PutByte(out, static_cast<int>(glyph.points.size()));
    PutByte(out, static_cast<int>(glyph.points.size() >> 8));
    for (auto point : glyph.points) {
      PutByte(out, point.x);
      PutByte(out, point.y);
    }
  }
  return out;
}

std::optional<StrokedFont> DecodeStrokedFont(std::string_view bytes) {
  if (bytes.substr(0, kMagicSize) != std::string_view(kStrokedFontMagic, kMagicSize)) return std::nullopt;
  const size_t noticeEnd = bytes.find('\0', kMagicSize);
  if (noticeEnd == std::string_view::npos) return std::nullopt;
  Reader in{bytes, noticeEnd + 1};
  StrokedFont font;
  font.top = in.Signed();
  font.baseline = in.Signed();
  font.bottom = in.Signed();
  font.first = static_cast<uint8_t>(in.Byte());
  const int count = in.Byte();
  if (in.failed || font.baseline <= font.top || font.bottom < font.baseline || font.first + count > 256)
    return std::nullopt;
  font.glyphs.resize(static_cast<size_t>(count));
  for (auto& glyph : font.glyphs) {
    glyph.left = in.Signed();
    glyph.right = in.Signed();
    const int points = in.Word();
    if (in.failed || glyph.right < glyph.left || bytes.size() - in.at < 2u * points) return std::nullopt;
    glyph.points.resize(static_cast<size_t>(points));
    for (auto& point : glyph.points) {
      point.x = in.Signed();
      point.y = in.Signed();
    }
  }
  if (in.failed || in.at != bytes.size()) return std::nullopt;
  return font;
}

std::optional<StrokedFont> LoadStrokedFont(const std::string& path) {
  const auto bytes = ReadRegularFile(path, kMaxFileSize);
  if (!bytes) return std::nullopt;
  return DecodeStrokedFont(*bytes);
}

double StrokedScale(const StrokedFont& font, int size) { return 5.0 * size / (font.baseline - font.top); }

void DrawStrokedText(const StrokedFont& font, int x, int y, int size, std::string_view text, uint8_t colour) {
  const double scale = StrokedScale(font, size);
  // The pen grows with the letters, so enlarged strokes (the triplex's three
  // side by side) stay solid instead of falling apart into hairlines.
  const int pen = static_cast<int>(std::ceil(scale));
  // Strokes are a few dozen pixels long at most, so a stroke whose box misses
  // the screen by this much cannot touch it, and a pen this far right is done.
  const long long margin = 16LL * size + 64;
  auto glyphOf = [&](unsigned char code) -> const StrokedGlyph* {
    const int index = code - font.first;
    return index >= 0 && index < static_cast<int>(font.glyphs.size()) ? &font.glyphs[index] : nullptr;
  };
  const StrokedGlyph* blank = glyphOf(' ');
  double advance = 0;  // font units from x
  for (unsigned char code : text) {
    const StrokedGlyph* glyph = glyphOf(code);
    if (!glyph) glyph = blank;
    if (!glyph) continue;
    if (x + std::lround(advance * scale) > kScreenWidth + margin) break;
    auto px = [&](StrokedPoint p) { return x + std::llround((advance + p.x - glyph->left) * scale); };
    auto py = [&](StrokedPoint p) { return y + std::llround((p.y - font.top) * scale); };
    long long plotted = 0;
    for (size_t i = 1; i < glyph->points.size(); ++i) {
      const StrokedPoint from = glyph->points[i - 1], to = glyph->points[i];
      if (IsPenUp(from) || IsPenUp(to)) continue;
      const long long x1 = px(from), y1 = py(from), x2 = px(to), y2 = py(to);
      if (std::max(x1, x2) < -margin || std::min(x1, x2) > kScreenWidth + margin || std::max(y1, y2) < -margin ||
          std::min(y1, y2) > kScreenHeight + margin)
        continue;
      const long long cost = (std::max(std::llabs(x2 - x1), std::llabs(y2 - y1)) + 1) * pen * pen;
      if (plotted + cost > kMostPixelsPerCharacter) continue;
      plotted += cost;
      for (int dy = 0; dy < pen; ++dy)
        for (int dx = 0; dx < pen; ++dx)
          RasterLine(static_cast<int>(x1 + dx), static_cast<int>(y1 + dy), static_cast<int>(x2 + dx),
                     static_cast<int>(y2 + dy), colour);
    }
    if (plotted > kPixelsBeforePoll) PollDevice(0);
    advance += glyph->right - glyph->left;
  }
}

}  // namespace platform
