// The game settings menu: players, word level, computer strength and their summary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup_run.h"

namespace {

// Raw menu values in the order players, level, iq. They are ints so that a case can also hold
// values no menu offers, such as 200.
struct Options {
  int players, level, iq;
};

// Starts from the default record, so two records built here differ only in these three bytes. Each
// value must fit 0 to 255, or the cast changes it.
GameSettings RecordWith(Options options) {
  GameSettings record = DefaultRecord();
  record.playersMode = static_cast<uint8_t>(options.players);
  record.wordLevel = static_cast<uint8_t>(options.level);
  record.computerIq = static_cast<uint8_t>(options.iq);
  return record;
}

// Whole files are compared, so a choice that disturbed another field would fail as well.
TEST(PlaySettingsMenu, ChoicesReachTheFileThroughTheSave) {
  struct Case {
    std::string keys;  // from the menu bar, before the save
    Options loaded, saved;
  };
  // The level is nonzero so that choosing the first entry, which stores 0, shows as a change: over
  // an all-zero record it would look like no choice at all.
  const Options mixed{1, 2, 1};
  // The marker starts on the first entry, so the number of P's is the index chosen: "uPPP\rPP\r"
  // opens the fourth entry, IQ, and stores 2.
  const std::vector<Case> cases = {
      {"u\r\r", mixed, {0, 2, 1}},
      {"u\rP\r", {0, 0, 0}, {1, 0, 0}},
      {"u\rPP\r", mixed, mixed},  // Powrot
      {"u\r\x1b", mixed, mixed},
      {"u\rH\r", mixed, mixed},  // wraps to Powrot
      {"uP\r\r", mixed, {1, 0, 1}},
      {"uP\rP\r", mixed, {1, 1, 1}},
      {"uP\rPP\r", {0, 0, 0}, {0, 2, 0}},
      {"uP\rPPP\r", mixed, {1, 3, 1}},
      {"uP\rPPPP\r", mixed, mixed},  // Powrot
      {"uP\r\x1b", mixed, mixed},
      {"uPPP\r\r", mixed, {1, 2, 0}},
      {"uPPP\rP\r", {0, 0, 0}, {0, 0, 1}},
      {"uPPP\rPP\r", mixed, {1, 2, 2}},
      {"uPPP\rPPP\r", mixed, {1, 2, 3}},
      {"uPPP\rH\r", mixed, mixed},  // Powrot
      {"uH\r", mixed, mixed},       // main list Powrot
      {"u\x1b", mixed, mixed},
      // One choice per visit: the rest of the keys fall on the menu bar.
      {"u\rP\rP\r", {0, 0, 0}, {1, 0, 0}},
      // Independent fields, all three written.
      {"u\rP\ruP\rPPP\ruPPP\rPPP\r", {0, 0, 0}, {1, 3, 3}},
      // Outside the ranges: written back unchanged.
      {"", {5, 9, 200}, {5, 9, 200}},
      {"uP\rP\r", {255, 9, 200}, {255, 1, 200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    SetupRun run(RecordWith(c.loaded));
    // The save begins with a menu bar key, so each case must end back on the bar.
    EXPECT_EQ(run.Run(c.keys + std::string(kSave) + std::string(kLeave)).exitCode, 0);
    EXPECT_EQ(run.FileBytes(), RecordBytes(RecordWith(c.saved)));
  }
}

TEST(PlaySettingsMenu, ListsAndTheirPrompts) {
  struct Case {
    std::string keys;
    std::vector<std::string> lines;  // rows 4 to 4 + n, columns 6 to 67
  };
  const std::vector<Case> cases = {
      {"u",
       {"Co chcesz ustawic ?:", "", "Ilosc graczy", "Poziom trudnosci", "Pokaz ustawienia", "IQ komputera",
        "Powrot", ""}},
      {"u\r", {"Kto z kim ma grac ?:", "", "Gracz kontra Gracz", "Gracz kontra Komputer", "Powrot", ""}},
      {"uP\r",
       {"Jak chcesz grac ?:", "", "Wyrazy latwe", "Wyrazy trudne", "Wyrazy latwe+trudne",
        "Wyrazy nieokreslone (litery losowane)", "Powrot", ""}},
      {"uPPP\r", {"Wybierz IQ komputera :", "", "Kiepski", "Dobry", "Bardzo dobry", "SUPER !", "Powrot", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    SetupRun run;
    run.Stop(c.keys);
    // The closing empty string in each list checks that nothing is drawn below Powrot.
    for (size_t i = 0; i < c.lines.size(); ++i)
      EXPECT_EQ(Trimmed(Cells(4 + static_cast<int>(i), 6, 67)), c.lines[i]) << "row " << 4 + i;
    // Index 2 is column 3, the cell whose colour is checked next: the marker starts on row 6, the
    // first entry below the prompt and a blank row.
    EXPECT_EQ(Row(6)[2], '\xAF');
    EXPECT_EQ(Attr(3, 6), 0x1F);
  }
}

// A value past the end of its list gives an empty label: players from 2, level and IQ from 4.
TEST(ShowPlaySettings, SummaryLabels) {
  struct Case {
    Options options;
    std::string players, level, iq;
  };
  const std::vector<Case> cases = {
      {{0, 0, 0}, "Gracz kontra Gracz", "wyrazy latwe", "Kiepski"},
      {{1, 1, 1}, "Gracz kontra Komputer", "wyrazy trudne", "Dobry"},
      {{0, 2, 2}, "Gracz kontra Gracz", "wyrazy latwe+trudne", "Bardzo dobry"},
      {{1, 3, 3}, "Gracz kontra Komputer", "wyrazy a liter losowanych", "SUPER !"},
      {{2, 4, 4}, "", "", ""},
      {{255, 200, 128}, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    SetupRun run(RecordWith(c.options));
    run.Stop("uPP\r");
    EXPECT_EQ(Trimmed(Cells(4, 5, 67)), "");
    // The expected text is trimmed too, since an empty label leaves the prefix ending in a blank.
    EXPECT_EQ(Trimmed(Cells(5, 6, 78)), Trimmed("Gral bedzie " + c.players));
    EXPECT_EQ(Trimmed(Cells(6, 5, 78)), "");
    EXPECT_EQ(Trimmed(Cells(7, 6, 78)), Trimmed("Poziom trudnosci to: " + c.level));
    EXPECT_EQ(Trimmed(Cells(8, 5, 78)), "");
    EXPECT_EQ(Trimmed(Cells(9, 6, 78)), Trimmed("IQ komputera: " + c.iq));
    // Below its last line the summary must leave the menu area as a fresh start draws it.
    for (int row = 10; row <= 20; ++row) EXPECT_EQ(Row(row), FreshRow(row)) << row;
    for (int row : {5, 7, 9}) EXPECT_EQ(Attr(6, row), 0x1A) << row;
    for (int row = 4; row <= 16; ++row) EXPECT_EQ(Row(row)[2], ' ') << "marker on " << row;
    EXPECT_EQ(CursorColumn(), 77);
    EXPECT_EQ(CursorRow(), 22);
  }
}

// The first Enter opens the summary, the second is the key that closes it.
TEST(ShowPlaySettings, AKeyBringsBackTheFreshScreen) {
  SetupRun run;
  run.Stop("uPP\r\r");
  ExpectFreshScreen();
}

}  // namespace
