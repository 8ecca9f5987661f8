// The options menu: control device, score-list reset, the note, saving, the summary.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "setup_run.h"

namespace {

// A record whose names and note have text left over after their current length.
GameSettings RecordWithLeftovers() {
  GameSettings record = DefaultRecord();
  // The default names are "Ktos", so bytes 4 to 9, past the current length, become 'e' to 'j'. A
  // save that cleared or rewrote them would show in the byte comparison.
  for (auto& entry : record.scores)
    for (int i = 4; i < 10; ++i) entry.name.chars[i] = static_cast<char>('a' + i);
  // "Pusta notatka" takes bytes 0 to 12; the digits fill the rest up to 119, starting with '3' at
  // 13.
  for (int i = 13; i < 120; ++i) record.noteText.chars[i] = static_cast<char>('0' + i % 10);
  record.controlMode = 7;  // no label: every choice below changes it
  record.playersMode = 1;
  record.wordLevel = 2;
  record.computerIq = 3;
  return record;
}

// The alphabet repeats, so a lost or shifted character shows, and a shorter text is the start of a
// longer one: Typed(120) equals the first 120 characters of Typed(126).
std::string Typed(int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text.push_back(static_cast<char>('A' + i % 26));
  return text;
}

// Each case starts from the same record, plays its keys, saves and leaves, then compares the whole
// file with that record after `change`.
TEST(OptionsMenu, KeySequencesAndTheRecordTheSaveWrites) {
  struct Case {
    const char* name;
    std::string keys;  // from the menu bar, before the save
    std::function<void(GameSettings&)> change;
  };
  const auto none = [](GameSettings&) {};
  // P moves the marker down, H up, and both wrap. "o\rP\r" opens the options, enters the device
  // list at its first entry, moves to the second and takes it, giving mode 1.
  const std::vector<Case> cases = {
      {"keyboard", "o\r\r", [](GameSettings& r) { r.controlMode = 0; }},
      {"mouse", "o\rP\r", [](GameSettings& r) { r.controlMode = 1; }},
      {"keyboard and mouse", "o\rPP\r", [](GameSettings& r) { r.controlMode = 2; }},
      {"device Powrot", "o\rPPP\r", none},
      {"device Esc", "o\rP\x1b", none},
      {"device wraps to Powrot", "o\rH\r", none},
      {"second choice needs the menu again", "o\rP\rP\r", [](GameSettings& r) { r.controlMode = 1; }},
      {"options Powrot", "oH\r", none},
      {"options Esc", "oPP\x1b", none},
      {"reset Tak", "oP\r\r",
       [](GameSettings& r) {
         for (auto& entry : r.scores) {
           entry.score = 0;
           entry.name.length = 0;  // the ten name bytes stay
         }
       }},
      {"reset Nie", "oP\rP\r", none},
      {"reset Esc", "oP\r\x1b", none},
      {"note", "oPPP\rNowa\r", [](GameSettings& r) { r.noteText.Assign("Nowa"); }},
      {"empty note", "oPPP\r\r", [](GameSettings& r) { r.noteText.length = 0; }},
      {"note of 126 saved as 120", "oPPP\r" + Typed(126) + "\r",
       [](GameSettings& r) { r.noteText.Assign(Typed(120)); }},
      {"typing stops at 126", "oPPP\r" + Typed(126) + "xyz\bQ\r",
       [](GameSettings& r) { r.noteText.Assign(Typed(120)); }},
      {"each save replaces the file", "o\rP\r" + std::string(kSave) + "o\rPP\r",
       [](GameSettings& r) { r.controlMode = 2; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const GameSettings loaded = RecordWithLeftovers();
    SetupRun run(loaded);
    EXPECT_EQ(run.Run(c.keys + std::string(kSave) + std::string(kLeave)).exitCode, 0);
    // Starting from the loaded record makes any field that `change` doesn't touch an assertion
    // too: it must come back from the save as it was.
    GameSettings expected = loaded;
    c.change(expected);
    EXPECT_EQ(run.FileBytes(), RecordBytes(expected));
  }
}

// The underlying write fails as a full disk would.
struct FullDisk : platform::FileSystem {
  ssize_t WriteAt(int, const void*, size_t, off_t) override {
    errno = ENOSPC;
    return -1;
  }
};

// The keys turn mode 7 into 0, so a write that got through would alter the file. If the save
// passed without an error, kLeave would end the run with 0 instead of 101.
TEST(OptionsMenu, FailedSaveEndsWithTheRuntimeErrorAndKeepsTheOldFile) {
  const GameSettings loaded = RecordWithLeftovers();
  SetupRun run(loaded);
  FullDisk disk;
  // Installed only after SetupRun is built, so the failing writes begin with the run itself.
  platform::SetFileSystem(&disk);
  const auto result = run.Run("o\r\r" + std::string(kSave) + std::string(kLeave));
  // `disk` is a local object, so it has to be taken out before the test returns, or later tests
  // would be left with a dangling pointer.
  platform::SetFileSystem(nullptr);
  EXPECT_EQ(result.exitCode, 101);
  EXPECT_NE(result.errorOutput.find("Runtime error 101"), std::string::npos) << result.errorOutput;
  EXPECT_EQ(run.FileBytes(), RecordBytes(loaded));
}

// The page window's lines after "Pokazanie opcji", blanks at the end cut.
std::vector<std::string> SummaryAfter(const GameSettings& record, const std::string& keys = "") {
  SetupRun run(record);
  // Five steps down from "Sterowanie gra" reach "Pokazanie opcji". `keys` must end back at the
  // menu bar, since the "o" here opens the menu again.
  run.Stop(keys + "oPPPPP\r");
  std::vector<std::string> lines;
  for (int line = 1; line <= 15; ++line) lines.push_back(PageLine(line));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// Names are set flush right in 15 columns: the four letters of "Ktos" follow 11 blanks.
std::vector<std::string> DefaultScoreLines() {
  return {"           Ktos - 3000 zl.", "           Ktos - 2000 zl.", "           Ktos - 1500 zl.",
          "           Ktos - 1300 zl.", "           Ktos - 1100 zl."};
}

std::vector<std::string> Lines(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

TEST(ShowOptions, SummaryLines) {
  const GameSettings defaults = DefaultRecord();
  EXPECT_EQ(SummaryAfter(defaults),
            Lines({"Sterowanie za pomoca klawiatury", "", "Notatka:", "Pusta notatka", "", "Pieciu najlepszych:"},
                  DefaultScoreLines()));

  GameSettings record = DefaultRecord();
  record.controlMode = 1;
  EXPECT_EQ(SummaryAfter(record)[0], "Sterowanie za pomoca myszy");
  record.controlMode = 2;
  EXPECT_EQ(SummaryAfter(record)[0], "Sterowanie za pomoca klawiatury i myszy");

  // No label: the prefix alone, and the empty line after it is missing.
  record.controlMode = 3;
  EXPECT_EQ(SummaryAfter(record),
            Lines({"Sterowanie za pomoca", "Notatka:", "Pusta notatka", "", "Pieciu najlepszych:"},
                  DefaultScoreLines()));

  record = DefaultRecord();
  // Ten characters fill the name completely and leave five blanks in front. The length of 0
  // further down gives 15 blanks, and -32768 is the lowest 16-bit score.
  record.scores[0].name.Assign("Konstanty1");
  record.scores[1].name.Assign("Al");
  record.scores[1].score = -5;
  record.scores[2].score = -32768;
  record.scores[3].name.length = 0;
  record.scores[4].score = 0;
  const auto lines = SummaryAfter(record);
  // Six lines come before the five scores, so these are at 6 to 10; the assertion stops the test
  // before a shorter result is indexed.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[6], "     Konstanty1 - 3000 zl.");
  EXPECT_EQ(lines[7], "             Al - -5 zl.");
  EXPECT_EQ(lines[8], "           Ktos - -32768 zl.");
  EXPECT_EQ(lines[9], "                - 1300 zl.");
  EXPECT_EQ(lines[10], "           Ktos - 0 zl.");

  // After a reset (not saved): fifteen blanks, " - 0 zl.".
  const auto reset = SummaryAfter(defaults, "oP\r\r");
  for (int i = 6; i < 11; ++i) EXPECT_EQ(reset[i], std::string(15, ' ') + " - 0 zl.");
}

// The window is 70 columns wide, so 126 characters split into 70 and 56 and the summary grows from
// 11 lines to 12. All 126 appear here, though a save keeps only 120.
TEST(ShowOptions, LongNoteContinuesOnTheNextRowOfTheWindow) {
  const std::string note = Typed(126);
  const auto lines = SummaryAfter(DefaultRecord(), "oPPP\r" + note + "\r");
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[3], note.substr(0, 70));
  EXPECT_EQ(lines[4], note.substr(70));
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], "Pieciu najlepszych:");
}

TEST(ShowOptions, DrawsInLightGreenInTheBlueWindowAndLeavesTheFreshScreen) {
  SetupRun run;
  run.Stop("oPPPPP\r");
  for (int row = 4; row <= 20; ++row) EXPECT_EQ(Row(row).substr(2, 1), " ") << "marker on " << row;
  // High digit 1 is the blue background, low digit A the light green text.
  EXPECT_EQ(Attr(6, 5), 0x1A);
  for (int row = 5; row <= 19; ++row) {
    EXPECT_EQ(Attr(6, row) >> 4, 1);
    // No text reaches column 75 here, so it still has the blue on blue of the cleared window.
    EXPECT_EQ(Attr(75, row), 0x11) << "window cleared to blue, row " << row;
  }
  EXPECT_EQ(Row(4), FreshRow(4));
  EXPECT_EQ(Row(20), FreshRow(20));
  // The first run stopped with the summary still up; a second one plays the same keys plus a
  // space, which closes it.
  SetupRun again;
  again.Stop("oPPPPP\r ");
  ExpectFreshScreen();
}

TEST(ShowNote, NoteAloneOnTheBlueScreenUntilAKey) {
  SetupRun run;
  run.Stop("oPP\r");
  EXPECT_EQ(Row(1), Padded("Pusta notatka"));
  EXPECT_EQ(Attr(1, 1), 0x1F);
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(Row(row), std::string(80, ' ')) << row;
  EXPECT_EQ(Attr(80, 25) >> 4, 1);
  SetupRun back;
  back.Stop("oPP\rx");
  ExpectFreshScreen();
}

// The note screen uses all 80 columns, unlike the summary's window, so 126 characters split into
// 80 and 46.
TEST(ShowNote, LongEmptyAndControlByteNotes) {
  const std::string note = Typed(126);
  {
    SetupRun run;
    run.Stop("oPPP\r" + note + "\roPP\r");
    EXPECT_EQ(Row(1), note.substr(0, 80));
    EXPECT_EQ(Row(2), Padded(note.substr(80)));
  }
  {
    SetupRun run;
    run.Stop("oPPP\r\roPP\r");
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(Row(row), std::string(80, ' ')) << row;
  }
  {
    // Escape sequences and control bytes are shown as glyphs.
    GameSettings record = DefaultRecord();
    // The literal is split because a hex escape takes in every hex digit after it: "\x7fB" would
    // be read as one escape, not as 0x7f and a B.
    record.noteText.Assign(
        "A\x1b[2J\x01\x7f"
        "B");
    SetupRun run(record);
    run.Stop("oPP\r");
    EXPECT_EQ(Row(1), Padded("A\x1b[2J\x01\x7f"
                             "B"));
  }
}

TEST(EditNote, PromptAndTypingFromRowTwo) {
  SetupRun run;
  run.Stop("oPPP\rAla ma");
  EXPECT_EQ(Row(1), Padded("Napisz text maximum 110 znakow i nacisnij ENTER:"));
  EXPECT_EQ(Row(2), Padded("Ala ma"));
  // Six characters typed from column 1 leave the cursor on column 7.
  EXPECT_EQ(CursorColumn(), 7);
  EXPECT_EQ(CursorRow(), 2);
  for (int row = 3; row <= 25; ++row) EXPECT_EQ(Row(row), std::string(80, ' ')) << row;
  SetupRun back;
  back.Stop("oPPP\rAla ma\r");
  ExpectFreshScreen();
}

}  // namespace
