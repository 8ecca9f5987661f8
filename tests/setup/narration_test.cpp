// What SETUP tells a listener: its screen and menu bar with the hot letters, a
// question and its answers as the marker moves, each menu whole when it appears and
// the screen again when its menu bar is back; nothing for a key that changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "setup_run.h"

namespace {

using Texts = std::vector<std::string>;

const Texts kMainScreen = {"O - Opcje", "U - Ustawienia",      "I - Instrukcja", "W - Wyjście",
                           "Vyx",       "Autor: Ilmar Bodrun", "PC 1996 3",      "Ustawienia parametrów gry"};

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
  EXPECT_EQ(heard.assertive, (Texts{"Czy na pewno chcesz wyjść ?", "Tak", "Nie", "Wskaźnik: Tak"}));
  EXPECT_EQ(After(heard.polite, kMainScreen.size()), (Texts{"Nie", "Tak"}));
}

TEST(Narration, TheOptionsMenuReadsItsPromptAndEntries) {
  const Heard heard = Narrated("o");
  EXPECT_EQ(After(heard.polite, kMainScreen.size()),
            (Texts{"Wybierz opcje:", "Sterowanie grą", "Zerowanie listy wyników", "Pokazanie notatki",
                   "Utworzenie notatki", "Zapisanie ustawień setupu", "Pokazanie opcji", "Powrót",
                   "Wskaźnik: Sterowanie grą"}));
}

Texts Joined(std::initializer_list<Texts> parts) {
  Texts all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const Texts kPlayMenu = {"Co chcesz ustawić ?:", "Ilość graczy", "Poziom trudności",      "Pokaż ustawienia",
                         "IQ komputera",         "Powrót",       "Wskaźnik: Ilość graczy"};

// The summary's rows replace the menu's entries: each is told whole, not what it adds
// to the entry it was drawn over ("Poziom trudnosci" ... "to: wyrazy latwe").
TEST(Narration, ThePlaySettingsSummaryIsToldWholeThenTheScreenAgain) {
  const std::string keys = "u" + std::string(kDownKey) + std::string(kDownKey) + "\r ";
  EXPECT_EQ(After(Narrated(keys).polite, kMainScreen.size()),
            Joined({kPlayMenu,
                    {"Poziom trudności", "Pokaż ustawienia", "Grał będzie Gracz kontra Gracz",
                     "Poziom trudności to: wyrazy łatwe", "IQ komputera: Kiepski"},
                    kMainScreen}));
}

// A value list drawn over its menu: its "Powrot" on the row of the menu's "Powrot" is told too.
TEST(Narration, AValueListIsToldWholeWhenItAppears) {
  const std::string keys = "u" + std::string(kDownKey) + "\r\x1b";
  EXPECT_EQ(
      After(Narrated(keys).polite, kMainScreen.size()),
      Joined({kPlayMenu,
              {"Poziom trudności", "Jak chcesz grać ?:", "Wyrazy łatwe", "Wyrazy trudne", "Wyrazy łatwe+trudne",
               "Wyrazy nieokreślone (litery losowane)", "Powrót", "Wskaźnik: Wyrazy łatwe"},
              kMainScreen}));
}

TEST(Narration, AnInstructionsPageIsReadLineByLine) {
  const Texts polite = Narrated("i\r").polite;
  const auto first = std::find(polite.begin(), polite.end(), "Jest to 90-procentowa mutacja teleturnieju Vyx.");
  ASSERT_NE(first, polite.end());
  EXPECT_EQ(*(first + 1), "Gra polega na odgadywaniu haseł losowanych przez komputer.");
  EXPECT_EQ(polite.back(), "premię pieniężną.");
}

}  // namespace
