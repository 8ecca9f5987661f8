#pragma once
// Whose turn it is.

// Player 1 becomes 2, anything else 1; currentName follows.
void SwitchPlayer();
// The program guesses and draws for player 2 in PlayerVsComputer; any other mode plays as PlayerVsPlayer.
bool ComputerPlays();
