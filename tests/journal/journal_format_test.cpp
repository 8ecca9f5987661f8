// The journal's lines as written and read back: every kind of entry, and the
// journals a reader must refuse or cut short.
#include <gtest/gtest.h>

#include "platform/journal_format.h"

namespace {

using platform::journal::Contents;
using platform::journal::Entry;
using platform::journal::Reading;

// Arguments a kind has no use for stay zero or empty, and the round trip compares all fields, so
// they must come back that way too.
Entry Made(Entry::Kind kind, int64_t step, int64_t ms, int x, int y = 0, unsigned buttons = 0,
           std::string text = {}) {
  Entry entry;
  entry.kind = kind;
  entry.step = step;
  entry.ms = ms;
  entry.x = x;
  entry.y = y;
  entry.buttons = buttons;
  entry.text = std::move(text);
  return entry;
}

// The steps never fall, as the reader demands, but two entries share step 3, which it must accept.
// The pointer entry comes last and is the one the torn journals lose.
std::vector<Entry> SomeEntries() {
  return {Made(Entry::Key, 3, 120, 'a'), Made(Entry::Extended, 3, 125, 72),
          Made(Entry::Paste, 9, 4000, 0, 0, 0, "Zo\xC5\x9B\xC3\xB3 ka\nmore"),  // UTF-8 with a line break inside
          Made(Entry::Pointer, 12, 4100, 639, 479, 5)};
}

// The states hold zero bytes, so their lengths are given outright; without them the strings would
// end at the first zero. The order is fixed: header, start, then the entries.
std::string Journal(const std::vector<Entry>& entries,
                    const std::string& programState = std::string("\0\xFFgame", 6)) {
  std::string text = platform::journal::HeaderLine("Vyx", "1.0+42") +
                     platform::journal::StartLine(std::string("plat\0form", 9), programState);
  for (const Entry& entry : entries) text += platform::journal::EntryLine(entry);
  return text;
}

// The reader's program and build never vary here, so a test gets a foreign journal by changing the
// header in the text.
Reading Read(const std::string& text, Contents& contents, std::string& why) {
  return platform::journal::ReadJournal(text, "Vyx", "1.0+42", contents, why);
}

TEST(JournalFormat, EveryEntryReadsBackAsWritten) {
  const std::vector<Entry> entries = SomeEntries();
  const std::string text = Journal(entries);
  Contents contents;
  std::string why;
  ASSERT_EQ(Read(text, contents, why), Reading::Read) << why;
  EXPECT_EQ(contents.platformState, std::string("plat\0form", 9));
  EXPECT_EQ(contents.programState, std::string("\0\xFFgame", 6));
  ASSERT_EQ(contents.entries.size(), entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    const Entry& a = entries[i];
    const Entry& b = contents.entries[i];
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.step, b.step);
    EXPECT_EQ(a.ms, b.ms);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.buttons, b.buttons);
    EXPECT_EQ(a.text, b.text);
  }
  // With nothing torn off, the whole length takes in the entire text.
  EXPECT_EQ(contents.wholeLength, text.size());
  // Four entries make six lines with the header and the start, so the line break inside the paste
  // must not be written as a bare one.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + static_cast<long>(entries.size()))
      << "one line an entry, whatever it carries";
}

TEST(JournalFormat, ATornLastLineIsLeftOutAndEveryOtherFaultRefusesTheJournal) {
  const std::string whole = Journal(SomeEntries());
  // The search begins before the final newline and so finds the one that ends the line before; one
  // further on is where the last line starts.
  const size_t lastLine = whole.rfind('\n', whole.size() - 2) + 1;
  std::string badCrc = whole;
  // Changes the first key's step from 3 to 4 and leaves the checksum as written.
  badCrc[whole.find("K 3") + 2] = '4';
  // Both lines are well formed with checksums that match; what is wrong is step 8 coming after
  // step 9.
  std::string backwards = Journal({Made(Entry::Key, 9, 0, 'a'), Made(Entry::Key, 8, 0, 'b')});
  struct Case {
    const char* name;
    std::string text;
    Reading reading;
    size_t entries;
  };
  // The foreign journals get a new first line and keep the rest intact, so the header alone
  // decides. The entry count matters just for those that read; the zeros beside the others are not
  // compared.
  const Case cases[] = {
      {"torn inside its last line", whole.substr(0, lastLine + 5), Reading::Read, 3},
      {"cut after a whole line", whole.substr(0, lastLine), Reading::Read, 3},
      {"a power cut's zeros after the last line", whole + std::string(300, '\0'), Reading::Read, 4},
      {"an entry's checksum wrong", badCrc, Reading::Damaged, 0},
      {"entries going back in steps", backwards, Reading::Damaged, 0},
      {"another build's", platform::journal::HeaderLine("Vyx", "0.9+40") + whole.substr(whole.find('\n') + 1),
       Reading::Foreign, 0},
      {"another program's", platform::journal::HeaderLine("SETUP", "1.0+42") + whole.substr(whole.find('\n') + 1),
       Reading::Foreign, 0},
      {"its start torn", whole.substr(0, whole.find('\n') + 20), Reading::Damaged, 0},
      {"empty", "", Reading::Damaged, 0},
      {"no journal at all", "SETUP.GRA\n", Reading::Damaged, 0},
      {"a step mark, which only a second device is sent", Journal({Made(Entry::StepMark, 9, 0, 0)}),
       Reading::Damaged, 0},
      {"a device come back's mark", Journal({Made(Entry::CatchUpMark, 9, 0, 0)}), Reading::Damaged, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Contents contents;
    std::string why;
    EXPECT_EQ(Read(c.text, contents, why), c.reading) << why;
    if (c.reading == Reading::Read) {
      EXPECT_EQ(contents.entries.size(), c.entries);
      // Whatever follows the last whole line lies outside wholeLength. Were a torn piece included,
      // the next entry written would be joined to it.
      EXPECT_EQ(c.text.substr(0, contents.wholeLength).back(), '\n') << "recording goes on after a whole line";
    } else {
      // A refusal must come with its reason.
      EXPECT_FALSE(why.empty());
    }
  }
}

TEST(JournalFormat, ALineSentToASecondDeviceReadsBackOrIsRefused) {
  std::vector<Entry> lines = SomeEntries();
  // Both marks are refused inside a journal, as the cases above show, yet must read back as single
  // lines between devices.
  lines.push_back(Made(Entry::StepMark, 40, 5000, 0));
  lines.push_back(Made(Entry::CatchUpMark, 41, 5100, 0));
  for (const Entry& sent : lines) {
    SCOPED_TRACE(std::string(1, sent.kind));
    std::string line = platform::journal::EntryLine(sent);
    // EntryLine ends its line with a newline, while ReadEntryLine is given the line without it.
    line.pop_back();
    Entry read;
    ASSERT_TRUE(platform::journal::ReadEntryLine(line, read));
    EXPECT_EQ(read.kind, sent.kind);
    EXPECT_EQ(read.step, sent.step);
    EXPECT_EQ(read.ms, sent.ms);
    EXPECT_EQ(read.text, sent.text);
    // Index 2 is the first digit of the step. Choosing 8 when it is 9 already makes sure the line
    // really differs: step 12 becomes 92, step 9 becomes 8.
    line[2] = line[2] == '9' ? '8' : '9';
    EXPECT_FALSE(platform::journal::ReadEntryLine(line, read)) << "a changed line fails its checksum";
  }
  // An intact line of another sort must be turned down as well, not taken for an entry.
  std::string header = platform::journal::HeaderLine("Vyx", "1");
  header.pop_back();
  Entry read;
  EXPECT_FALSE(platform::journal::ReadEntryLine(header, read)) << "no entry";
}

}  // namespace
