#pragma once
// The stages of a tournament, in the order PlayTournament runs them.

// Text mode: the names, then who begins (sets currentPlayer and currentName).
void EnterPlayerNames();
void ChooseFirstPlayer();

// After the last word: the winner, the score list and the result screen; true when
// the winner entered the list.
bool ShowTournamentResult();
