#pragma once
// A player's board and counters in GameState, and where the board lies on screen.
// Player 1 has the first fields and the upper board; any other number means player 2.
#include <cstdint>

#include "game_state.h"

inline int16_t* BoardNumbers(int player) {
  return player == 1 ? game.boardNumbers1 : game.boardNumbers2;
}
inline int16_t* BoardMarks(int player) { return player == 1 ? game.boardMarks1 : game.boardMarks2; }
inline int16_t& RedBalls(int player) { return player == 1 ? game.redBalls1 : game.redBalls2; }
inline int16_t& Bonus(int player) { return player == 1 ? game.bonus1 : game.bonus2; }
inline int16_t& Money(int player) { return player == 1 ? game.money1 : game.money2; }

inline constexpr int kBoardCells = 25;
inline constexpr int kBoardLeft = 470;

inline int BoardTop(int player) { return player == 1 ? 20 : 220; }

// Cells are 0..24 row by row; the corner is the top-left pixel of the cell.
inline int CellCornerX(int cell) { return kBoardLeft + 30 * (cell % 5); }
inline int CellCornerY(int player, int cell) { return BoardTop(player) + 30 * (cell / 5); }
