// The end of a tournament: the richer player may enter the five-place score list.
#include <cstdint>

#include "game_state.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "platform/screen_keys.h"
#include "player_fields.h"
#include "screen/descriptions.h"
#include "screen/key_or_click.h"
#include "screen/mouse_cursor.h"
#include "shell/tournament_result.h"
#include "shell/tournament_steps.h"
#include "turn.h"

namespace {
void SetEntrant(int player) {
  SetCurrentPlayer(player);  // the entrant answers the result
  game.finalScore = Money(player);
}

// Places counted from 1; names are copied whole.
void CopyScoreEntry(int from, int to) {
  game.scoreNames[to - 1] = game.scoreNames[from - 1];
  game.scoreValues[to - 1] = game.scoreValues[from - 1];
}
}  // namespace

// ShowTournamentResult has already set player 2 provisionally; the draw replaces both the current
// player and finalScore. The entrant must be set before the text, which prints currentName.
void ResolveTie() {
  HideMouseCursor();
  ClearDevice();
  SetColor(15);
  SetTextStyle(platform::kDefaultFont, 0, 1);
  SetEntrant(Random(2) + 1);
  OutTextXY(70, 30, "Obaj gracze maja taka sama ilosc pieneidzy.");
  OutTextXY(70, 45, "Do wpisu zakwalifikowac moze sie tylko jeden gracz.");
  OutTextXY(70, 60, "Komputer bedzie wiec losowal.");
  OutTextXY(70, 90, "Do wpisu przechodzi " + game.currentName.Text());
  OutTextXY(90, 105, "Nacisnij cos");
  ShowMouseCursor();
  WaitForKeyOrClick();
}

// Copies from the bottom up so that no entry is overwritten before it has moved. For place 3,
// entry 4 goes to 5 and entry 3 to 4; place 3 keeps its old contents until the caller writes the
// new score.
void InsertScore(int place) {
  CopyScoreEntry(4, 5);
  if (place < 4) CopyScoreEntry(3, 4);
  if (place < 3) CopyScoreEntry(2, 3);
  if (place < 2) CopyScoreEntry(1, 2);
}

// With scores 500, 400, 300, 200, 100 and finalScore 300, place goes from 6 to 5 to 4 and stops at
// the equal 300; the new score becomes fourth.
bool EnterScoreList() {
  // Moves up past every entry the score beats; 6 is below the list.
  int place = 6;
  while (place > 1 && static_cast<int32_t>(game.scoreValues[place - 2]) < game.finalScore) --place;
  if (place == 6) return false;
  // Place 5 needs no shift: its entry is simply overwritten.
  if (place < 5) InsertScore(place);
  // The cast loses nothing after SetEntrant, which fills finalScore from int16_t money.
  game.scoreValues[place - 1] = static_cast<int16_t>(game.finalScore);
  game.scoreNames[place - 1] = game.currentName;
  return true;
}

bool ShowTournamentResult() {
  DescribeTournamentEnd();
  SetEntrant(game.money1 > game.money2 ? 1 : 2);
  if (game.money1 == game.money2) ResolveTie();
  HideMouseCursor();
  ClearDevice();
  SetTextStyle(platform::kDefaultFont, 0, 2);
  SetColor(12);
  const bool entered = EnterScoreList();
  OutTextXY(10, 230, entered ? "  ZOSTALES WPISANY NA LISTE WYNIKOW" : "NIE ZOSTALES WPISANY NA LISTE WYNIKOW");
  ShowMouseCursor();
  platform::AnswerKeys(platform::kEveryKey);
  ReadKey();  // in every control mode
  return entered;
}
