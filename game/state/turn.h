#pragma once
// Whose turn it is.

// Player 1 becomes 2, anything else 1; currentName follows.
void SwitchPlayer();
// `player` (1 or 2) is on turn, currentName follows; a second device playing the
// tournament is told too.
void SetCurrentPlayer(int player);
// The program guesses and draws for player 2 in PlayerVsComputer; any other mode plays as PlayerVsPlayer.
bool ComputerPlays();
