// The main menu: its picture, and the loop answering its keys and clicks.
#include "game_state.h"
#include "mouse.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/screen_keys.h"
#include "platform/timing.h"
#include "screen/mouse_cursor.h"
#include "shell/shell.h"

namespace {
enum class Entry { None, Start, Settings, ScoreList, Exit };

Entry EntryForKey(unsigned char key) {
  switch (key) {
    case 'a':
    case 'A':
      return Entry::Start;
    case 'b':
    case 'B':
      return Entry::Settings;
    case 'c':
    case 'C':
      return Entry::ScoreList;
    case 27:
      return Entry::Exit;
    default:
      return Entry::None;
  }
}

// Every bound is strict: a click exactly on the line between two entries hits neither.
Entry EntryAt(int x, int y) {
  if (!(200 < x && x < 400)) return Entry::None;
  if (220 < y && y < 250) return Entry::Start;
  if (250 < y && y < 280) return Entry::Settings;
  if (280 < y && y < 310) return Entry::ScoreList;
  if (310 < y && y < 340) return Entry::Exit;
  return Entry::None;
}

void Run(Entry entry, bool byKey) {
  switch (entry) {
    case Entry::Start:
      PlayTournament();
      ClearDevice();
      ShowMainMenu();
      return;
    case Entry::Settings:
      SettingsMenu();
      ShowMainMenu();
      return;
    case Entry::ScoreList:
      if (byKey) Delay(100);  // the click path has no such wait
      ShowScoreList();
      ShowMainMenu();
      return;
    case Entry::Exit:
      LeaveGame();
    case Entry::None:
      return;
  }
}
}  // namespace

void ShowMainMenu() {
  SetTextStyle(platform::kTriplexFont, 0, 8);
  SetColor(14);
  SetBkColor(0);
  HideMouseCursor();
  ClearDevice();
  OutTextXY(200, 10, "V y x");
  SetTextStyle(platform::kTriplexFont, 0, 4);
  SetColor(2);
  OutTextXY(160, 110, "Autor: Ilmar Bodrun");
  SetTextStyle(platform::kSansSerifFont, 0, 4);
  SetColor(4);
  OutTextXY(200, 220, "A - Start");
  OutTextXY(200, 250, "B - Ustawienia");
  OutTextXY(200, 280, "C - Lista wynikow");
  OutTextXY(200, 310, "ESC - Wyjscie");
  ShowMouseCursor();
}

void RunMainMenu() {
  const bool keyboard = UsesKeyboard(game.controlMode);
  const bool mouse = UsesMouse(game.controlMode);
  ClearDevice();
  ShowMainMenu();
  for (;;) {
    platform::AnswerKeys(keyboard ? platform::kMenuLetterKeys | platform::kEscapeKey : platform::kNoKeys);
    if (mouse) {
      MouseShow();
      MousePosition(game.mouseX, game.mouseY);
    }
    if (keyboard && KeyPressed()) {
      game.lastKey = ReadKey();
      const Entry entry = EntryForKey(game.lastKey);
      if (entry != Entry::None) {
        Run(entry, true);
        continue;
      }
    }
    if (mouse && MouseButtonDown(1)) {
      WaitMouseRelease();
      // The position read at the start of this poll, not where the button was let go.
      Run(EntryAt(game.mouseX, game.mouseY), false);
    }
  }
}
