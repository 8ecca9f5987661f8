#include "numbers/draw_steps.h"
#include "platform/random.h"
#include "player_fields.h"

// Each attempt picks among the 25 cells and the red balls left; a crossed cell
// only means another attempt.
int PickDrawOutcome() {
  const int player = game.currentPlayer;
  const int16_t* marks = BoardMarks(player);
  for (;;) {
    const int k = Random(RedBalls(player) + kBoardCells) + 1;
    if (k > kBoardCells) return kRedBall;
    if (marks[k - 1] == 0) return k - 1;
  }
}
