#pragma once
// The fixed game screen and the drawing primitives every game screen uses.
// None of them touches the mouse cursor; callers hide it around drawing.

void DrawGameScreen();
void DrawGrid(int x, int y);
void DrawLogo(int x, int y);
void DrawLetterPanel(int x, int y);
void DrawEntryStrip(int x, int y);
void ClearMessageBox(int x, int y);
void DrawInfoPanel(int x, int y);
void ClearCounterField(int x, int y);
void ShowRedBallCounts();
void ShowBonuses();
void ShowMoney();
void EraseLetterCell(int x, int y);
void DrawExactMark(int x, int y);
void DrawMisplacedMark(int x, int y);
void DrawNumberMark(int x, int y);
void SetMessageStyle();  // font 0, size 1, red
void SetLetterStyle();   // font 0, size 2, white
