/*
 * Passes the turn, keeping player number and name in step, and tells whether the program plays it.
 */
#include "turn.h"

#include "game_state.h"
#include "player_fields.h"

void SwitchPlayer() {
  game.currentPlayer = game.currentPlayer == 1 ? 2 : 1;
  game.currentName.Assign(PlayerName(game.currentPlayer));
}

bool ComputerPlays() { return game.playersMode == PlayerVsComputer && game.currentPlayer == 2; }
