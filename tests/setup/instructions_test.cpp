// The instructions: the three texts, page by page in the page window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instruction_pages.h"
#include "setup_run.h"

namespace {

// From the menu bar to page `page` (1-based) of text `text` (0 rules, 1 about, 2 how to play).
std::string ToPage(int text, int page) { return "i" + Repeat(kDownKey, text) + "\r" + Repeat(kDownKey, page - 1); }

const PageSequence kTexts[] = {kRulesPages, kAboutPages, kHowToPlayPages};

// The page window shows exactly `page`: each line from the window's first column,
// light cyan on blue, the rows below it blank.
void ExpectPageShown(InstructionPage page) {
  for (int line = 1; line <= 15; ++line) {
    const std::string expected =
        line <= static_cast<int>(page.size()) ? std::string(page[line - 1]) : std::string();
    EXPECT_EQ(Cells(4 + line, 6, 75), Padded(expected, 70)) << "line " << line;
    for (int column = 6; column <= 75; ++column) {
      const bool text = column - 6 < static_cast<int>(expected.size());
      EXPECT_EQ(Attr(column, 4 + line), text ? 0x1B : 0x11) << column << "," << 4 + line;
    }
  }
  // The cursor waits at the start of the line below the text.
  EXPECT_EQ(CursorColumn(), 6);
  EXPECT_EQ(CursorRow(), 5 + static_cast<int>(page.size()));
  // Frame, bar and title stay; the menu list is gone.
  for (int row : {1, 2, 3, 21, 22, 23}) EXPECT_EQ(Row(row), FreshRow(row)) << row;
  EXPECT_EQ(Trimmed(Cells(4, 5, 78)), "");
  for (int row = 4; row <= 20; ++row) EXPECT_EQ(Row(row)[2], ' ') << "marker on " << row;
}

TEST(Instructions, MenuList) {
  SetupRun run;
  run.Stop("i");
  const char* lines[] = {"Wybierz jakas instrukcje:", "", "Zasady gry", "O programie", "Nauka gry", "Powrot"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Trimmed(Cells(4 + i, 6, 67)), lines[i]);
}

TEST(Instructions, EveryPageOfEveryText) {
  for (int text = 0; text < 3; ++text)
    for (int page = 1; page <= static_cast<int>(kTexts[text].size()); ++page) {
      SCOPED_TRACE("text " + std::to_string(text) + " page " + std::to_string(page));
      SetupRun run;
      run.Stop(ToPage(text, page));
      ExpectPageShown(kTexts[text][page - 1]);
    }
}

TEST(Instructions, PageTexts) {
  ASSERT_EQ(kRulesPages.size(), 2u);
  ASSERT_EQ(kAboutPages.size(), 4u);
  ASSERT_EQ(kHowToPlayPages.size(), 3u);
  const std::vector<std::vector<size_t>> lineCounts = {{11, 2}, {11, 6, 11, 9}, {13, 11, 9}};
  for (int text = 0; text < 3; ++text)
    for (size_t page = 0; page < kTexts[text].size(); ++page) {
      EXPECT_EQ(kTexts[text][page].size(), lineCounts[text][page]) << text << "/" << page;
      for (const auto line : kTexts[text][page]) EXPECT_LE(line.size(), 66u) << line;
    }
  // The lines whose blanks and quote characters are easy to lose.
  struct Line {
    PageSequence text;
    int page, line;
    std::string expected;
  };
  const std::vector<Line> lines = {
      {kRulesPages, 1, 1, "Jest to 90-prcentowa mutacja teleturnieju Vyx."},
      {kRulesPages, 2, 1, "Po zakonczeniu gry, komputer sprawdza twoj stan pieniedzy, "},
      {kAboutPages, 1, 1, " *** Vyx ***"},
      {kAboutPages, 1, 2, ""},
      {kAboutPages, 1, 4, ""},
      {kAboutPages, 1, 5, "Rok 1996, program napisany w jezyku C++20"},
      {kAboutPages, 1, 11, "Vyx.EXE  -Jest to plik dzieki ktoremu mozna gre uruchomic."},
      {kAboutPages, 2, 3, "           gry."},
      {kAboutPages, 3, 3, "           go stracisz, uruchomienie pliku ZORDANEK.EXE spowoduje"},
      {kAboutPages, 3, 8, "SETUP.EXE   - Ustawienia."},
      {kAboutPages, 4, 3, ""},
      {kAboutPages, 4, 9, "   - zbyt malo pamieci podstawowej"},
      {kHowToPlayPages, 1, 4, "nalezy nacisnac klawisz \"BACKSPACE\", a jezeli uznasz, ze haslo"},
      {kHowToPlayPages, 1, 5, "jest juz prawidlowo podane nacisnij \"ENTER\"."},
      {kHowToPlayPages, 1, 12, "Do rozpoczecia losowania liczby sluzy funkcja LOSUJ, lub "},
      {kHowToPlayPages, 2, 2, "Natomiast tablice z liczbami (1 i 2 gracz) znajduja sie po "},
      {kHowToPlayPages, 2, 9, " - o tym kto gra,"},
      {kHowToPlayPages, 3, 2, "  - litery biale na normalnym tle, oznaczaja ze dana litera wogole"},
      {kHowToPlayPages, 3, 7, "    na swoim miejscu, ale wystepuje w hasle, i nie jest odkryta."},
  };
  for (const auto& l : lines) EXPECT_EQ(l.text[l.page - 1][l.line - 1], l.expected) << l.page << "/" << l.line;
}

TEST(Instructions, PagingRules) {
  struct Case {
    std::string keys;
    int text, page;  // the page then shown
  };
  const std::vector<Case> cases = {
      {ToPage(0, 1) + "H", 0, 1},                                    // Up on the first page
      {ToPage(0, 2) + "P", 0, 2},                                    // Down on the last page
      {ToPage(1, 4) + "PPP", 1, 4}, {ToPage(1, 2) + "H", 1, 1},      // back to page 1, from its first line
      {ToPage(1, 3) + "HP", 1, 3},  {ToPage(2, 2) + "\r x1", 2, 2},  // other keys do nothing
      {ToPage(2, 1) + "HHP", 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    SetupRun run;
    run.Stop(c.keys);
    ExpectPageShown(kTexts[c.text][c.page - 1]);
  }
}

TEST(Instructions, ArrowKeysTurnPages) {
  SetupRun run;
  run.Stop(platform::Script().Keys("iP\r").Extended(80).Extended(80).Extended(72));
  ExpectPageShown(kAboutPages[1]);
}

TEST(Instructions, EscFromAnyPageLeavesTheFreshScreen) {
  const std::vector<std::string> cases = {
      ToPage(0, 1) + "\x1b", ToPage(1, 3) + "\x1b", ToPage(2, 3) + "\x1b", "i\x1b", "iPPP\r", "iH\r",
  };
  for (const auto& keys : cases) {
    SCOPED_TRACE(keys);
    SetupRun run;
    run.Stop(keys + "PH\r");  // keys after it fall on the menu bar and do nothing
    ExpectFreshScreen();
  }
}

}  // namespace
