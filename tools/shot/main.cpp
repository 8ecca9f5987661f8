// Renders one named screen headless and writes it as PNG.
//
//   vyx-shot SCREEN OUT.png     (run from a folder holding the game's data files)
//
// Game screens: game-screen, main-menu, word-banner, score-list, fonts, mid-word.
// Text screens: setup-main (SETUP's main screen; needs SETUP.GRA).
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "game_state.h"
#include "numbers/numbers.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/headless/headless_device.h"
#include "platform/program.h"
#include "png_shot.h"
#include "screen/screen.h"
#include "settings.h"
#include "setup_shell.h"
#include "shell/shell.h"
#include "words/words.h"

namespace {

// Every font and size the game draws with.
void DrawFontSpecimen() {
  struct Sample {
    int font, size;
    const char* text;
  };
  const Sample samples[] = {
      {platform::kDefaultFont, 1, "Font 0 size 1: Haslo numer 12 - 1100 zl"},
      {platform::kDefaultFont, 2, "Font 0 size 2: A B C Gotowe"},
      {platform::kTriplexFont, 3, "T u r n i e j  (triplex 3)"},
      {platform::kTriplexFont, 4, "Autor: Ilmar Bodrun (triplex 4)"},
      {platform::kTriplexFont, 6, "Lista wynikow 6"},
      {platform::kTriplexFont, 8, "V y x  H a s l o"},
      {platform::kSansSerifFont, 4, "C - Lista wynikow (sans 4) gjpqy"},
  };
  int y = 5;
  for (const auto& sample : samples) {
    SetTextStyle(sample.font, 0, sample.size);
    SetColor(15);
    OutTextXY(10, y, sample.text);
    y += sample.font == platform::kDefaultFont ? 12 * sample.size : 13 * sample.size + 8;
  }
}

// The seventh word as the game plays it, stopped while the third guess is typed:
// two marked rows on the word board, both boards part crossed out, the counters
// of an earlier full line.
void DrawMidWord() {
  game.playerName1.Assign("Ala");
  game.playerName2.Assign("Olek");
  game.currentPlayer = 1;
  game.currentName = game.playerName1;
  game.wordNumber = 7;
  game.money1 = 1300;
  game.bonus1 = 100;
  game.bonus2 = 300;
  game.redBalls1 = 2;
  game.redBalls2 = 1;
  for (int player = 1; player <= 2; ++player) {
    FillBoardNumbers(player);
    ResetBoardMarks(player);
  }
  for (int cell : {0, 6, 12, 21}) game.boardMarks1[cell] = 1;  // numbers drawn in earlier words
  for (int cell : {4, 9, 15}) game.boardMarks2[cell] = 1;
  std::memcpy(game.secretWord, "KOLEJ", 5);
  // The word's screen as the tournament sets it up.
  DrawWordScreen();
  ShowBoard(1, 0);
  ShowBoard(2, 0);
  // The guesses KLEJE and KOJEC, then two letters of the next; the play stops
  // where the keys end.
  auto& device = static_cast<platform::HeadlessDevice&>(platform::CurrentDevice());
  device.AddEvents(platform::Script().At(100).Keys("LEJE\rOJEC\rOL"));
  device.SetIdleBudgetMs(1000);
  try {
    PlayWord();
  } catch (const platform::ScriptExhausted&) {
  }
}

const struct {
  const char* name;
  std::function<void()> draw;
} kScreens[] = {
    {"game-screen", [] { DrawGameScreen(); }},
    {"main-menu", [] { ShowMainMenu(); }},
    {"word-banner",
     [] {
       game.wordNumber = 12;
       ShowWordBanner();
     }},
    {"score-list",
     [] {
       DefaultSettings(gameSettings);
       CopySettingsIn(gameSettings, game);
       ShowScoreList();
     }},
    {"fonts", DrawFontSpecimen},
    {"mid-word", DrawMidWord},
};

// Text screens: a program run headless until its screen is up, and stopped there.
const struct {
  const char* name;
  void (*program)();
} kTextScreens[] = {
    {"setup-main", RunSetup},
};

int WriteTextScreen(void (*program)(), const char* path) {
  platform::HeadlessDevice device(platform::Script().At(500).Break());
  const int code = RunProgram(device, program);
  if (code != 255) return code == 0 ? 1 : code;  // it ended before the stop
  if (!WriteTextScreenPng(platform::Text(), path)) {
    std::fprintf(stderr, "cannot write %s\n", path);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SCREEN OUT.png\nscreens:", argv[0]);
    for (const auto& screen : kScreens) std::fprintf(stderr, " %s", screen.name);
    for (const auto& screen : kTextScreens) std::fprintf(stderr, " %s", screen.name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  for (const auto& screen : kTextScreens)
    if (std::strcmp(screen.name, argv[1]) == 0) return WriteTextScreen(screen.program, argv[2]);
  for (const auto& screen : kScreens) {
    if (std::strcmp(screen.name, argv[1]) != 0) continue;
    // A key at once ends the screens that wait for one.
    platform::HeadlessDevice device(platform::Script().Key(' '));
    bool written = false;
    const int code = RunProgram(device, [&] {
      game = GameState{};
      InitGraph(game.graphDriver, game.graphMode, "");
      screen.draw();
      written = WriteFramePng(argv[2]);
    });
    if (code != 0) return code;
    if (!written) {
      std::fprintf(stderr, "cannot write %s\n", argv[2]);
      return 1;
    }
    return 0;
  }
  std::fprintf(stderr, "unknown screen %s\n", argv[1]);
  return 2;
}
