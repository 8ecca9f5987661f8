// A full row, column or diagonal: flashed, paid into the bonus, the bonus into money.
#include <algorithm>
#include <array>

#include "numbers/draw_message.h"
#include "numbers/draw_steps.h"
#include "numbers/numbers.h"
#include "platform/timing.h"
#include "player_fields.h"
#include "screen/mouse_cursor.h"
#include "screen/screen.h"

namespace {
// Both lists of a line hold the same five cells and differ only in drawing order. Just the last
// diagonal uses this: it is erased from the top right and marked again from the bottom left.
struct BoardLine {
  std::array<int, 5> eraseOrder;  // cells 0..24
  std::array<int, 5> markOrder;
};

// In the order they are looked for; only the first full one is paid.
constexpr std::array<BoardLine, 12> kLines = {{
    {{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
    {{5, 6, 7, 8, 9}, {5, 6, 7, 8, 9}},
    {{10, 11, 12, 13, 14}, {10, 11, 12, 13, 14}},
    {{15, 16, 17, 18, 19}, {15, 16, 17, 18, 19}},
    {{20, 21, 22, 23, 24}, {20, 21, 22, 23, 24}},
    {{0, 5, 10, 15, 20}, {0, 5, 10, 15, 20}},
    {{1, 6, 11, 16, 21}, {1, 6, 11, 16, 21}},
    {{2, 7, 12, 17, 22}, {2, 7, 12, 17, 22}},
    {{3, 8, 13, 18, 23}, {3, 8, 13, 18, 23}},
    {{4, 9, 14, 19, 24}, {4, 9, 14, 19, 24}},
    {{0, 6, 12, 18, 24}, {0, 6, 12, 18, 24}},
    {{4, 8, 12, 16, 20}, {20, 16, 12, 8, 4}},
}};

// Rows come first, then columns, then diagonals, so a number that completes both a row and a
// column returns the row. The pointer leads into the constant table and stays valid.
const BoardLine* FirstFullLine(const int16_t* marks) {
  for (const auto& line : kLines) {
    bool full = true;
    for (int cell : line.eraseOrder) full = full && marks[cell] == 1;
    if (full) return &line;
  }
  return nullptr;
}

// Counts `crossedCell` as marked because DrawNumber asks before it sets the mark.
bool Crossed(const int16_t* marks, int cell, int crossedCell) { return cell == crossedCell || marks[cell] == 1; }

// Twenty rounds of 200 ms, about 4 seconds, ending with the marks drawn.
void FlashLine(int player, const BoardLine& line) {
  for (int flash = 0; flash < 20; ++flash) {
    HideMouseCursor();
    for (int cell : line.eraseOrder) EraseLetterCell(CellCornerX(cell), CellCornerY(player, cell));
    ShowMouseCursor();
    Delay(100);
    HideMouseCursor();
    for (int cell : line.markOrder) DrawNumberMark(CellCornerX(cell), CellCornerY(player, cell));
    ShowMouseCursor();
    Delay(100);
  }
}
}  // namespace

// Starts from 5, the most a line can lack. On a freshly reset board, crossing cell 7 joins the
// marked 5, 6 and 8, so the second row lacks only cell 9 and the result is 1. A result of 0 means
// the crossing completes a line.
int CellsMissingForLine(const int16_t* marks, int crossedCell) {
  int fewest = 5;
  for (const auto& line : kLines) {
    int missing = 0;
    for (int cell : line.eraseOrder) missing += Crossed(marks, cell, crossedCell) ? 0 : 1;
    fewest = std::min(fewest, missing);
  }
  return fewest;
}

// The new number's mark must already be set. True makes NumberDraws stop drawing and go on to the
// new board.
bool CheckFullLine() {
  const int player = game.currentPlayer;
  const BoardLine* line = FirstFullLine(BoardMarks(player));
  if (!line) return false;

  WriteDrawMessage("Zapelniles caly rzad");
  FlashLine(player, *line);

  ReplaceDrawMessage("Otrzymujesz premie 1000 zl");
  Bonus(player) = static_cast<int16_t>(Bonus(player) + 1000);
  HideMouseCursor();
  ShowBonuses();
  ShowMouseCursor();
  Delay(2000);

  ReplaceDrawMessage("Premia zostaje doliczona do pieniedzy");
  // The raised bonus is shown before it moves: with a bonus of 500 and 1100 in money, the bonus
  // first reads 1500, then money becomes 2600 and the bonus 0.
  Money(player) = static_cast<int16_t>(Money(player) + Bonus(player));
  Bonus(player) = 0;
  HideMouseCursor();
  ShowMoney();
  ShowBonuses();
  ShowMouseCursor();
  Delay(2000);
  return true;
}
