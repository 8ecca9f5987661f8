// The draws after a found word: up to two, ended early by a red ball or a full line.
#include "numbers/draw_message.h"
#include "numbers/draw_steps.h"
#include "numbers/numbers.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/timing.h"
#include "player_fields.h"
#include "screen/descriptions.h"
#include "screen/mouse_cursor.h"
#include "screen/screen.h"
#include "turn.h"

namespace {
constexpr int kBallX = 430, kBallY = 120;

void DrawNumber(int cell) {
  const int player = game.currentPlayer;
  game.drawnNumber = BoardNumbers(player)[cell];
  DescribeDrawnNumber(cell, CellsMissingForLine(BoardMarks(player), cell));
  AnimateBall(kBallX, kBallY);
  BoardMarks(player)[cell] = 1;
  HideMouseCursor();
  ShowBoard(player, 0);
  ShowMouseCursor();
  Delay(2000);
}

// The red ball stays on screen until the next word clears it.
void DrawRedBall() {
  const int player = game.currentPlayer;
  game.drawnNumber = 0;
  AnimateBall(kBallX, kBallY);
  HideMouseCursor();
  SetColor(4);
  for (int r = 1; r <= 10; ++r) Circle(kBallX, kBallY, r);
  ShowMouseCursor();
  WriteDrawMessage("Niestety wylosowales czerwona kule.");
  RedBalls(player) = static_cast<int16_t>(RedBalls(player) - 1);
  HideMouseCursor();
  ShowRedBallCounts();
  ShowMouseCursor();
  Delay(2000);
  ReplaceDrawMessage("Tracisz wiec kolejke.");
  Delay(2000);
  SwitchPlayer();
}

void DealNewBoard() {
  // Only a word after the 20th (a "no" to the quit question) gets here past it.
  if (game.wordNumber > 20) return;
  const int player = game.currentPlayer;
  ReplaceDrawMessage("Otrzymyjesz nowe pole");
  Delay(1000);
  FillBoardNumbers(player);
  ResetBoardMarks(player);
  HideMouseCursor();
  DrawGrid(kBoardLeft, BoardTop(player));
  ShowBoard(player, 60);
  ShowMouseCursor();
  Delay(1000);
}
}  // namespace

void NumberDraws() {
  for (game.drawCounter = 1; game.drawCounter <= 2;) {
    WriteDrawMessage("Losuj liczbe nr. " + Str(game.drawCounter));
    if (!ComputerPlays()) WaitForDrawCommand();
    HideMouseCursor();
    ClearMessageBox(10, 260);
    ShowMouseCursor();
    const int outcome = PickDrawOutcome();
    if (outcome == kRedBall) {
      DrawRedBall();
      return;
    }
    DrawNumber(outcome);
    game.drawCounter = static_cast<int16_t>(game.drawCounter + 1);
    if (CheckFullLine()) {
      DealNewBoard();
      return;
    }
  }
}
