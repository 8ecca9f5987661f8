// Vyx's texts as a listener hears them: Polish with its diacritics.
#include <gtest/gtest.h>

#include "screen/spoken_words.h"
#include "source_texts.h"

namespace {

// Spoken in Polish of their own; the journal's other texts are standard error's, in English.
const std::vector<std::string> kSpokenAlready = {"descriptions.cpp", "spoken_words.cpp", "tournament_journal.cpp"};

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
      {"Wznowic przerwany turniej? (T/N)", "Wznowić przerwany turniej? (T/N)"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::SpokenText(c.drawn), c.spoken) << c.drawn;
  platform::SetSpokenWords({});
}

}  // namespace
