// The title sequence: credits written one by one, a white frame closing and
// opening, the year and the tool on the grid. Enter at any skip check ends it.
#include "game_state.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/screen_keys.h"
#include "platform/timing.h"
#include "screen/screen.h"
#include "shell/shell.h"

namespace {
// Takes one waiting key, in every control mode; only Enter ends the sequence.
bool SkipRequested() {
  if (!KeyPressed()) return false;
  game.lastKey = ReadKey();
  return game.lastKey == 13;
}

void DrawFrameOutline(int i, int colour) {
  SetColor(colour);
  Rectangle(190 + i, 100 + i, 400 - i, 300 - i);
  Delay(10);
}
}  // namespace

void ShowIntro() {
  platform::AnswerKeys(platform::kEnterKey);
  Delay(1000);
  if (SkipRequested()) return;

  SetTextStyle(platform::kSansSerifFont, 0, 4);
  SetColor(14);
  OutTextXY(200, 100, "Ilmar Bodrun");
  Delay(1000);
  SetColor(12);
  if (SkipRequested()) return;

  OutTextXY(220, 140, "Prezentuje");
  Delay(1000);
  SetColor(11);
  if (SkipRequested()) return;

  OutTextXY(270, 180, "Gre");
  Delay(2000);
  SetColor(10);
  if (SkipRequested()) return;

  SetTextStyle(platform::kTriplexFont, 0, 6);
  OutTextXY(230, 220, "V y x");
  Delay(3000);
  if (SkipRequested()) return;

  // White from the edge inward, then black from the centre outward.
  for (int i = 1; i <= 100; ++i) DrawFrameOutline(i, 15);
  if (SkipRequested()) return;
  for (int i = 100; i >= 1; --i) DrawFrameOutline(i, 0);
  Delay(800);
  if (SkipRequested()) return;

  DrawGrid(250, 100);
  SetTextStyle(platform::kDefaultFont, 0, 2);
  SetColor(15);
  OutTextXY(255, 108, "1 9 9 6");
  Delay(600);
  SetColor(14);
  if (SkipRequested()) return;

  // The tool the game is written with: C++20.
  OutTextXY(255, 168, "C + +");
  Delay(600);
  if (SkipRequested()) return;

  OutTextXY(255, 198, "2 0");
  Delay(3000);
}
