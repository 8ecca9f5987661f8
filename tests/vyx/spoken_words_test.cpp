// Vyx's texts as a listener hears them: Polish with its diacritics.
#include <gtest/gtest.h>

#include "screen/spoken_words.h"
#include "source_texts.h"

namespace {

const std::vector<std::string> kSpokenAlready = {"descriptions.cpp", "spoken_words.cpp"};

TEST(SpokenWords, EveryWordOfVyxsTextsHasItsSpokenForm) {
  EXPECT_EQ(WordsWithoutSpokenForm("game", kSpokenAlready, VyxSpokenWords()), "");
}

TEST(SpokenWords, VyxsTextsAreSpokenWithDiacritics) {
  platform::SetSpokenWords(VyxSpokenWords());
  const struct {
    const char* drawn;
    const char* spoken;
  } cases[] = {
      {"V * x", "Vyx"},
      {"ESC - Wyjscie", "ESC - Wyjście"},
      {"Haslo numer ", "Hasło numer"},
      {"Otrzymujesz premie 1000 zl", "Otrzymujesz premię 1000 zł"},
      {"BRAWO !  Haslo odgadl Ala", "BRAWO ! Hasło odgadł Ala"},
      {"  ZOSTALES WPISANY NA LISTE WYNIKOW", "ZOSTAŁEŚ WPISANY NA LISTĘ WYNIKÓW"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::SpokenText(c.drawn), c.spoken) << c.drawn;
  platform::SetSpokenWords({});
}

}  // namespace
