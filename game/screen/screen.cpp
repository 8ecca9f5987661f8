// The whole game screen, drawn afresh at the start of every word, and the two text presets.
#include "screen/screen.h"

#include "game_state.h"
#include "platform/graphics.h"
#include "platform/narration.h"
#include "screen/descriptions.h"

using platform::kDefaultFont;

void DrawGameScreen() {
  ResetDescriptions();
  ClearDevice();
  platform::SetRecapTeller(TournamentRecap);
  // The screen's fixed labels are told in a tournament's first word only.
  const platform::UntoldDrawing toldOnce(game.wordNumber > 1);
  SetBkColor(0);
  DrawGrid(20, 20);
  DrawGrid(470, 20);
  DrawLogo(265, 100);
  DrawLetterPanel(10, 190);
  DrawEntryStrip(240, 20);
  DrawGrid(470, 220);
  DrawInfoPanel(20, 300);
  ClearMessageBox(10, 260);
  SetTextStyle(kDefaultFont, 0, 1);
  SetColor(15);
  OutTextXY(490, 180, "Gracz nr.1");
  OutTextXY(490, 380, "Gracz nr.2");
}

void SetMessageStyle() {
  SetTextStyle(kDefaultFont, 0, 1);
  SetColor(4);
}

void SetLetterStyle() {
  SetTextStyle(kDefaultFont, 0, 2);
  SetColor(15);
}
