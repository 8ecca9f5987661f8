// SETUP's main screen, menu bar, marker loop, leaving and start-up failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/mouse_driver.h"
#include "setup_run.h"
#include "setup_state.h"

namespace {

const std::string kShade = "\xB1";
const std::string kOptionsPrompt = "Wybierz opcje:";
const std::string kPlayPrompt = "Co chcesz ustawic ?:";
const std::string kInstructionsPrompt = "Wybierz jakas instrukcje:";
const std::string kExitPrompt = "Czy napewno chcesz wyjsc ?";

// Row 4, columns 6 to 67, is where an open menu puts its prompt. With no menu open the trimmed
// text is "", which the cases below use for "nothing opened".
std::string MenuPrompt() { return Trimmed(Cells(4, 6, 67)); }

TEST(SetupScreen, FrameTitleAndBar) {
  SetupRun run;
  run.Stop("");
  ExpectFreshScreen();
  // Both bounds of Cells are inclusive: 75 - 3 + 1 = 73.
  EXPECT_EQ(Cells(22, 3, 75).size(), 73u);
  // Frame and title yellow on blue, everything else on blue.
  for (int row = 1; row <= 23; ++row)
    for (int column = 1; column <= 80; ++column) {
      // Attr takes the column first, while Cells takes the row first. The high four bits are the
      // background and the low four the text colour, so 0x1E is yellow on blue.
      const uint8_t attr = Attr(column, row);
      EXPECT_EQ(attr >> 4, 1) << column << "," << row;
      if (Row(row)[column - 1] == '\xB1') {
        EXPECT_EQ(attr, 0x1E) << column << "," << row;
      }
    }
  for (int column = 3; column <= 75; ++column) EXPECT_EQ(Attr(column, 22), 0x1E) << column;
  // The bar: hot letters green, the rest of each word white.
  for (int first : {7, 27, 47, 67}) {
    EXPECT_EQ(Attr(first, 2), 0x12) << first;
    EXPECT_EQ(Attr(first + 1, 2), 0x1F) << first;
  }
  // Columns 11 and 73 lie right of the clickable ranges 7 to 9 and 67 to 71: the white text goes
  // on past the part that reacts to a click.
  EXPECT_EQ(Attr(11, 2), 0x1F);
  EXPECT_EQ(Attr(73, 2), 0x1F);
  EXPECT_EQ(CursorColumn(), 77);
  EXPECT_EQ(CursorRow(), 22);
}

struct OpenCase {
  const char* name;
  platform::Script script;
  std::string prompt;  // empty: nothing opens
};

// The bar takes the scan code of an extended key for a character: 79 is 'O' and 73 is 'I', so End
// and PgUp open menus, while Down (80, 'P') matches no hot letter. A key that opens nothing is
// used up and does not block the next one.
TEST(SetupMenuBar, KeysOpenMenusInBothCasesAndScanCodesCountAsCharacters) {
  const std::vector<OpenCase> cases = {
      {"o", platform::Script().Keys("o"), kOptionsPrompt},
      {"O", platform::Script().Keys("O"), kOptionsPrompt},
      {"u", platform::Script().Keys("u"), kPlayPrompt},
      {"U", platform::Script().Keys("U"), kPlayPrompt},
      {"i", platform::Script().Keys("i"), kInstructionsPrompt},
      {"I", platform::Script().Keys("I"), kInstructionsPrompt},
      {"w", platform::Script().Keys("w"), kExitPrompt},
      {"W", platform::Script().Keys("W"), kExitPrompt},
      {"End is O", platform::Script().Extended(79), kOptionsPrompt},
      {"PgUp is I", platform::Script().Extended(73), kInstructionsPrompt},
      {"other key", platform::Script().Keys("xq\r\x1b "), ""},
      {"Down is P", platform::Script().Extended(80), ""},
      {"dropped key, then a hot letter", platform::Script().Keys("zu"), kPlayPrompt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts SETUP anew, so a menu left open by one case can't swallow the keys of the
    // next.
    SetupRun run;
    run.Stop(c.script);
    EXPECT_EQ(MenuPrompt(), c.prompt);
  }
}

// Each range is tried at both ends and one column outside them: 7 to 9, 27 to 34, 47 to 54 and 67
// to 71. With y = 8 the row is (8 + 4) div 8 = 1; y = 3 gives 0 and y = 12 gives 2, which miss the
// bar.
TEST(SetupMenuBar, ClicksOnRowOneWithinTheColumnRanges) {
  struct Click {
    int column, y;
    std::string prompt;
  };
  const std::vector<Click> cases = {
      {6, 8, ""},
      {7, 8, kOptionsPrompt},
      {9, 8, kOptionsPrompt},
      {10, 8, ""},
      {26, 8, ""},
      {27, 8, kPlayPrompt},
      {34, 8, kPlayPrompt},
      {35, 8, ""},
      {46, 8, ""},
      {47, 8, kInstructionsPrompt},
      {54, 8, kInstructionsPrompt},
      {55, 8, ""},
      {66, 8, ""},
      {67, 8, kExitPrompt},
      {71, 8, kExitPrompt},
      {72, 8, ""},
      // mouseRow is (y + 4) div 8: only y from 4 to 11 is row 1.
      {8, 4, kOptionsPrompt},
      {8, 11, kOptionsPrompt},
      {8, 3, ""},
      {8, 12, ""},
      {8, 16, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("column " + std::to_string(c.column) + " y " + std::to_string(c.y));
    SetupRun run;
    // Click takes pixels and a text column is 8 of them wide, so column 7 is clicked at x = 56.
    run.Stop(platform::Script().Click(8 * c.column, c.y));
    EXPECT_EQ(MenuPrompt(), c.prompt);
  }
}

TEST(SetupMenuBar, PointerIsResetAndShownAfterEveryMenu) {
  SetupRun run;
  // The pointer is moved away while the menu is open, so finding it at (320, 96) after Esc proves
  // a reset; without one it would still be at (8, 8).
  run.Stop(platform::Script().Keys("o").After(50).Move(8, 8).After(50).Key(27));
  EXPECT_EQ(run.Device().Pointer().x, 320);
  EXPECT_EQ(run.Device().Pointer().y, 96);
  EXPECT_TRUE(run.Device().PointerVisible());
  EXPECT_EQ(MenuPrompt(), "");
}

TEST(SetupMenuBar, ButtonHeldWhileAMenuReturnsDoesNotReopenIt) {
  SetupRun run;
  // x = 64, y = 8 is column 8 on row 1, inside the first menu's range, and the button is never
  // released. After Esc it still counts as pressed, but the reset pointer is at 320 div 8 = 40 and
  // (96 + 4) div 8 = 12, where there is nothing to open.
  run.Stop(platform::Script().Move(64, 8).Press().After(100).Key(27).After(100));
  EXPECT_EQ(MenuPrompt(), "");
  // The held button was polled again, at the centre where the reset put the pointer.
  EXPECT_EQ(setupState.mouseColumn, 40);
  EXPECT_EQ(setupState.mouseRow, 12);
}

TEST(SetupMenuBar, MenusReadOnlyTheKeyboard) {
  SetupRun run;
  // On the bar the first click would open the second menu, and the other one points at row (56 +
  // 4) div 8 = 7. Inside a menu neither has an effect: the prompt stays and the marker remains on
  // row 6.
  run.Stop(platform::Script().Keys("o").After(50).Click(8 * 28, 8).After(50).Click(8 * 8, 8 * 7));
  EXPECT_EQ(MenuPrompt(), kOptionsPrompt);
  EXPECT_EQ(Row(6)[2], '\xAF');
}

TEST(SetupMenuBar, WithoutMouseDriverKeysStillWork) {
  SetupRun run;
  run.Device().SetPointerPresent(false);
  // Had the click at column 8 counted, the options menu would be open and its prompt would show.
  // The other prompt proves that 'u' reached the bar.
  run.Stop(platform::Script().Click(64, 8).After(100).Keys("u"));
  EXPECT_EQ(MenuPrompt(), kPlayPrompt);
  EXPECT_FALSE(run.Device().PointerVisible());
}

// The one marker in column 3 of the menu area.
int MarkerRow() {
  // Rows start at 4, so 0 can mean "no marker"; the caller's comparison with the expected row then
  // fails.
  int found = 0;
  for (int row = 4; row <= 20; ++row) {
    if (Row(row)[2] == '\xAF') {
      EXPECT_EQ(found, 0) << "a second marker on row " << row;
      found = row;
    } else {
      // Each other cell of the column must be blank, which catches a marker that was not erased
      // after a move.
      EXPECT_EQ(Row(row)[2], ' ') << "row " << row;
    }
  }
  return found;
}

TEST(ChooseMenuRow, MovesWrapsAndErasesThePreviousMarker) {
  struct Case {
    std::string keys;
    int row;
    uint8_t attr;
  };
  // 'P' (80) moves down and 'H' (72) up, as the scan codes of the arrows. A menu's first entry is
  // on row 6; the options menu ends on row 12, the others on 10, 9 and 7. Nine steps up from 6 go
  // to 12, down to 6 again after seven, then 12 and 11. The marker is yellow in the options menu
  // and white in the others.
  const std::vector<Case> cases = {
      {"o", 6, 0x1E},
      {"oP", 7, 0x1E},
      {"oPPH", 7, 0x1E},
      {"oH", 12, 0x1E},
      {"o" + Repeat(kDownKey, 6), 12, 0x1E},
      {"o" + Repeat(kDownKey, 7), 6, 0x1E},
      {"o" + Repeat(kUpKey, 9), 11, 0x1E},
      {"oxa1", 6, 0x1E},
      {"u", 6, 0x1F},
      {"uH", 10, 0x1F},
      {"iH", 9, 0x1F},
      {"iPPPP", 6, 0x1F},
      {"w", 6, 0x1F},
      {"wP", 7, 0x1F},
      {"wPP", 6, 0x1F},
      {"wH", 7, 0x1F},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    SetupRun run;
    run.Stop(c.keys);
    EXPECT_EQ(MarkerRow(), c.row);
    EXPECT_EQ(Attr(3, c.row), c.attr);
    // After a marker is drawn the cursor must be back where the fresh screen leaves it.
    EXPECT_EQ(CursorColumn(), 77);
    EXPECT_EQ(CursorRow(), 22);
  }
}

TEST(ChooseMenuRow, ArrowKeysMoveLikeTheirScanCodes) {
  SetupRun run;
  // The marker goes 6, 7, 8, 7, 8, 9, so the row before the last move is 8.
  run.Stop(platform::Script().Keys("o").Extended(80).Extended(80).Extended(72).Extended(80).Extended(80));
  EXPECT_EQ(MarkerRow(), 9);
  EXPECT_EQ(setupState.menuRow, 9);
  EXPECT_EQ(setupState.previousRow, 8);
}

TEST(ChooseMenuRow, MenuListIsWhiteAtColumnSix) {
  SetupRun run;
  run.Stop("o");
  const char* entries[] = {"Sterowanie gra",
                           "Zerowanie listy wynikow",
                           "Pokazanie notatki",
                           "Utworzenie notatki",
                           "Zapisanie ustawien setupu",
                           "Pokazanie opcji",
                           "Powrot"};
  // Reading from column 5 keeps one leading blank, which Trimmed leaves alone, so the text must
  // begin exactly in column 6.
  EXPECT_EQ(Trimmed(Cells(4, 5, 67)), " Wybierz opcje:");
  EXPECT_EQ(Trimmed(Cells(5, 5, 67)), "");
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(Trimmed(Cells(6 + i, 5, 67)), std::string(" ") + entries[i]);
    EXPECT_EQ(Attr(6, 6 + i), 0x1F);
  }
}

TEST(ConfirmExit, AnswersAndWhatTheyLeave) {
  struct Case {
    std::string keys;
    bool leaves;
  };
  // Only Enter on row 6 leaves. "wPP" wraps back to row 6, while "wH" wraps up to row 7, which
  // declines. Esc declines on either row, even after "PH" has brought the marker back to 6.
  const std::vector<Case> cases = {
      {"w\r", true},   {"W\r", true},    {"wPP\r", true},    {"wH\r", false},
      {"wP\r", false}, {"w\x1b", false}, {"wPH\x1b", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    SetupRun run;
    // Run is for scripts that end the program and gives its exit code; Stop is for those that
    // leave it waiting, with the screen there to be looked at.
    if (c.leaves) {
      EXPECT_EQ(run.Run(c.keys).exitCode, 0);
    } else {
      run.Stop(c.keys);
      ExpectFreshScreen();
    }
  }
}

TEST(ConfirmExit, LeavesTheClosingHintAndTheFileUntouched) {
  GameSettings record = DefaultRecord();
  record.scores[2].name.chars[8] = 'Q';  // a byte after a name's text
  SetupRun run(record);
  // Changes in every menu, none saved.
  const auto result = run.Run(platform::Script()
                                  .Keys("o\rP\r"
                                        "u\rP\r"
                                        "uP\rPPP\r"
                                        "oP\r\r"
                                        "oPPP\rNowa notatka\r")
                                  .After(50)
                                  .Move(8, 8)
                                  .After(50)
                                  .Keys(kLeave));
  EXPECT_EQ(result.exitCode, 0);
  // The comparison is on raw bytes, so the 'Q' outside the name's text must survive too; comparing
  // decoded names would not notice its loss.
  EXPECT_EQ(run.FileBytes(), RecordBytes(record));
  EXPECT_EQ(Row(1), Padded("Uruchom Vyx.EXE aby rozpoczac gre."));
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(Row(row), std::string(80, ' ')) << row;
  // 0x07 is light grey on black, so SETUP's blue must be gone from the hint's whole row, not only
  // from under its text.
  for (int column = 1; column <= 80; ++column) EXPECT_EQ(Attr(column, 1), 0x07) << column;
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 2);
  // The pointer was reset once more after the answer.
  EXPECT_EQ(run.Device().Pointer().x, 320);
}

TEST(SetupStart, MissingOrShortFileEndsWithTheRuntimeErrorBeforeAnyScreen) {
  struct Case {
    const char* name;
    int fileSize;  // -1: no file
    int code;
    const char* report;
  };
  const Case cases[] = {
      {"missing", -1, 2, "Runtime error 002"},
      {"empty", 0, 100, "Runtime error 100"},
      {"short", 189, 100, "Runtime error 100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A negative size must not reach substr, where it would turn into a huge count and keep the
    // whole record. The missing file is first written empty and then removed. 189 is one byte less
    // than a record.
    SetupRun run(RecordBytes(DefaultRecord()).substr(0, c.fileSize < 0 ? 0 : c.fileSize));
    if (c.fileSize < 0) std::filesystem::remove(run.Folder().Path() / kSettingsFileName);
    const auto result = run.Run("o\r");
    EXPECT_EQ(result.exitCode, c.code);
    EXPECT_NE(result.errorOutput.find(c.report), std::string::npos) << result.errorOutput;
    // No frame character on the screen and no call to the mouse driver: the file is read before
    // either is touched.
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(Row(row).find('\xB1'), std::string::npos) << "row " << row;
    EXPECT_EQ(platform::MouseDriverCalls(), 0);
  }
}

TEST(SetupStart, LongerFileIsReadUpToItsRecordAndCutOnSave) {
  GameSettings record = DefaultRecord();
  // A value set on purpose, so that a save writing plain defaults instead of what was read would
  // be noticed.
  record.controlMode = 2;
  const std::string bytes = RecordBytes(record) + std::string(30, 'z');
  SetupRun run(bytes);
  EXPECT_EQ(run.Run(std::string(kSave) + std::string(kLeave)).exitCode, 0);
  // The file starts with 190 + 30 = 220 bytes; saving must also cut off the tail, not just
  // overwrite the front.
  EXPECT_EQ(run.FileBytes(), bytes.substr(0, 190));
}

}  // namespace
