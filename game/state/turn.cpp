/*
 * Changes the player on turn: SwitchPlayer goes through SetCurrentPlayer, which keeps number, name
 * and platform in step, and ComputerPlays reads the number.
 */
#include "turn.h"

#include "game_state.h"
#include "platform/journal.h"
#include "player_fields.h"

void SwitchPlayer() { SetCurrentPlayer(game.currentPlayer == 1 ? 2 : 1); }

void SetCurrentPlayer(int player) {
  game.currentPlayer = static_cast<int16_t>(player);
  game.currentName.Assign(PlayerName(game.currentPlayer));
  platform::SetPlayerOnTurn(player);
}

bool ComputerPlays() { return game.playersMode == PlayerVsComputer && game.currentPlayer == 2; }
