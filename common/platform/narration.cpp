#include "narration.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "console.h"
#include "cp437.h"
#include "device.h"
#include "graphics.h"
#include "utf8.h"

namespace platform {
namespace {

struct Item {
  bool drawn = false;  // a drawn text, put in reading order with its neighbours
  int x = 0, y = 0;
  std::string text;  // UTF-8
  bool assertive = false;
};

struct Segment {
  int column = 0;
  std::string text;  // code page 437, glyphs blanked
};

// A graphics text on the picture, where it was drawn. A screen holds a few dozen: a
// list is enough, and keeps the page's program small.
struct ShownText {
  int x = 0, y = 0;
  std::string text;  // code page 437
};

struct NarrationState {
  std::vector<Item> pending;
  std::vector<ShownText> shownTexts;
  int untold = 0;
  int asking = 0;
  bool textQuestion = false;  // the text screen shows a question since the last tell
  bool rowsKnown = false;
  std::array<std::string, kTextRows> toldRows;  // the text screen as last told, raw bytes
  uint64_t toldVersion = 0;
};

NarrationState narration;

// The check mark beside the option in force, said as a word.
constexpr uint8_t kCheckMark = 0xFB;
constexpr char kCheckMarkSpoken[] = "zaznaczone";

// Frame, shade and marker glyphs, and control glyphs, carry no words.
bool IsGlyph(uint8_t ch) {
  return ch < 0x20 || ch == 0x7F || ch == 0xAE || ch == 0xAF || (ch >= 0xB0 && ch <= 0xDF) ||
         (ch >= 0xF8 && ch != kCheckMark);
}

std::string Blanked(std::string_view cp437) {
  std::string out(cp437);
  for (char& ch : out)
    if (IsGlyph(static_cast<uint8_t>(ch))) ch = ' ';
  return out;
}

// The parts of `text` between runs of at least `minBlanks` blanks.
std::vector<std::string> Split(std::string_view text, size_t minBlanks) {
  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos == text.size()) break;
    size_t end = pos;
    for (;;) {
      end = text.find(' ', end);
      if (end == std::string_view::npos) end = text.size();
      const size_t next = text.find_first_not_of(' ', end);
      if (next == std::string_view::npos || next - end >= minBlanks) break;
      end = next;
    }
    parts.emplace_back(text.substr(pos, end - pos));
    pos = end;
  }
  return parts;
}

// "V y x", "1 9 9 6", "n r." : letters spaced for the picture, read as one word.
bool SpacedOut(const std::vector<std::string>& tokens) {
  if (tokens.size() < 2) return false;
  return std::all_of(tokens.begin(), tokens.end(), [](const std::string& token) {
    return token.size() == 1 || (token.size() == 2 && token[1] == '.');
  });
}

std::string ToUtf8(std::string_view cp437) {
  std::string out;
  for (char ch : cp437) {
    const auto byte = static_cast<uint8_t>(ch);
    if (byte < 0x80) {
      out += ch;
    } else if (byte == kCheckMark) {
      out += kCheckMarkSpoken;
    } else {
      AppendUtf8(out, Cp437ToUnicode(byte));
    }
  }
  return out;
}

void Add(Item item) {
  if (!item.text.empty()) narration.pending.push_back(std::move(item));
}

// A text-screen row's texts: three blanks or more (or a frame glyph) part two of them,
// as a menu bar's words or a label and its value stand apart.
std::vector<Segment> Segments(const std::string& row) {
  std::vector<Segment> segments;
  const std::string blanked = Blanked(row);
  size_t pos = 0;
  for (const auto& part : Split(blanked, 3)) {
    pos = blanked.find(part, pos);
    segments.push_back({static_cast<int>(pos), part});
    pos += part.size();
  }
  return segments;
}

int GlyphCount(const std::string& row) {
  return static_cast<int>(std::count_if(row.begin(), row.end(),
                                        [](char ch) { return ch != ' ' && IsGlyph(static_cast<uint8_t>(ch)); }));
}

std::string RowBytes(const TextScreen& screen, int row) {
  std::string bytes(kTextColumns, ' ');
  for (int x = 0; x < kTextColumns; ++x) bytes[x] = static_cast<char>(screen.cells[row][x].ch);
  return bytes;
}

// What changed on one row since it was told: new texts whole, a text grown at its
// end (typing) by what was added; a row whose words stay but gains a glyph (the
// menu marker moving onto it) is read again.
void TellRowChanges(const std::string& before, const std::string& now, bool assertive) {
  const auto old = Segments(before);
  const auto fresh = Segments(now);
  const bool wordsSame = Blanked(before) == Blanked(now);
  if (wordsSame) {
    if (GlyphCount(now) > GlyphCount(before))
      for (const auto& segment : fresh) Add({false, 0, 0, SpokenText(segment.text), assertive});
    return;
  }
  for (const auto& segment : fresh) {
    const auto same =
        std::find_if(old.begin(), old.end(), [&](const Segment& o) { return o.column == segment.column; });
    if (same != old.end() && same->text == segment.text) continue;
    std::string_view told = segment.text;
    if (same != old.end() && told.starts_with(same->text)) told.remove_prefix(same->text.size());
    Add({false, 0, 0, SpokenText(told), assertive});
  }
}

void TellTextScreen() {
  const TextScreen& screen = Text();
  if (narration.rowsKnown && screen.version == narration.toldVersion) return;
  for (int row = 0; row < kTextRows; ++row) {
    std::string now = RowBytes(screen, row);
    const std::string before = narration.rowsKnown ? narration.toldRows[row] : std::string(kTextColumns, ' ');
    if (now != before) TellRowChanges(before, now, narration.textQuestion);
    narration.toldRows[row] = std::move(now);
  }
  narration.rowsKnown = true;
  narration.toldVersion = screen.version;
  narration.textQuestion = false;
}

// Drawn texts between two descriptions go top to bottom, left to right; the texts
// of one line are read as one (a name and its score).
std::vector<Item> InReadingOrder(std::vector<Item> items) {
  std::vector<Item> ordered;
  size_t runStart = 0;  // the drawn texts since the last description
  for (auto& item : items) {
    if (!item.drawn) {
      ordered.push_back(std::move(item));
      runStart = ordered.size();
      continue;
    }
    // After every text above it, or left of it on its line: drawn order among equals.
    auto at = ordered.begin() + static_cast<long>(runStart);
    while (at != ordered.end() && std::pair(at->y, at->x) <= std::pair(item.y, item.x)) ++at;
    ordered.insert(at, std::move(item));
  }
  std::vector<Item> lines;
  for (auto& item : ordered) {
    if (!lines.empty() && item.drawn && lines.back().drawn && lines.back().y == item.y) {
      lines.back().text += ' ' + item.text;
      lines.back().assertive = lines.back().assertive || item.assertive;
    } else {
      lines.push_back(std::move(item));
    }
  }
  return lines;
}

}  // namespace

std::string SpokenText(std::string_view cp437) {
  std::string spoken;
  for (const auto& group : Split(Blanked(cp437), 2)) {
    const auto tokens = Split(group, 1);
    std::string words;
    for (const auto& token : tokens) {
      if (!words.empty() && !SpacedOut(tokens)) words += ' ';
      words += token;
    }
    if (!spoken.empty()) spoken += ' ';
    spoken += words;
  }
  return ToUtf8(spoken);
}

void NoteDrawnText(int x, int y, std::string_view text, bool erasing) {
  if (narration.untold > 0) return;
  auto& shownTexts = narration.shownTexts;
  const auto shown =
      std::find_if(shownTexts.begin(), shownTexts.end(), [&](const ShownText& s) { return s.x == x && s.y == y; });
  const bool same = shown != shownTexts.end() && shown->text == text;
  if (erasing) {
    if (same) shownTexts.erase(shown);
    return;
  }
  if (same) return;
  if (shown != shownTexts.end()) {
    shown->text = std::string(text);
  } else {
    shownTexts.push_back({x, y, std::string(text)});
  }
  Add({true, x, y, SpokenText(text), narration.asking > 0});
}

void ForgetDrawnTexts() { narration.shownTexts.clear(); }

void Describe(std::string_view utf8) { Add({false, 0, 0, std::string(utf8), false}); }

UntoldDrawing::UntoldDrawing(bool applies) : applies_(applies) {
  if (applies_) ++narration.untold;
}
UntoldDrawing::~UntoldDrawing() {
  if (applies_) --narration.untold;
}

QuestionDrawing::QuestionDrawing() {
  ++narration.asking;
  narration.textQuestion = true;
}
QuestionDrawing::~QuestionDrawing() { --narration.asking; }

void TellNarration() {
  if (GraphicsActive()) {
    narration.rowsKnown = false;  // the text screen is read anew when it comes back
  } else {
    TellTextScreen();
  }
  if (narration.pending.empty()) return;
  const auto items = InReadingOrder(std::move(narration.pending));
  narration.pending.clear();
  auto& device = CurrentDevice();
  for (const auto& item : items) device.Narrate(item.text, item.assertive);
}

void ResetNarration() { narration = NarrationState{}; }

}  // namespace platform
