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

const Texts kCredits = {"Ilmar Bodrun", "Prezentuje", "Gre", "Vyx", "1996", "C++", "20"};
const Texts kMainMenu = {"Vyx",          "Autor: Ilmar Bodrun", "A - Start", "B - Ustawienia", "C - Lista wynikow",
                         "ESC - Wyjscie"};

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
  const Texts scores = {"Lista wynikow", "Ktos - 3000", "Ktos - 2000",
                        "Ktos - 1500",   "Ktos - 1300", "Ktos - 1100"};
  EXPECT_EQ(Told(run.Device()), Joined({kMainMenu, scores, kMainMenu}));
}

// The settings menu, a text screen: the option in force is said after its entry.
TEST(Narration, TheSettingsMenuSaysWhichOptionIsInForce) {
  VyxRun run;
  run.Stop(SkipTitle().After(200).Key('b').After(300).Key('a').After(300).Key('b').After(300).Key('a'), 500);
  const Texts told = Told(run.Device());
  const Texts levels = {"Jakie maja byc hasla ?:", "A - Latwe",        "B - Trudne",  "zaznaczone",
                        "C - Latwe+trudne",        "D - Nieokreslone", "ESC - Powrot"};
  ASSERT_GE(told.size(), levels.size());
  EXPECT_EQ(Texts(told.end() - static_cast<long>(levels.size()), told.end()), levels);
}

}  // namespace
