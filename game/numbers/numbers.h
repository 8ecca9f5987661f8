#pragma once
// The two players' number boards and the draws after a found word.

void FillBoardNumbers(int player);
void ResetBoardMarks(int player);
void ShowBoard(int player, int waitMs);
void NumberDraws();    // for game.currentPlayer
bool CheckFullLine();  // for game.currentPlayer
void AnimateBall(int x, int y);
