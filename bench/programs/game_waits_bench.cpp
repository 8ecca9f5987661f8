// Two waits of the game in a real window, for bench/run.sh ("name value" lines):
//   game_waits_bench draw-command  a game screen with both boards, waiting at the
//                                  draw command of NumberDraws; prints "ready" when it
//                                  waits, ends after the draws (space draws)
//   game_waits_bench guess-row     wall ms of ShowGuessRow for the five rows of a word
// Run in a folder with EGAVGA.BGI and the fonts, on a display.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "game_state.h"
#include "mouse.h"
#include "numbers/numbers.h"
#include "platform/graphics.h"
#include "platform/program.h"
#include "platform/random.h"
#include "platform/sdl/sdl_device.h"
#include "platform/timing.h"
#include "screen/mouse_cursor.h"
#include "screen/screen.h"
#include "shell/shell.h"
#include "words/words.h"

namespace {

// A word in progress as the tournament leaves it: names, counters, both boards.
void StartWord() {
  game = GameState{};
  Randomize();
  game.controlMode = 2;  // keyboard and mouse, the most polling
  game.playersMode = PlayerVsPlayer;
  game.playerName1.Assign("Ala");
  game.playerName2.Assign("Ola");
  game.currentPlayer = 1;
  game.currentName = game.playerName1;
  game.wordNumber = 1;
  game.redBalls1 = game.redBalls2 = 3;
  for (int player = 1; player <= 2; ++player) {
    FillBoardNumbers(player);
    ResetBoardMarks(player);
  }
  MouseReset();
  InitGraph(game.graphDriver, game.graphMode, "");
  SetBkColor(0);
  DrawWordScreen();
  ShowBoard(1, 0);
  ShowBoard(2, 0);
  ShowMoney();
  ShowRedBallCounts();
  ShowBonuses();
  ShowMouseCursor();
  Delay(300);  // the window is up and shown before anything is timed
}

void DrawCommand() {
  StartWord();
  std::printf("ready\n");
  std::fflush(stdout);
  NumberDraws();
}

void GuessRows() {
  StartWord();
  std::memcpy(game.secretWord, "KOLEJ", 5);
  std::memcpy(game.guess, "KLOEJ", 5);
  MarkGuess();
  std::printf("guess_row_ms");
  for (int row = 0; row < 5; ++row) {
    Delay(200);  // the letter entry's last poll comes before every row
    const auto start = std::chrono::steady_clock::now();
    ShowGuessRow();
    std::printf(" %.1f",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  const bool draw = argc == 2 && std::strcmp(argv[1], "draw-command") == 0;
  const bool rows = argc == 2 && std::strcmp(argv[1], "guess-row") == 0;
  if (!draw && !rows) {
    std::fprintf(stderr, "usage: game_waits_bench draw-command|guess-row\n");
    return 2;
  }
  platform::SdlDevice device;
  return RunProgram(device, draw ? DrawCommand : GuessRows);
}
