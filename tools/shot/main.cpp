// Renders one named screen of the game on the headless backend and writes it as PNG.
//
//   vyx-shot SCREEN OUT.png     (run from a folder holding the game's data files)
//
// Screens: game-screen, main-menu, word-banner, score-list, fonts.
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "game_state.h"
#include "platform/graphics.h"
#include "platform/headless_device.h"
#include "platform/runtime.h"
#include "png_shot.h"
#include "screen/screen.h"
#include "settings.h"
#include "shell/shell.h"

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
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SCREEN OUT.png\nscreens:", argv[0]);
    for (const auto& screen : kScreens) std::fprintf(stderr, " %s", screen.name);
    std::fprintf(stderr, "\n");
    return 2;
  }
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
