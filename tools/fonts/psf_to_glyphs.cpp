// Writes the C++ table of the 256 code page 437 glyphs, 8 pixels wide and ROWS
// high, taken from Linux console fonts (PSF 1 or 2, gzipped, with Unicode tables).
//
//   vyx-psf-glyphs ROWS TABLE_NAME OUT.cpp FONT.psf.gz...
//
// Each byte is shown by the glyph its Unicode character has in the first font
// that gives it a glyph of its own (else the first that has it at all); fonts
// of twice the height are halved (two rows OR-ed into one).
// A character no font has is taken as a look-alike; failing that, the tool fails.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

struct PsfFont {
  std::string name;
  int rows = 0;
  std::vector<uint8_t> glyphs;  // rows bytes per glyph
  std::map<char32_t, int> glyphOf;
};

std::vector<uint8_t> ReadGzip(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) throw std::runtime_error("cannot open " + path);
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  int got;
  while ((got = gzread(file, buffer, sizeof buffer)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  gzclose(file);
  if (got < 0) throw std::runtime_error("cannot read " + path);
  return bytes;
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b.at(at) | b.at(at + 1) << 8 | b.at(at + 2) << 16 | static_cast<uint32_t>(b.at(at + 3)) << 24;
}

// UTF-8 sequence at b[i]; advances i.
char32_t DecodeUtf8(const std::vector<uint8_t>& b, size_t& i) {
  const uint8_t lead = b.at(i++);
  int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  char32_t ch = extra == 0 ? lead : lead & (0x3F >> extra);
  while (extra-- > 0) ch = ch << 6 | (b.at(i++) & 0x3F);
  return ch;
}

PsfFont LoadPsf(const std::string& path) {
  const auto b = ReadGzip(path);
  PsfFont font;
  font.name = path.substr(path.find_last_of('/') + 1);
  size_t count, bytesPerGlyph, offset;
  bool psf2;
  if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
    psf2 = false;
    if (!(b[2] & 0x02)) throw std::runtime_error(path + " has no Unicode table");
    count = (b[2] & 0x01) ? 512 : 256;
    font.rows = b[3];
    bytesPerGlyph = b[3];
    offset = 4;
  } else if (b.size() >= 32 && Le32(b, 0) == 0x864AB572) {
    psf2 = true;
    if (!(Le32(b, 12) & 1)) throw std::runtime_error(path + " has no Unicode table");
    if (Le32(b, 28) != 8) throw std::runtime_error(path + " is not 8 pixels wide");
    offset = Le32(b, 8);
    count = Le32(b, 16);
    bytesPerGlyph = Le32(b, 20);
    font.rows = static_cast<int>(Le32(b, 24));
  } else {
    throw std::runtime_error(path + " is not a PSF font");
  }
  const size_t tableStart = offset + count * bytesPerGlyph;
  if (b.size() < tableStart) throw std::runtime_error(path + " is cut short");
  font.glyphs.assign(b.begin() + static_cast<long>(offset), b.begin() + static_cast<long>(tableStart));
  // Unicode table: per glyph a list of characters, then sequences, then a terminator.
  size_t i = tableStart;
  for (size_t glyph = 0; glyph < count && i < b.size(); ++glyph) {
    bool inSequence = false;
    while (i < b.size()) {
      char32_t ch;
      if (psf2) {
        if (b[i] == 0xFF) {
          ++i;
          break;
        }
        if (b[i] == 0xFE) {
          ++i;
          inSequence = true;
          continue;
        }
        ch = DecodeUtf8(b, i);
      } else {
        ch = b.at(i) | b.at(i + 1) << 8;
        i += 2;
        if (ch == 0xFFFF) break;
        if (ch == 0xFFFE) {
          inSequence = true;
          continue;
        }
      }
      if (!inSequence) font.glyphOf.emplace(ch, static_cast<int>(glyph));
    }
  }
  return font;
}

// Look-alikes for the two characters no console font carries, and the font
// family that draws them as pointers (others draw U+25B6 and U+25C0 as arrows).
struct LookAlike {
  char32_t missing, alike;
  const char* family;
};
const LookAlike kLookAlikes[] = {
    {0x25BA, 0x25B6, "FullCyrSlav-"},  // black right-pointing pointer
    {0x25C4, 0x25C0, "FullCyrSlav-"},  // black left-pointing pointer
};

// True when the font draws another code page 437 character with the same
// picture: it then stands in for at least one of them (double box lines drawn
// single, Greek letters drawn as box pieces).
bool SharedGlyph(const PsfFont& font, char32_t ch, int glyph) {
  const uint8_t* picture = &font.glyphs[static_cast<size_t>(glyph) * font.rows];
  for (int code = 0; code < 256; ++code) {
    const char32_t other = platform::Cp437ToUnicode(static_cast<uint8_t>(code));
    if (other == ch) continue;
    auto found = font.glyphOf.find(other);
    if (found != font.glyphOf.end() &&
        std::memcmp(&font.glyphs[static_cast<size_t>(found->second) * font.rows], picture, font.rows) == 0)
      return true;
  }
  return false;
}

// The 8-row console fonts point the code page's Greek letters at the pictures
// of box pieces and maths signs; those letters come halved from a 16-row font.
bool Trusted(const PsfFont& font, char32_t ch) { return !(font.rows == 8 && ch >= 0x370 && ch <= 0x3FF); }

bool FindGlyph(const std::vector<PsfFont>& fonts, char32_t ch, int rows, uint8_t* out, bool ownGlyphOnly,
               const char* family = "") {
  for (const auto& font : fonts) {
    if (font.name.rfind(family, 0) != 0 || !Trusted(font, ch)) continue;
    auto found = font.glyphOf.find(ch);
    if (found == font.glyphOf.end()) continue;
    if (ownGlyphOnly && SharedGlyph(font, ch, found->second)) continue;
    const uint8_t* glyph = &font.glyphs[static_cast<size_t>(found->second) * font.rows];
    if (font.rows == rows) {
      std::memcpy(out, glyph, rows);
      return true;
    }
    if (font.rows == 2 * rows) {
      for (int r = 0; r < rows; ++r) out[r] = glyph[2 * r] | glyph[2 * r + 1];
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s ROWS TABLE_NAME OUT.cpp FONT.psf.gz...\n", argv[0]);
    return 2;
  }
  try {
    const int rows = std::stoi(argv[1]);
    const std::string table = argv[2];
    std::vector<PsfFont> fonts;
    std::string sources;
    for (int a = 4; a < argc; ++a) {
      fonts.push_back(LoadPsf(argv[a]));
      sources += " " + fonts.back().name;
    }
    std::vector<uint8_t> out(256 * static_cast<size_t>(rows));
    for (int code = 0; code < 256; ++code) {
      const char32_t ch = platform::Cp437ToUnicode(static_cast<uint8_t>(code));
      uint8_t* glyph = &out[static_cast<size_t>(code) * rows];
      // A font's own glyph for the character first, then one it shares.
      bool found = FindGlyph(fonts, ch, rows, glyph, true) || FindGlyph(fonts, ch, rows, glyph, false);
      for (const auto& look : kLookAlikes)
        if (!found && look.missing == ch) found = FindGlyph(fonts, look.alike, rows, glyph, false, look.family);
      if (!found) {
        std::fprintf(stderr, "no glyph for byte %d (U+%04X)\n", code, static_cast<unsigned>(ch));
        return 1;
      }
    }
    FILE* file = std::fopen(argv[3], "w");
    if (!file) throw std::runtime_error(std::string("cannot write ") + argv[3]);
    std::fprintf(file,
                 "// Generated by tools/fonts/psf_to_glyphs.cpp from Debian's console-setup-linux fonts:\n"
                 "//%s\n// Do not edit; see data/fonts/README.md.\n"
                 "#include \"font_glyphs.h\"\n\nnamespace platform {\n\n"
                 "const uint8_t %s[256][%d] = {\n",
                 sources.c_str(), table.c_str(), rows);
    for (int code = 0; code < 256; ++code) {
      std::fprintf(file, "    {");
      for (int r = 0; r < rows; ++r)
        std::fprintf(file, "0x%02X%s", out[static_cast<size_t>(code) * rows + r], r + 1 < rows ? "," : "");
      std::fprintf(file, "},  // %d\n", code);
    }
    std::fprintf(file, "};\n\n}  // namespace platform\n");
    if (std::fclose(file) != 0) throw std::runtime_error(std::string("cannot write ") + argv[3]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
