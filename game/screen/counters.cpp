// The counter fields of the info panel: one black block per value, printed anew.
#include <string>

#include "game_state.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/narration.h"
#include "screen/descriptions.h"
#include "screen/screen.h"

namespace {

constexpr int kPlayer1Line = 340, kPlayer2Line = 377;

// Told as a change of the value, with whose it is.
void ShowCounterPair(int column, int16_t player1, int16_t player2, const char* unit) {
  const platform::UntoldDrawing untold;
  ClearCounterField(column, kPlayer1Line);
  OutTextXY(column, kPlayer1Line, Str(player1) + unit);
  ClearCounterField(column, kPlayer2Line);
  OutTextXY(column, kPlayer2Line, Str(player2) + unit);
}

}  // namespace

void ClearCounterField(int x, int y) {
  for (int k = 0; k <= 10; ++k) {
    SetColor(0);
    Rectangle(x + k, y + k, x + 80 - k, y + 12 - k);
  }
  SetTextStyle(platform::kDefaultFont, 0, 1);
  SetColor(15);
}

void ShowBonuses() {
  ShowCounterPair(130, game.bonus1, game.bonus2, " zl");
  DescribeCounter(Counter::Bonus, game.bonus1, game.bonus2);
}
void ShowMoney() {
  ShowCounterPair(230, game.money1, game.money2, " zl");
  DescribeCounter(Counter::Money, game.money1, game.money2);
}
void ShowRedBallCounts() {
  ShowCounterPair(330, game.redBalls1, game.redBalls2, " szt.");
  DescribeCounter(Counter::RedBalls, game.redBalls1, game.redBalls2);
}
