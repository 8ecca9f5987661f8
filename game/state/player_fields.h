#pragma once
// A player's board, counters and name in GameState, and where the board lies on screen.
// Player 1 has the first fields and the upper board; any other number means player 2.
// The fields are the game's own unless another record is given (a test's snapshot).
#include <cstdint>

#include "game_state.h"

template <class State = GameState>
decltype(auto) BoardNumbers(int player, State& state = game) {
  return player == 1 ? state.boardNumbers1 : state.boardNumbers2;
}
template <class State = GameState>
decltype(auto) BoardMarks(int player, State& state = game) {
  return player == 1 ? state.boardMarks1 : state.boardMarks2;
}
template <class State = GameState>
decltype(auto) RedBalls(int player, State& state = game) {
  return player == 1 ? state.redBalls1 : state.redBalls2;
}
template <class State = GameState>
decltype(auto) Bonus(int player, State& state = game) {
  return player == 1 ? state.bonus1 : state.bonus2;
}
template <class State = GameState>
decltype(auto) Money(int player, State& state = game) {
  return player == 1 ? state.money1 : state.money2;
}
template <class State = GameState>
decltype(auto) PlayerName(int player, State& state = game) {
  return player == 1 ? state.playerName1 : state.playerName2;
}

inline constexpr int kBoardCells = 25;
inline constexpr int kBoardLeft = 470;

inline int BoardTop(int player) { return player == 1 ? 20 : 220; }

// Cells are 0..24 row by row; the corner is the top-left pixel of the cell.
inline int CellCornerX(int cell) { return kBoardLeft + 30 * (cell % 5); }
inline int CellCornerY(int player, int cell) { return BoardTop(player) + 30 * (cell / 5); }
