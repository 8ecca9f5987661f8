// What SETUP tells a listener: its screen and menu bar, a question and its answers
// as the marker moves, a menu's entries; nothing for a key that changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "setup_run.h"

namespace {

using Texts = std::vector<std::string>;

const Texts kMainScreen = {"Opcje", "Ustawienia",          "Instrukcja", "Wyjscie",
                           "Vyx",   "Autor: Ilmar Bodrun", "PC 1996 3",  "Ustawienia parametrow gry"};

struct Heard {
  Texts polite, assertive;
};

Heard Narrated(std::string_view keys) {
  SetupRun run;
  run.Stop(keys);
  Heard heard;
  for (const auto& told : run.Device().Narrated())
    (told.assertive ? heard.assertive : heard.polite).push_back(told.text);
  return heard;
}

Texts After(const Texts& all, size_t from) { return Texts(all.begin() + static_cast<long>(from), all.end()); }

TEST(Narration, TheMainScreenIsReadFromTheMenuBarDownAndNotAgainForIdleKeys) {
  const Heard heard = Narrated("xyz");
  EXPECT_EQ(heard.polite, kMainScreen);
  EXPECT_TRUE(heard.assertive.empty());
}

// The question and its answers at once; then each answer the marker moves onto.
TEST(Narration, TheLeaveQuestionIsAssertiveTheMarkerReadsItsEntry) {
  const Heard heard = Narrated(std::string("w") + std::string(kDownKey) + std::string(kUpKey));
  EXPECT_EQ(heard.assertive, (Texts{"Czy napewno chcesz wyjsc ?", "Tak", "Nie"}));
  EXPECT_EQ(After(heard.polite, kMainScreen.size()), (Texts{"Nie", "Tak"}));
}

TEST(Narration, TheOptionsMenuReadsItsPromptAndEntries) {
  const Heard heard = Narrated("o");
  EXPECT_EQ(After(heard.polite, kMainScreen.size()),
            (Texts{"Wybierz opcje:", "Sterowanie gra", "Zerowanie listy wynikow", "Pokazanie notatki",
                   "Utworzenie notatki", "Zapisanie ustawien setupu", "Pokazanie opcji", "Powrot"}));
}

TEST(Narration, AnInstructionsPageIsReadLineByLine) {
  const Texts polite = Narrated("i\r").polite;
  const auto first = std::find(polite.begin(), polite.end(), "Jest to 90-prcentowa mutacja teleturnieju Vyx.");
  ASSERT_NE(first, polite.end());
  EXPECT_EQ(*(first + 1), "Gra polega na odgadywaniu hasel losowanych przez komputer.");
  EXPECT_EQ(polite.back(), "premie pieniezna.");
}

}  // namespace
