#pragma once
// The steps of one number draw for game.currentPlayer.
#include <cstdint>

// Returns when the player gives the draw command: a space on the keyboard or a
// press on the "Losuj" button. Other keys are dropped, other clicks ignored.
void WaitForDrawCommand();

inline constexpr int kRedBall = -1;
// The outcome of a draw: an open cell (0..24) of the current player's board, or
// kRedBall. Every open cell and every red ball left is equally likely.
int PickDrawOutcome();

// The fewest cells a line of the board with `marks` still lacks once `crossedCell` is crossed.
int CellsMissingForLine(const int16_t* marks, int crossedCell);
