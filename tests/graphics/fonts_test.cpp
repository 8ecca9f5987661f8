// The code page 437 glyph tables and the stroked fonts.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "graphics_fixture.h"
#include "platform/font_stroked.h"
#include "platform/fonts.h"

namespace {

std::string GlyphBytes(const uint8_t* glyph, int rows) { return std::string(glyph, glyph + rows); }

TEST(Glyphs, CodePage437ShapesLandOnTheirBytes) {
  for (int rows : {8, 16}) {
    auto glyph = [&](int code) {
      return GlyphBytes(rows == 8 ? platform::Glyph8x8(code) : platform::Glyph8x16(code), rows);
    };
    const std::string blank(rows, '\0'), full(rows, '\xFF');
    EXPECT_EQ(glyph(0), blank) << rows;
    EXPECT_EQ(glyph(' '), blank) << rows;
    EXPECT_EQ(glyph(219), full) << rows;  // full block
    // The left half block 221 lights the four left columns of every row.
    EXPECT_EQ(glyph(221), std::string(rows, '\xF0')) << rows;
    // Box drawing: the single vertical 179 runs through every row, the
    // horizontal 196 is one unbroken row.
    for (char row : glyph(179)) EXPECT_NE(row, 0) << rows;
    EXPECT_NE(glyph(196).find('\xFF'), std::string::npos) << rows;
    // Every printable character and every byte above 127 but the last (a
    // no-break space) has a glyph of its own.
    std::set<std::string> seen;
    for (int code = 33; code < 255; ++code) {
      if (code == 127) continue;
      EXPECT_NE(glyph(code), blank) << rows << ": " << code;
      seen.insert(glyph(code));
    }
    EXPECT_GE(seen.size(), 220u) << rows;
  }
  // Letters keep their case: a capital reaches the top rows, its small letter does not.
  EXPECT_NE(platform::Glyph8x16('A')[3], 0);
  EXPECT_EQ(platform::Glyph8x16('a')[3], 0);
}

std::string GameFile(const std::string& name) {
  TestFolder folder({name});
  return folder.ReadFile(name);
}

TEST(StrokedFontFile, BuiltFontsReadBackAndDamagedOnesAreRefused) {
  for (const char* name : {"TRIP.CHR", "SANS.CHR"}) {
    const std::string bytes = GameFile(name);
    const auto font = platform::DecodeStrokedFont(bytes);
    ASSERT_TRUE(font) << name;
    EXPECT_EQ(font->first, 32);
    EXPECT_GE(font->glyphs.size(), 95u);
    EXPECT_NE(bytes.find("Dr. A. V. Hershey"), std::string::npos) << name;  // the acknowledgement travels along
    // Every cut and any trailing byte makes the file unreadable.
    for (size_t length = 0; length < bytes.size(); ++length)
      ASSERT_FALSE(platform::DecodeStrokedFont(std::string_view(bytes).substr(0, length)))
          << name << " " << length;
    EXPECT_FALSE(platform::DecodeStrokedFont(bytes + '\0'));
    std::string wrongMagic = bytes;
    wrongMagic[3] = 'x';
    EXPECT_FALSE(platform::DecodeStrokedFont(wrongMagic));
    EXPECT_EQ(platform::EncodeStrokedFont(*font, bytes.c_str() + 8), bytes);
  }
}

// Every byte drawn alone in each font, at the smallest and the largest size: a code
// the stroked font does not hold (it holds 32 to 127) draws nothing, and none reads
// past a glyph table (the sanitizer run holds that).
TEST(EveryCode, IsDrawnInEachFontOrDrawsNothing) {
  const struct {
    const char* file;
    int font;
  } stroked[] = {{"TRIP.CHR", platform::kTriplexFont}, {"SANS.CHR", platform::kSansSerifFont}};
  for (const auto& [file, fontNumber] : stroked) {
    const auto font = platform::DecodeStrokedFont(GameFile(file));
    ASSERT_TRUE(font) << file;
    const int held = font->first + static_cast<int>(font->glyphs.size());
    EXPECT_EQ(held, 128) << file;
    // clang 14 cannot capture structured bindings, so the lambda takes copies.
    RunWithGraphics([&, file = file, fontNumber = fontNumber] {
      for (int size : {1, 10}) {
        SetTextStyle(fontNumber, 0, size);
        for (int code = 0; code < 256; ++code) {
          platform::ClearFrame(0);
          OutTextXY(200, 150, std::string(1, static_cast<char>(code)));
          const bool blank = code < font->first || code >= held || code == ' ';
          if (blank) {
            EXPECT_TRUE(InkBox().Empty()) << file << " size " << size << " code " << code;
          }
        }
      }
    });
  }
  RunWithGraphics([] {
    SetTextStyle(platform::kDefaultFont, 0, 1);
    for (int code = 0; code < 256; ++code) {
      platform::ClearFrame(0);
      OutTextXY(200, 150, std::string(1, static_cast<char>(code)));
      EXPECT_EQ(InkBox().Empty(), GlyphBytes(platform::Glyph8x8(code), 8) == std::string(8, '\0')) << code;
      EXPECT_EQ(GlyphBytes(platform::Glyph8x16(code), 16).size(), 16u);
    }
  });
}

// Font 1 or 3 without a readable file draws in font 0 at size 1, without a message.
TEST(StrokedFontFile, MissingOrDamagedFileFallsBackToFontZeroSizeOne) {
  const struct {
    const char* what;
    int font;
    std::string tripContents;  // "" = file missing
  } cases[] = {
      {"TRIP.CHR missing", platform::kTriplexFont, ""},
      {"TRIP.CHR damaged", platform::kTriplexFont, "VYXCHR1\nnot a font"},
      {"SANS.CHR missing", platform::kSansSerifFont, ""},
      {"a font we do not have", 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestFolder folder({"EGAVGA.BGI"});
    if (c.font == platform::kTriplexFont && !c.tripContents.empty()) folder.WriteFile("TRIP.CHR", c.tripContents);
    if (c.font != platform::kSansSerifFont) folder.CopyFromGame("SANS.CHR");
    platform::HeadlessDevice device;
    const auto result = RunHeadless(device, [&] {
      int16_t driver = 0, mode = 0;
      InitGraph(driver, mode, "");
      SetTextStyle(platform::kDefaultFont, 0, 1);
      OutTextXY(200, 80, "Vyx 12");
      const auto expected = Snapshot();
      ClearDevice();
      SetTextStyle(c.font, 0, 8);
      OutTextXY(200, 80, "Vyx 12");
      EXPECT_EQ(Snapshot(), expected);
    });
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.errorOutput, "");
    EXPECT_EQ(device.TextRow(1), std::string(80, ' '));
  }
}

Box TextBox(int font, int size, int x, int y, const char* text) {
  ClearDevice();
  SetTextStyle(font, 0, size);
  OutTextXY(x, y, text);
  return InkBox();
}

// The places the game's screens give their stroked texts.
TEST(StrokedFontSizes, TheGameScreensTextsFitWhereTheyArePut) {
  RunWithGraphics([] {
    using platform::kSansSerifFont;
    using platform::kTriplexFont;
    // Main menu: the title above the author line at 110, the entries 30 pixels apart.
    const Box title = TextBox(kTriplexFont, 8, 200, 10, "V y x");
    EXPECT_GE(title.top, 10);
    EXPECT_LT(title.bottom, 110);
    const Box author = TextBox(kTriplexFont, 4, 160, 110, "Autor: Ilmar Bodrun");
    EXPECT_GE(author.top, 110);
    EXPECT_LT(author.right, 640);
    const char* entries[] = {"A - Start", "B - Ustawienia", "C - Lista wynikow", "ESC - Wyjscie"};
    for (int font : {kSansSerifFont, kTriplexFont}) {
      Box above;
      for (int i = 0; i < 4; ++i) {
        const Box entry = TextBox(font, 4, 200, 220 + 30 * i, entries[i]);
        EXPECT_GE(entry.top, 220 + 30 * i) << entries[i];
        if (i > 0) {
          EXPECT_LT(above.bottom + 1, entry.top) << entries[i];  // a blank row between
        }
        above = entry;
      }
      EXPECT_LT(above.bottom, 340);
    }
    // Score list: the heading between 20 and the first row at 200.
    const Box heading = TextBox(kTriplexFont, 6, 150, 20, "Lista wynikow");
    EXPECT_GE(heading.top, 20);
    EXPECT_LT(heading.bottom, 200);
    EXPECT_LT(heading.right, 640);
    // Word banner: the two big lines do not meet; the tournament line fits.
    const Box word = TextBox(kTriplexFont, 8, 150, 80, "H a s l o");
    const Box number = TextBox(kTriplexFont, 8, 190, 170, "n r.  12");
    EXPECT_LT(word.bottom, number.top);
    EXPECT_LT(word.right, 640);
    EXPECT_LT(number.right, 640);
    const Box tournament = TextBox(kTriplexFont, 3, 250, 300, "T u r n i e j");
    EXPECT_GE(tournament.top, 300);
    EXPECT_LT(tournament.right, 640);
    EXPECT_LT(tournament.bottom, 480);
    // Title sequence: the credits 40 pixels apart and the name inside the closing frame.
    const Box credit = TextBox(kSansSerifFont, 4, 200, 100, "Ilmar Bodrun");
    EXPECT_LT(credit.bottom, 140);
    const Box name = TextBox(kTriplexFont, 6, 230, 220, "V y x");
    EXPECT_LT(name.right, 400);
    EXPECT_LT(name.bottom, 300);
  });
}

TEST(StrokedFontSizes, LettersGrowWithTheSize) {
  RunWithGraphics([] {
    int previous = 0;
    for (int size : {1, 2, 3, 4, 6, 8, 10}) {
      const Box box = TextBox(platform::kTriplexFont, size, 10, 10, "H");
      EXPECT_GT(box.bottom - box.top, previous) << size;
      previous = box.bottom - box.top;
    }
  });
}

}  // namespace
