/*
 * Runs SETUP in the test's own process and describes the screen it should leave. A SetupRun writes
 * the settings file when built, then Run queues the scripted events on its device and hands both
 * device and program to RunHeadless. The screen helpers take no run, so call them after the run
 * whose screen is meant.
 */
#include "setup_run.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "platform/console.h"
#include "setup_shell.h"

std::string Repeat(std::string_view keys, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += keys;
  return all;
}

SetupRun::SetupRun(const GameSettings& record) : SetupRun(RecordBytes(record)) {}

SetupRun::SetupRun(const std::string& fileBytes) {
  // Written before any run, so a test can still change or remove the file first.
  folder_.WriteFile(kSettingsFileName, fileBytes);
  // A run stuck in its top-level poll ends soon after the script.
  device_.SetIdleBudgetMs(5'000);
}

RunResult SetupRun::Run(const platform::Script& script) {
  device_.AddEvents(script);
  return RunHeadless(device_, RunSetup);
}

RunResult SetupRun::Run(std::string_view keys) { return Run(platform::Script().Keys(keys)); }

void SetupRun::Stop(const platform::Script& script) {
  platform::Script stop = script;
  // Added to a copy, as the caller's script is const.
  stop.After(100).Break();
  const auto result = Run(stop);
  // 255 is the code of a run ended by the break; a script that leaves through the menu ends with 0
  // and fails here.
  EXPECT_EQ(result.exitCode, 255) << "the run ended before the script had led it anywhere";
}

void SetupRun::Stop(std::string_view keys) { Stop(platform::Script().Keys(keys)); }

std::string PageLine(int line) { return Trimmed(Cells(4 + line, 6, 75)); }

// The main screen's rows as characters.
std::string FreshRow(int row) {
  std::string full(80, '\xB1');
  const std::string sides = "\xB1\xB1";
  switch (row) {
    case 1:
    case 3:
    case 21:
    case 23:
      return full;
    case 2: {
      std::string bar = sides + std::string(76, ' ') + sides;
      // Columns count from 1, string positions from 0: "Opcje" at column 7 replaces positions 6 to
      // 10, keeping the row 80 long.
      for (auto [column, word] : {std::pair{7, "Opcje"}, {27, "Ustawienia"}, {47, "Instrukcja"}, {67, "Wyjscie"}})
        bar.replace(column - 1, std::string(word).size(), word);
      return bar;
    }
    case 22:
      return sides +
             Padded("   Vyx " + sides + " Autor:  Ilmar Bodrun " + sides + " PC 1996  3 " + sides +
                        " Ustawienia parametrow gry",
                    76) +
             sides;
    case 24:
    case 25:
      return std::string(80, ' ');
    default:
      // 2 + 2 + 74 + 2 = 80 cells; the blank in column 3 is the marker's place.
      return sides + " \xB1" + std::string(74, ' ') + sides;
  }
}

void ExpectFreshScreen() {
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(Row(row), FreshRow(row)) << "row " << row;
    // The high four bits hold the background, so 0x1F and 0x1A both pass; text colours are not
    // compared.
    for (int column = 1; column <= 80; ++column)
      EXPECT_EQ(Attr(column, row) >> 4, 1) << "background at " << column << "," << row;
  }
}
