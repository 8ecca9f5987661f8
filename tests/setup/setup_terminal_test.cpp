// The built SETUP run for real in a terminal (tmux): every menu, a save, a page of
// instructions, a click on the bar, leaving; the file, what stays on the terminal
// and the exit code.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "probe_process.h"
#include "setup_run.h"
#include "test_folder.h"
#include "tmux_session.h"

namespace {

namespace fs = std::filesystem;
using Ms = std::chrono::milliseconds;

const fs::path kSetup = fs::path(VYX_GAME_DIR) / "SETUP";
const std::string kTitle = "Ustawienia parametrow gry";

// The pane's row `row` (1-based), blanks at the end cut.
std::string PaneRow(const TmuxSession& session, int row) {
  const std::string screen = session.Capture();
  size_t start = 0;
  for (int i = 1; i < row && start != std::string::npos; ++i) {
    start = screen.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return "";
  return screen.substr(start, screen.find('\n', start) - start);
}

bool WaitForRow(const TmuxSession& session, int row, const std::string& text) {
  const auto deadline = std::chrono::steady_clock::now() + Ms(5000);
  while (std::chrono::steady_clock::now() < deadline) {
    if (PaneRow(session, row) == text) return true;
    std::this_thread::sleep_for(Ms(20));
  }
  return false;
}

// A row of the menu area as the pane shows it: frame, marker column, text.
std::string MenuRow(const std::string& text, bool marker = false) {
  std::string row = std::string("▒▒") + (marker ? "»" : " ") + "▒ " + text;
  return row + std::string(74 - 1 - text.size(), ' ') + "▒▒";
}

// Left button pressed and released on screen cell (column, row), as xterm reports it.
void Click(TmuxSession& session, int column, int row) {
  const char cx = static_cast<char>(32 + column), cy = static_cast<char>(32 + row);
  session.SendBytes(std::string("\x1b[M ") + cx + cy);
  std::this_thread::sleep_for(Ms(200));
  session.SendBytes(std::string("\x1b[M#") + cx + cy);
}

TEST(SetupTerminal, MenusSaveInstructionsAndLeave) {
  if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  TestFolder folder;
  GameSettings record = DefaultRecord();
  record.noteText.Assign("Stara notatka \x1b[2J\x1b[31mczerwona");
  folder.WriteFile(kSettingsFileName, RecordBytes(record));
  TmuxSession session(kSetup, folder.Path());
  ASSERT_TRUE(session.WaitForText(kTitle)) << session.Capture();
  std::string frameRow;
  for (int i = 0; i < 80; ++i) frameRow += "▒";
  EXPECT_EQ(PaneRow(session, 1), frameRow);
  EXPECT_EQ(PaneRow(session, 2),
            "▒▒    Opcje               Ustawienia          Instrukcja          Wyjscie     ▒▒");

  // The note's escape sequences are shown as glyphs, not obeyed by the terminal.
  session.SendText("o");
  ASSERT_TRUE(WaitForRow(session, 4, MenuRow("Wybierz opcje:"))) << session.Capture();
  session.SendKey("Down");
  session.SendKey("Down");
  session.SendKey("Enter");
  ASSERT_TRUE(WaitForRow(session, 1, "Stara notatka ←[2J←[31mczerwona")) << session.Capture();
  session.SendKey("Space");
  ASSERT_TRUE(session.WaitForText(kTitle));

  // Control device by a click on the bar: Myszki.
  Click(session, 9, 2);
  ASSERT_TRUE(WaitForRow(session, 6, MenuRow("Sterowanie gra", true))) << session.Capture();
  session.SendKey("Enter");
  ASSERT_TRUE(WaitForRow(session, 4, MenuRow("Za pomoca czego bedziesz gral ?:")));
  session.SendKey("Down");
  session.SendKey("Enter");
  ASSERT_TRUE(WaitForRow(session, 4, MenuRow(""))) << session.Capture();

  // Player against the computer, hot letter in capitals.
  session.SendText("U");
  ASSERT_TRUE(WaitForRow(session, 4, MenuRow("Co chcesz ustawic ?:")));
  session.SendKey("Enter");
  ASSERT_TRUE(WaitForRow(session, 7, MenuRow("Gracz kontra Komputer")));
  session.SendText("P");
  session.SendKey("Enter");
  ASSERT_TRUE(WaitForRow(session, 4, MenuRow("")));

  // A new note, typed in the line editor; End opens the options like "O".
  session.SendKey("End");
  ASSERT_TRUE(WaitForRow(session, 4, MenuRow("Wybierz opcje:")));
  for (int i = 0; i < 3; ++i) session.SendKey("Down");
  session.SendKey("Enter");
  ASSERT_TRUE(WaitForRow(session, 1, "Napisz text maximum 110 znakow i nacisnij ENTER:"));
  session.SendText("Nowa notatka");
  session.SendKey("Enter");
  ASSERT_TRUE(session.WaitForText(kTitle));

  // Save.
  session.SendText("o");
  ASSERT_TRUE(WaitForRow(session, 4, MenuRow("Wybierz opcje:")));
  for (int i = 0; i < 4; ++i) session.SendKey("Down");
  session.SendKey("Enter");
  ASSERT_TRUE(WaitForRow(session, 4, MenuRow("")));

  // The summary.
  session.SendText("o");
  ASSERT_TRUE(WaitForRow(session, 4, MenuRow("Wybierz opcje:")));
  session.SendKey("Up");
  session.SendKey("Up");
  session.SendKey("Enter");
  ASSERT_TRUE(WaitForRow(session, 5, MenuRow("Sterowanie za pomoca myszy"))) << session.Capture();
  EXPECT_EQ(PaneRow(session, 8), MenuRow("Nowa notatka"));
  EXPECT_EQ(PaneRow(session, 11), MenuRow("           Ktos - 3000 zl."));
  session.SendKey("Enter");
  ASSERT_TRUE(WaitForRow(session, 5, MenuRow("")));

  // Instructions through PgUp (scan code 73, "I"): the about pages, page 2.
  session.SendKey("PPage");
  ASSERT_TRUE(WaitForRow(session, 4, MenuRow("Wybierz jakas instrukcje:")));
  session.SendKey("Down");
  session.SendKey("Enter");
  ASSERT_TRUE(WaitForRow(session, 9, MenuRow("Rok 1996, program napisany w jezyku C++20"))) << session.Capture();
  session.SendKey("Down");
  ASSERT_TRUE(WaitForRow(session, 5, MenuRow("CGAVGA.BGI-Jest to plik zawierajacy parametry do grafiki.")));
  EXPECT_EQ(PaneRow(session, 6), MenuRow("           Brak tego pliku oznacza niemozliwosc uruchomienia"));
  session.SendKey("Escape");
  ASSERT_TRUE(WaitForRow(session, 5, MenuRow(""))) << session.Capture();

  // Leave: "Tak" is where the marker starts.
  session.SendText("w");
  ASSERT_TRUE(WaitForRow(session, 4, MenuRow("Czy napewno chcesz wyjsc ?")));
  session.SendKey("Enter");
  EXPECT_EQ(session.WaitForExit(), 0) << session.Capture();
  const std::string finalScreen = session.Capture();
  EXPECT_EQ(finalScreen.find("Uruchom Vyx.EXE aby rozpoczac gre.\n"), 0u) << finalScreen;
  EXPECT_EQ(finalScreen.find_first_not_of('\n', 35), std::string::npos) << finalScreen;

  GameSettings saved = record;
  saved.controlMode = 1;
  saved.playersMode = 1;
  saved.noteText.Assign("Nowa notatka");  // the rest of the old note's bytes stay
  EXPECT_EQ(folder.ReadFile(kSettingsFileName), RecordBytes(saved));
}

// While SETUP runs, ZORDAN in a second terminal and Vyx in the same folder each say
// so in a line and end with 1, the record untouched; after SETUP has left they run.
TEST(SetupTerminal, AnotherProgramInItsFolderIsRefusedWhileItRuns) {
  if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  TestFolder folder({std::string(kSettingsFileName)});
  const std::string before = folder.ReadFile(kSettingsFileName);
  TmuxSession setup(kSetup, folder.Path());
  ASSERT_TRUE(setup.WaitForText(kTitle)) << setup.Capture();
  {
    TmuxSession zordan(fs::path(VYX_GAME_DIR) / "ZORDAN", folder.Path());
    EXPECT_EQ(zordan.WaitForExit(), 1);
    EXPECT_NE(zordan.Capture().find("SETUP juz dziala w tym folderze"), std::string::npos) << zordan.Capture();
  }
  ProbeProcess vyx({(fs::path(VYX_GAME_DIR) / "Vyx").string()}, folder.Path());
  EXPECT_EQ(vyx.WaitForExit(), 1);
  EXPECT_EQ(vyx.ErrorOutput(), "SETUP juz dziala w tym folderze\n");
  EXPECT_EQ(folder.ReadFile(kSettingsFileName), before);
  setup.SendText("W");
  ASSERT_TRUE(WaitForRow(setup, 4, MenuRow("Czy napewno chcesz wyjsc ?")));
  setup.SendKey("Enter");
  EXPECT_EQ(setup.WaitForExit(), 0);
  TmuxSession zordan(fs::path(VYX_GAME_DIR) / "ZORDAN", folder.Path());
  ASSERT_TRUE(zordan.WaitForText("Czy napewno chcesz utworzyc pli SETUP.GRA na nowo ?")) << zordan.Capture();
  zordan.SendText("N");
  EXPECT_EQ(zordan.WaitForExit(), 0);
}

TEST(SetupTerminal, LeavingWithoutSavingKeepsTheGameFoldersFile) {
  if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  TestFolder folder({std::string(kSettingsFileName)});
  const std::string before = folder.ReadFile(kSettingsFileName);
  ASSERT_EQ(before.size(), 190u);
  TmuxSession session(kSetup, folder.Path());
  ASSERT_TRUE(session.WaitForText(kTitle)) << session.Capture();
  session.SendText("oP");  // reset the score list ...
  session.SendKey("Enter");
  ASSERT_TRUE(WaitForRow(session, 4, MenuRow("Czy napewno chcesz wyzerowac liste wynikow ?")));
  session.SendKey("Enter");
  ASSERT_TRUE(WaitForRow(session, 4, MenuRow("")));
  session.SendText("W");  // ... and leave without saving
  ASSERT_TRUE(WaitForRow(session, 4, MenuRow("Czy napewno chcesz wyjsc ?")));
  session.SendKey("Enter");
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_EQ(PaneRow(session, 1), "Uruchom Vyx.EXE aby rozpoczac gre.");
  EXPECT_EQ(folder.ReadFile(kSettingsFileName), before);
}

}  // namespace

namespace {

// SETUP left through its exit question, on terminals with and without an
// alternate screen: its closing hint stays.
TEST(SetupTerminal, TheClosingHintStaysOnEveryTerminalType) {
  if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  TestFolder folder({std::string(kSettingsFileName)});
  for (const char* terminal : {"tmux-256color", "linux", "vt100"}) {
    SCOPED_TRACE(terminal);
    TmuxSession session(kSetup, folder.Path(), TmuxOptions::OfTerminal(terminal));
    ASSERT_TRUE(session.WaitForText(kTitle)) << session.Capture();
    session.SendText("w");
    ASSERT_TRUE(WaitForRow(session, 4, MenuRow("Czy napewno chcesz wyjsc ?")));
    session.SendKey("Enter");
    EXPECT_EQ(session.WaitForExit(), 0);
    EXPECT_EQ(session.Capture(), "Uruchom Vyx.EXE aby rozpoczac gre.\n" + std::string(24, '\n'));
  }
}

// From the top menu to the note's line editor: Opcje, its fourth entry.
bool OpenTheNote(TmuxSession& session) {
  session.SendText("o");
  if (!WaitForRow(session, 4, MenuRow("Wybierz opcje:"))) return false;
  for (int i = 0; i < 3; ++i) session.SendKey("Down");
  session.SendKey("Enter");
  return WaitForRow(session, 1, "Napisz text maximum 110 znakow i nacisnij ENTER:");
}

// A note pasted in one go reaches the line editor whole, although more than the
// 15 keys of the type-ahead buffer: the rest waits in the terminal. Backspace
// takes it back off the screen over the row's edge.
TEST(SetupTerminal, APastedNoteArrivesWholeAndBackspaceCrossesTheRowsEdge) {
  if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  TestFolder folder({std::string(kSettingsFileName)});
  TmuxSession session(kSetup, folder.Path());
  ASSERT_TRUE(session.WaitForText(kTitle)) << session.Capture();
  ASSERT_TRUE(OpenTheNote(session)) << session.Capture();
  std::string note;
  for (int i = 0; note.size() < 82; ++i) note += static_cast<char>('a' + i % 26);
  session.SendText(note);
  ASSERT_TRUE(WaitForRow(session, 3, note.substr(80))) << session.Capture();
  for (int i = 0; i < 4; ++i) session.SendKey("BSpace");
  ASSERT_TRUE(WaitForRow(session, 2, note.substr(0, 78))) << session.Capture();
  EXPECT_EQ(PaneRow(session, 3), "");
  session.SendKey("Enter");
  ASSERT_TRUE(session.WaitForText(kTitle));
  session.SendText("o");  // save
  ASSERT_TRUE(WaitForRow(session, 4, MenuRow("Wybierz opcje:")));
  for (int i = 0; i < 4; ++i) session.SendKey("Down");
  session.SendKey("Enter");
  ASSERT_TRUE(WaitForRow(session, 4, MenuRow("")));
  EXPECT_EQ(RecordFrom(folder.ReadFile(kSettingsFileName)).noteText.Text(), note.substr(0, 78));
}

// A paste of several lines into the note: its first line is the note, and the
// rest of the paste never reaches the menus (here it would clear the score list
// and save). Keys typed after the paste count again. So too where the pasted text
// holds a paste's end mark of its own, and on a terminal without bracketed paste
// (screen), where the paste is told by its speed.
TEST(SetupTerminal, AMultiLinePasteIntoTheNoteTypesOnlyItsFirstLine) {
  if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  const std::string line = "line one of a note longer than the type-ahead";
  const std::string menuKeys = "\rOP\r\rOPPPP\r\r\nW\r";  // the score list cleared, saved, SETUP left
  const struct {
    const char* what;
    const char* terminal;
    std::string pasted;
  } pastes[] = {
      {"bracketed", "tmux-256color", line + menuKeys},
      {"with an end mark of its own", "tmux-256color", line + "\x1b[201~" + menuKeys + "\x1bOB" + menuKeys},
      {"as one burst, without bracketed paste", "screen-256color", line + menuKeys},
  };
  for (const auto& paste : pastes) {
    SCOPED_TRACE(paste.what);
    TestFolder folder({std::string(kSettingsFileName)});
    const std::string before = folder.ReadFile(kSettingsFileName);
    TmuxSession session(kSetup, folder.Path(), TmuxOptions::OfTerminal(paste.terminal));
    ASSERT_TRUE(session.WaitForText(kTitle)) << session.Capture();
    ASSERT_TRUE(OpenTheNote(session)) << session.Capture();
    session.Paste(paste.pasted);
    ASSERT_TRUE(WaitForRow(session, 2, line)) << session.Capture();
    session.SendText("!");
    ASSERT_TRUE(WaitForRow(session, 2, line + "!")) << session.Capture();
    session.SendKey("Enter");
    ASSERT_TRUE(session.WaitForText(kTitle));
    ASSERT_TRUE(WaitForRow(session, 4, MenuRow(""))) << session.Capture();
    EXPECT_EQ(folder.ReadFile(kSettingsFileName), before) << "nothing saved";
    session.SendText("o");  // save
    ASSERT_TRUE(WaitForRow(session, 4, MenuRow("Wybierz opcje:")));
    for (int i = 0; i < 4; ++i) session.SendKey("Down");
    session.SendKey("Enter");
    ASSERT_TRUE(WaitForRow(session, 4, MenuRow("")));
    const GameSettings expected = RecordFrom(before);
    const GameSettings saved = RecordFrom(folder.ReadFile(kSettingsFileName));
    EXPECT_EQ(saved.noteText.Text(), line + "!");
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(saved.scores[i].name.Text(), expected.scores[i].name.Text()) << "score list untouched";
      EXPECT_EQ(saved.scores[i].score, expected.scores[i].score);
    }
  }
}

// Where the terminal's locale is not UTF-8, SETUP sends it no UTF-8: the frame
// comes from the terminal's line-drawing set, the texts as they are.
TEST(SetupTerminal, WithoutAUtf8LocaleTheTerminalGetsNoUtf8) {
  if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  TestFolder folder({std::string(kSettingsFileName)});
  TmuxOptions options;
  options.environment = {"LANG=C", "LC_ALL=C", "LC_CTYPE=C"};
  // SETUP waits for a line first, so that nothing it writes is missed.
  TmuxSession session({"sh", "-c", "read go; exec \"$0\"", kSetup.string()}, folder.Path(), options);
  const fs::path output = folder.Path() / "output";
  session.RecordOutput(output);
  session.SendKey("Enter");
  ASSERT_TRUE(session.WaitForText(kTitle)) << session.Capture();
  // tmux keeps a line-drawing cell as its letter: "a" is the shade, ">" the ASCII marker.
  const auto narrow = [](std::string row) {
    for (const auto& [wide, ascii] : {std::pair{"▒", "a"}, std::pair{"»", ">"}})
      for (size_t at; (at = row.find(wide)) != std::string::npos;)
        row.replace(at, std::string(wide).size(), ascii);
    return row;
  };
  EXPECT_EQ(PaneRow(session, 1), std::string(80, 'a'));
  session.SendText("o");
  ASSERT_TRUE(WaitForRow(session, 6, narrow(MenuRow("Sterowanie gra", true)))) << session.Capture();
  session.SendKey("Escape");
  ASSERT_TRUE(WaitForRow(session, 4, narrow(MenuRow(""))));
  session.SendText("w");
  ASSERT_TRUE(WaitForRow(session, 4, narrow(MenuRow("Czy napewno chcesz wyjsc ?"))));
  session.SendKey("Enter");
  EXPECT_EQ(session.WaitForExit(), 0);
  const std::string bytes = folder.ReadFile("output");
  ASSERT_NE(bytes.find("Ustawienia"), std::string::npos);
  for (size_t i = 0; i < bytes.size(); ++i)
    ASSERT_LT(static_cast<unsigned char>(bytes[i]), 0x80) << "at byte " << i;
}

// Ended by a signal: as Ctrl-Break, nothing saved, and the terminal given back
// (main screen, mouse reporting off).
TEST(SetupTerminal, QuitAndTerminationSignalsGiveTheTerminalBack) {
  if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  for (const int signal : {SIGQUIT, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    TestFolder folder({std::string(kSettingsFileName)});
    const std::string before = folder.ReadFile(kSettingsFileName);
    TmuxSession session(kSetup, folder.Path());
    ASSERT_TRUE(session.WaitForText(kTitle)) << session.Capture();
    ASSERT_EQ(session.Query("#{mouse_any_flag}"), "1");
    kill(session.ProgramPid(), signal);
    EXPECT_EQ(session.WaitForExit(), 255);
    EXPECT_EQ(session.Query("#{alternate_on}"), "0");
    EXPECT_EQ(session.Query("#{mouse_any_flag}"), "0");
    EXPECT_EQ(folder.ReadFile(kSettingsFileName), before);
  }
}

// A save that fails: the runtime error is written at the cursor's resting place
// and runs on across the frame; the screen stays as it is, and the whole line
// follows it once, from standard error, when the terminal is back.
TEST(SetupTerminal, AFailedSaveKeepsTheScreenAndPrintsTheWholeErrorLineOnce) {
  if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  for (const char* terminal : {"tmux-256color", "vt100"}) {
    SCOPED_TRACE(terminal);
    TestFolder folder({std::string(kSettingsFileName)});
    TmuxSession session(kSetup, folder.Path(), TmuxOptions::OfTerminal(terminal));
    ASSERT_TRUE(session.WaitForText(kTitle)) << session.Capture();
    // The file turns into a folder: a save writes only into a regular file.
    fs::remove(folder.Path() / kSettingsFileName);
    fs::create_directory(folder.Path() / kSettingsFileName);
    session.SendText("o");
    ASSERT_TRUE(WaitForRow(session, 4, MenuRow("Wybierz opcje:")));
    for (int i = 0; i < 4; ++i) session.SendKey("Down");
    session.SendKey("Enter");
    EXPECT_EQ(session.WaitForExit(), 5);
    const std::string line = "Runtime error 005 at Rewrite(SETUP.GRA).";
    EXPECT_TRUE(PaneRow(session, 22).ends_with("Ustawienia parametrow gry Runt")) << session.Capture();
    EXPECT_TRUE(PaneRow(session, 23).starts_with(line.substr(4) + "▒▒▒")) << session.Capture();
    EXPECT_EQ(PaneRow(session, 24), line) << session.Capture();
    EXPECT_EQ(PaneRow(session, 25), "");
  }
}

}  // namespace
