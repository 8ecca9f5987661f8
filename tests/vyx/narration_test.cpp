// What Vyx's shell tells a listener: the title's credits, the main menu, the score list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vyx_run.h"

namespace {

using Texts = std::vector<std::string>;

Texts Told(const platform::HeadlessDevice& device) {
  Texts texts;
  for (const auto& told : device.Narrated()) {
    EXPECT_FALSE(told.assertive) << told.text;
    texts.push_back(told.text);
  }
  return texts;
}

const Texts kCredits = {"Ilmar Bodrun", "Prezentuje", "Grę", "Vyx", "1996", "C++", "20"};
const Texts kMainMenu = {"Vyx",          "Autor: Ilmar Bodrun", "A - Start", "B - Ustawienia", "C - Lista wyników",
                         "ESC - Wyjście"};

Texts Joined(std::initializer_list<Texts> parts) {
  Texts all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(Narration, TheTitlesCreditsThenTheMainMenuInOrder) {
  VyxRun run;
  run.Stop(platform::Script().At(kTitleMs + 100), 0);
  EXPECT_EQ(Told(run.Device()), Joined({kCredits, kMainMenu}));
}

TEST(Narration, ASkippedTitleToldOnlyTheMenu) {
  VyxRun run;
  run.Stop(SkipTitle(), 1500);
  EXPECT_EQ(Told(run.Device()), kMainMenu);
}

// The score list line by line, a name with its score; the menu read again after it.
TEST(Narration, TheScoreListByLinesAndTheMenuAgainAfterIt) {
  VyxRun run;
  run.Stop(SkipTitle().After(200).Key('c').After(500).Key(' '), 500);
  const Texts scores = {"Lista wyników", "Ktos - 3000", "Ktos - 2000",
                        "Ktos - 1500",   "Ktos - 1300", "Ktos - 1100"};
  EXPECT_EQ(Told(run.Device()), Joined({kMainMenu, scores, kMainMenu}));
}

// Scores of one digit, as a cleared list holds them: a score, not a negative number.
TEST(Narration, ScoresOfOneDigitAreToldAsScores) {
  GameSettings record = RecordWithControlMode(0);
  const int16_t scores[] = {9, 5, 1, 0, 0};
  for (int place = 0; place < 5; ++place) record.scores[place].score = scores[place];
  VyxRun run(record);
  run.Stop(SkipTitle().After(200).Key('c').After(500).Key(' '), 500);
  const Texts list = {"Lista wyników", "Ktos - 9", "Ktos - 5", "Ktos - 1", "Ktos - 0", "Ktos - 0"};
  EXPECT_EQ(Told(run.Device()), Joined({kMainMenu, list, kMainMenu}));
}

// The settings menu, a text screen: the option in force is said after its entry; each
// menu is told whole when it appears and when it comes back, rows it shares with the
// one before ("ESC - Powrot") too.
TEST(Narration, TheSettingsMenusAreToldWholeTheOptionInForceSaid) {
  VyxRun run;
  run.Stop(
      SkipTitle().After(200).Key('b').After(300).Key('a').After(300).Key('b').After(300).Key('b').After(300).Key(
          27),
      500);
  const Texts told = Told(run.Device());
  const Texts top = {"Co chcesz ustawić ?:", "A - Poziom trudności", "B - Liczba graczy", "C - IQ komputera",
                     "ESC - Powrót"};
  const Texts levels = {"Jakie mają być hasła ?:", "A - Łatwe",        "zaznaczone",  "B - Trudne",
                        "C - Łatwe+trudne",        "D - Nieokreślone", "ESC - Powrót"};
  const Texts players = {"Kto z kim ma grać ?:", "A - Gracz kontra Gracz", "zaznaczone",
                         "B - Gracz kontra Komputer", "ESC - Powrót"};
  EXPECT_EQ(told, Joined({kMainMenu, top, levels, top, players, top}));
}

}  // namespace
