#include "platform/narration.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/device.h"
#include "platform/utf8.h"

namespace platform {
namespace {

// A text the device is handed for the listener.
struct Announcement {
  bool drawn = false;  // a drawn text, put in reading order with its neighbours
  int x = 0, y = 0;
  std::string text;  // UTF-8
  bool assertive = false;
};

// A text on a text-screen row, from its column.
struct RowText {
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
  std::vector<Announcement> pending;
  std::vector<ShownText> shownTexts;
  int untold = 0;
  int asking = 0;
  bool textQuestion = false;  // the text screen shows a question since the last tell
  bool rowsKnown = false;
  std::array<std::string, kTextRows> toldRows;  // the text screen as last told, raw bytes
  uint64_t toldVersion = 0;
  std::unordered_map<std::string_view, std::string_view> spokenWords;
  RecapTeller teller = nullptr;
  std::string recap;  // as last handed to the device
};

NarrationState narration;

// The marker before a menu's entry: where it starts is said after the menu.
constexpr char kMenuMarker = '\xAF';
constexpr char kMenuMarkerSpoken[] = "Wskaźnik: ";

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
std::vector<std::string> SplitAtBlanks(std::string_view text, size_t minBlanks) {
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

bool IsLetter(char ch) { return std::isalpha(static_cast<unsigned char>(ch)) != 0; }

// "V y x", "1 9 9 6", "C + +", "n r." : letters spaced for the picture, read as one
// word; a dash stands between words (" - 0" is a score, not "-0").
bool SpacedOut(const std::vector<std::string>& tokens) {
  if (tokens.size() < 2) return false;
  return std::all_of(tokens.begin(), tokens.end(), [](const std::string& token) {
    const auto ch = static_cast<unsigned char>(token[0]);
    const bool spacedSign = std::isalnum(ch) || ch == '+' || ch == '*';
    return (token.size() == 1 && spacedSign) || (token.size() == 2 && IsLetter(token[0]) && token[1] == '.');
  });
}

// A text's words (letters, a star between them as in "V*x") and the bytes between them.
struct Piece {
  bool word = false;
  std::string_view text;
};

std::vector<Piece> Pieces(std::string_view text) {
  std::vector<Piece> pieces;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = pos + 1;
    const bool word = IsLetter(text[pos]);
    if (word) {
      while (end < text.size() &&
             (IsLetter(text[end]) || (text[end] == '*' && end + 1 < text.size() && IsLetter(text[end + 1]))))
        ++end;
    }
    pieces.push_back({word, text.substr(pos, end - pos)});
    pos = end;
  }
  return pieces;
}

// Calls `word` with each word's spoken form (nullptr when the table lacks it) and the
// word as written, `other` for the bytes between words. Two words with one blank
// between them are one entry where the table has them together ("czerwona kule"):
// one of them alone would be spoken in the wrong case.
template <class Word, class Other>
void ForEachWord(std::string_view text, Word word, Other other) {
  const auto pieces = Pieces(text);
  const auto& table = narration.spokenWords;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (!pieces[i].word) {
      other(pieces[i].text);
      continue;
    }
    if (i + 2 < pieces.size() && pieces[i + 1].text == " " && pieces[i + 2].word) {
      const std::string_view pair(pieces[i].text.data(), pieces[i].text.size() + 1 + pieces[i + 2].text.size());
      if (const auto found = table.find(pair); found != table.end()) {
        word(&found->second, pair);
        i += 2;
        continue;
      }
    }
    const auto found = table.find(pieces[i].text);
    word(found != table.end() ? &found->second : nullptr, pieces[i].text);
  }
}

// The words joined as a listener hears them, still in code page 437.
std::string Joined(std::string_view cp437) {
  std::string spoken;
  for (const auto& group : SplitAtBlanks(Blanked(cp437), 2)) {
    const auto tokens = SplitAtBlanks(group, 1);
    std::string words;
    for (const auto& token : tokens) {
      if (!words.empty() && !SpacedOut(tokens)) words += ' ';
      words += token;
    }
    if (!spoken.empty()) spoken += ' ';
    spoken += words;
  }
  return spoken;
}

void AppendUtf8Byte(std::string& out, char ch) {
  const auto byte = static_cast<uint8_t>(ch);
  if (byte < 0x80) {
    out += ch;
  } else if (byte == kCheckMark) {
    out += kCheckMarkSpoken;
  } else {
    AppendUtf8(out, Cp437ToUnicode(byte));
  }
}

void Announce(Announcement announcement) {
  if (!announcement.text.empty()) narration.pending.push_back(std::move(announcement));
}

// A text-screen row's texts: three blanks or more (or a frame glyph) part two of them,
// as a menu bar's words or a label and its value stand apart.
std::vector<RowText> RowTexts(const std::string& row) {
  std::vector<RowText> rowTexts;
  const std::string blanked = Blanked(row);
  size_t pos = 0;
  for (const auto& part : SplitAtBlanks(blanked, 3)) {
    pos = blanked.find(part, pos);
    rowTexts.push_back({static_cast<int>(pos), part});
    pos += part.size();
  }
  return rowTexts;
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

// A row's text as heard; a hot letter, its word's first letter in a colour of its own
// (SETUP's menu bar), is said before the word as a menu of letters says it: "O - Opcje".
std::string SpokenRowText(int row, const RowText& rowText) {
  const auto& cells = Text().cells[row];
  const int at = rowText.column;
  const bool hot = at + 1 < kTextColumns && IsLetter(static_cast<char>(cells[at].ch)) &&
                   IsLetter(static_cast<char>(cells[at + 1].ch)) &&
                   (cells[at].attr & 0x0F) != (cells[at + 1].attr & 0x0F);
  std::string spoken = SpokenText(rowText.text);
  return hot ? std::string(1, static_cast<char>(cells[at].ch)) + " - " + spoken : spoken;
}

void TellRow(int row, const std::string& bytes, bool assertive) {
  for (const auto& rowText : RowTexts(bytes)) Announce({false, 0, 0, SpokenRowText(row, rowText), assertive});
}

// What changed on one row since it was told: a changed row is read whole, and so is
// a row drawn again after it was blanked (a menu that comes back) or one whose words
// stay but gains a glyph (the menu marker moving onto it). Only in a line input is a
// text grown at its end told by what was added: that is typing.
void TellRowChanges(int row, const std::string& before, const std::string& now, bool erased, bool assertive) {
  const bool wordsSame = Blanked(before) == Blanked(now);
  if (wordsSame) {
    if (erased || GlyphCount(now) > GlyphCount(before)) TellRow(row, now, assertive);
    return;
  }
  if (!LineInputActive()) {
    TellRow(row, now, assertive);
    return;
  }
  const auto old = RowTexts(before);
  for (const auto& rowText : RowTexts(now)) {
    const auto same =
        std::find_if(old.begin(), old.end(), [&](const RowText& o) { return o.column == rowText.column; });
    if (same != old.end() && same->text == rowText.text) continue;
    std::string_view added = rowText.text;
    if (same != old.end() && added.starts_with(same->text)) added.remove_prefix(same->text.size());
    Announce({false, 0, 0, SpokenText(added), assertive});
  }
}

void TellTextScreen() {
  const TextScreen& screen = Text();
  const uint32_t erased = TakeErasedRows();
  if (narration.rowsKnown && screen.version == narration.toldVersion && erased == 0) return;
  int rowsTold = 0, markerRow = -1;
  for (int row = 0; row < kTextRows; ++row) {
    std::string now = RowBytes(screen, row);
    const std::string before = narration.rowsKnown ? narration.toldRows[row] : std::string(kTextColumns, ' ');
    const bool rowErased = (erased >> row & 1u) != 0;
    const size_t pending = narration.pending.size();
    if (now != before || rowErased) TellRowChanges(row, before, now, rowErased, narration.textQuestion);
    if (narration.pending.size() > pending) {
      ++rowsTold;
      const bool markerMoved = !rowErased && Blanked(before) == Blanked(now);
      if (now.find(kMenuMarker) != std::string::npos && !markerMoved) markerRow = row;
    }
    narration.toldRows[row] = std::move(now);
  }
  // A menu that appears with its marker: which entry the marker is on (a moved marker
  // tells its entry alone).
  if (rowsTold > 1 && markerRow >= 0) {
    std::string entry;
    for (const auto& rowText : RowTexts(narration.toldRows[markerRow]))
      entry += (entry.empty() ? "" : " ") + SpokenRowText(markerRow, rowText);
    Announce({false, 0, 0, kMenuMarkerSpoken + entry, narration.textQuestion});
  }
  narration.rowsKnown = true;
  narration.toldVersion = screen.version;
  narration.textQuestion = false;
}

// Drawn texts between two descriptions go top to bottom, left to right; the texts
// of one line are read as one (a name and its score).
std::vector<Announcement> InReadingOrder(std::vector<Announcement> announcements) {
  std::vector<Announcement> ordered;
  size_t runStart = 0;  // the drawn texts since the last description
  for (auto& announcement : announcements) {
    if (!announcement.drawn) {
      ordered.push_back(std::move(announcement));
      runStart = ordered.size();
      continue;
    }
    // After every text above it, or left of it on its line: drawn order among equals.
    auto at = ordered.begin() + static_cast<long>(runStart);
    while (at != ordered.end() && std::pair(at->y, at->x) <= std::pair(announcement.y, announcement.x)) ++at;
    ordered.insert(at, std::move(announcement));
  }
  std::vector<Announcement> lines;
  for (auto& announcement : ordered) {
    if (!lines.empty() && announcement.drawn && lines.back().drawn && lines.back().y == announcement.y) {
      lines.back().text += ' ' + announcement.text;
      lines.back().assertive = lines.back().assertive || announcement.assertive;
    } else {
      lines.push_back(std::move(announcement));
    }
  }
  return lines;
}

// The screen as it stands: the text screen's rows, or the picture's texts by lines.
std::string ScreenRecap(bool pictureShown) {
  std::vector<std::string> lines;
  if (!pictureShown) {
    for (int row = 0; row < kTextRows; ++row)
      for (const auto& rowText : RowTexts(RowBytes(Text(), row))) lines.push_back(SpokenRowText(row, rowText));
  } else {
    std::vector<Announcement> announcements;
    for (const auto& shown : narration.shownTexts)
      announcements.push_back({true, shown.x, shown.y, SpokenText(shown.text)});
    for (auto& announcement : InReadingOrder(std::move(announcements)))
      lines.push_back(std::move(announcement.text));
  }
  std::string recap;
  for (const auto& line : lines) {
    if (line.empty()) continue;
    if (!recap.empty()) recap += '\n';
    recap += line;
  }
  return recap;
}

void HandRecap(Device& device, bool pictureShown) {
  std::string recap = pictureShown && narration.teller ? narration.teller() : ScreenRecap(pictureShown);
  if (recap == narration.recap) return;
  narration.recap = std::move(recap);
  device.Recap(narration.recap);
}

}  // namespace

void SetSpokenWords(std::span<const SpokenWord> words) {
  narration.spokenWords.clear();
  for (const auto& word : words) narration.spokenWords.emplace(word.written, word.spoken);
}

std::vector<std::string> WordsWithoutSpokenForm(std::string_view cp437) {
  std::vector<std::string> missing;
  ForEachWord(
      Joined(cp437),
      [&](const std::string_view* spoken, std::string_view written) {
        if (!spoken) missing.emplace_back(written);
      },
      [](std::string_view) {});
  return missing;
}

void SetRecapTeller(RecapTeller teller) { narration.teller = teller; }

std::string SpokenText(std::string_view cp437) {
  std::string spoken;
  const auto append = [&](std::string_view bytes) {
    for (char ch : bytes) AppendUtf8Byte(spoken, ch);
  };
  ForEachWord(
      Joined(cp437),
      [&](const std::string_view* spokenForm, std::string_view written) {
        if (spokenForm) {
          spoken += *spokenForm;  // UTF-8 already
        } else {
          append(written);
        }
      },
      append);
  return spoken;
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
  Announce({true, x, y, SpokenText(text), narration.asking > 0});
}

void TellScreenAgain() { narration.rowsKnown = false; }

void ForgetDrawnTexts() {
  narration.shownTexts.clear();
  narration.teller = nullptr;  // the picture it spoke for is gone
}

void Describe(std::string_view utf8) { Announce({false, 0, 0, std::string(utf8), false}); }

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

void TellNarration(bool pictureShown) {
  if (pictureShown) {
    narration.rowsKnown = false;  // the text screen is read anew when it comes back
  } else {
    TellTextScreen();
  }
  if (narration.pending.empty()) return;
  const auto announcements = InReadingOrder(std::move(narration.pending));
  narration.pending.clear();
  auto& device = CurrentDevice();
  for (const auto& announcement : announcements) device.Narrate(announcement.text, announcement.assertive);
  HandRecap(device, pictureShown);
}

void ResetNarration() { narration = NarrationState{}; }

}  // namespace platform
