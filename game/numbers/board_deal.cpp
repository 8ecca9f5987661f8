// Dealing a number board and printing it.
#include "numbers/numbers.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/narration.h"
#include "platform/random.h"
#include "platform/timing.h"
#include "player_fields.h"
#include "screen/screen.h"

namespace {
constexpr int kPreMarkedCells[] = {4, 6, 7, 9, 17, 19, 20, 22};  // cells counted from 1

void WaitAfterCell(int waitMs) {
  if (waitMs > 0) Delay(waitMs);
}
}  // namespace

void FillBoardNumbers(int player) {
  int16_t* numbers = BoardNumbers(player);
  for (int cell = 0; cell < kBoardCells; ++cell) {
    bool taken;
    int16_t n;
    do {
      n = static_cast<int16_t>(Random(90) + 1);
      taken = false;
      for (int earlier = 0; earlier < cell; ++earlier) taken = taken || numbers[earlier] == n;
    } while (taken);
    numbers[cell] = n;
  }
}

void ResetBoardMarks(int player) {
  int16_t* marks = BoardMarks(player);
  for (int cell = 0; cell < kBoardCells; ++cell) marks[cell] = 0;
  for (int cell : kPreMarkedCells) marks[cell - 1] = 1;
}

// Printed over whatever the cells hold; the text style is the caller's (font 0, size 1).
// Fifty numbers read out at every word would drown the game; the draws are told.
void ShowBoard(int player, int waitMs) {
  const platform::UntoldDrawing untold;
  const int16_t* numbers = BoardNumbers(player);
  const int16_t* marks = BoardMarks(player);
  SetColor(15);
  for (int cell = 0; cell < kBoardCells; ++cell) {
    OutTextXY(CellCornerX(cell) + 10, CellCornerY(player, cell) + 10, Str(numbers[cell]));
    WaitAfterCell(waitMs);
  }
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (marks[cell] != 1) continue;
    DrawNumberMark(CellCornerX(cell), CellCornerY(player, cell));
    WaitAfterCell(waitMs);
  }
}
