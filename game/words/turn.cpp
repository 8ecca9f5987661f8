/*
 * Flips the turn between players 1 and 2, keeping the displayed name in step with the number.
 */
#include "words/turn.h"

#include "game_state.h"

void SwitchPlayer() {
  if (game.currentPlayer == 1) {
    game.currentPlayer = 2;
    game.currentName.Assign(game.playerName2);
  } else {
    game.currentPlayer = 1;
    game.currentName.Assign(game.playerName1);
  }
}

bool ComputerPlays() { return game.playersMode == PlayerVsComputer && game.currentPlayer == 2; }
