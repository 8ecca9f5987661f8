// What a listener hears of a whole tournament against the computer: the screen's
// fixed labels in the first word only, each event of a word once, and a closing summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_run.h"
#include "game_state.h"
#include "mouse.h"
#include "platform/narration.h"
#include "player_bot.h"
#include "screen/spoken_words.h"
#include "settings.h"
#include "shell/shell.h"
#include "test_folder.h"

namespace {

using Texts = std::vector<std::string>;

Texts TournamentTexts() {
  game = GameState{};
  game.playersMode = PlayerVsComputer;
  game.controlMode = Keyboard;
  game.wordLevel = EasyAndHard;
  game.computerIq = 3;
  WatchedDevice device;
  device.SetIdleBudgetMs(5000);
  PlayerPlan plan;
  plan.names = {"Ala"};
  plan.wrongGuesses = [](int word) { return word % 7; };  // found at once, later, by the other, by nobody
  PlayerBot bot(device, plan);
  RunOnGraphics(
      device,
      [] {
        platform::SetSpokenWords(VyxSpokenWords());
        PlayTournament();
      },
      4);
  Texts texts;
  for (const auto& told : device.Narrated()) texts.push_back(told.text);
  return texts;
}

// The texts of each word, from its banner on.
std::vector<Texts> Words(const Texts& texts) {
  std::vector<Texts> words;
  for (const auto& text : texts) {
    if (text == "Hasło") words.emplace_back();
    if (!words.empty()) words.back().push_back(text);
  }
  return words;
}

// Texts that may come again within a word: a letter typed, a guess row repeated by a player.
bool MayRepeat(const std::string& text) {
  return text.size() == 1 || text.find(" na miejscu") != std::string::npos;
}

TEST(TournamentNarration, LabelsOnceEachEventOnceAClosingSummary) {
  TestFolder folder{kGameFiles};
  const Texts texts = TournamentTexts();
  const auto words = Words(texts);
  ASSERT_EQ(words.size(), 20u);
  const Texts labels = {"Vyx", "Gracz nr.1", "Gracz nr.2", "Cofnij Gotowe Losuj Wyjdź",
                        "Gracz: Premia: Pieniądze: Czerwone.kule:"};
  for (size_t word = 0; word < words.size(); ++word) {
    SCOPED_TRACE("word " + std::to_string(word + 1));
    const Texts& told = words[word];
    for (const auto& label : labels)
      EXPECT_EQ(std::count(told.begin(), told.end(), label), word == 0 ? 1 : 0) << label;
    // The number by the banner alone, the turn by the message that names the player.
    EXPECT_EQ(told[1], "nr. " + std::to_string(word + 1));
    EXPECT_EQ(std::count_if(told.begin(), told.end(),
                            [](const std::string& t) { return t.find("numer") != std::string::npos; }),
              0);
    EXPECT_EQ(
        std::count_if(told.begin(), told.end(), [](const std::string& t) { return t.starts_with("Teraz gra"); }),
        0);
    EXPECT_EQ(
        std::count_if(told.begin(), told.end(), [](const std::string& t) { return t.starts_with("Próba 1,"); }),
        1);
    for (auto text = told.begin(); text != told.end(); ++text) {
      if (!MayRepeat(*text)) {
        EXPECT_EQ(std::count(text + 1, told.end(), *text), 0) << *text;
      }
    }
  }
  const std::string summary = "Koniec turnieju. Ala: " + std::to_string(game.money1) +
                              " złotych, Komputer: " + std::to_string(game.money2) + " złotych. Wygrywa " +
                              (game.money1 > game.money2 ? "Ala" : "Komputer") + ".";
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[texts.size() - 2], summary);
  EXPECT_TRUE(texts.back().ends_with("WPISANY NA LISTĘ WYNIKÓW")) << texts.back();
}

}  // namespace
