// The players' names and the choice of who begins, in text mode.
#include "game_state.h"
#include "platform/console.h"
#include "platform/journal.h"
#include "platform/random.h"
#include "platform/timing.h"
#include "player_fields.h"
#include "shell/tournament_steps.h"
#include "turn.h"

namespace {
// An empty line is asked again at the same place, without the prompt.
void ReadName(String255& name) {
  do {
    GotoXY(30, 11);
    ReadLn(name);
  } while (name.Empty());
}
}  // namespace

void EnterPlayerNames() {
  TextBackground(1);
  TextColor(14);
  ClrScr();
  if (game.playersMode == PlayerVsComputer) {
    GotoXY(22, 10);
    WriteLn("Podaj imie gracza (max 10 zn.):");
    ReadName(game.playerName1);
    game.playerName2.Assign("Komputer");
    return;
  }
  // With two devices each player types his own name.
  GotoXY(22, 10);
  WriteLn("Podaj imie gracza nr.1 (max 10 zn.):");
  platform::SetPlayerOnTurn(1);
  ReadName(game.playerName1);
  ClrScr();
  GotoXY(25, 10);
  WriteLn("Teraz imie drugiego gracza:");
  platform::SetPlayerOnTurn(2);
  ReadName(game.playerName2);
}

void ChooseFirstPlayer() {
  ClrScr();
  TextColor(15);
  SetCurrentPlayer(Random(2) + 1);
  GotoXY(30, 10);
  Write("Gre rozpocznie ");
  WriteLn(game.currentName);
  Delay(2000);
}
