// The in-game settings menu on the text screen: word level, players, computer strength.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "game_state.h"
#include "mouse.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/screen_keys.h"
#include "screen/mouse_cursor.h"
#include "shell/shell.h"

namespace {
constexpr int kTextColumn = 25;
// Every click target spans these mouse columns, whatever the line's length.
constexpr int kFirstClickColumn = 25, kLastClickColumn = 43;
constexpr unsigned char kCheckMark = 251;

// A screen of lines below a title; entry i answers the letter a + i, the last
// one ("ESC - Powrot") answers ESC.
struct MenuText {
  int titleRow;
  std::string_view title;
  std::span<const std::string_view> entries;
  int FirstEntryRow() const { return titleRow + 2; }
  int EscEntry() const { return static_cast<int>(entries.size()) - 1; }
};

struct OptionMenu {
  MenuText text;
  int markerColumn;
  int16_t GameState::*option;
};

constexpr std::array<std::string_view, 4> kTopEntries = {"A - Poziom trudnosci", "B - Liczba graczy",
                                                         "C - IQ komputera", "ESC - Powrot"};
constexpr std::array<std::string_view, 5> kWordLevelEntries = {"A - Latwe", "B - Trudne", "C - Latwe+trudne",
                                                               "D - Nieokreslone", "ESC - Powrot"};
constexpr std::array<std::string_view, 3> kPlayersEntries = {"A - Gracz kontra Gracz", "B - Gracz kontra Komputer",
                                                             "ESC - Powrot"};
constexpr std::array<std::string_view, 5> kComputerEntries = {"A - Kiepski", "B - Dobry", "C - Bardzo dobry",
                                                              "D - SUPER !", "ESC - Powrot"};

constexpr MenuText kTopMenu{7, "Co chcesz ustawic ?:", kTopEntries};
// In the order of the top menu's letters.
const OptionMenu kOptionMenus[] = {
    {{8, "Jakie maja byc hasla ?:", kWordLevelEntries}, 46, &GameState::wordLevel},
    {{8, "Kto z kim ma grac ?:", kPlayersEntries}, 52, &GameState::playersMode},
    {{8, "Jaki ma byc komputer w grze ?:", kComputerEntries}, 46, &GameState::computerIq},
};

void WriteLines(const MenuText& menu) {
  GotoXY(kTextColumn, menu.titleRow);
  WriteLn(menu.title);
  for (size_t i = 0; i < menu.entries.size(); ++i) {
    GotoXY(kTextColumn, menu.FirstEntryRow() + static_cast<int>(i));
    WriteLn(menu.entries[i]);
  }
}

void DrawTopMenu() {
  HideMouseCursor();
  CloseGraph();  // does nothing when already in text mode
  TextBackground(1);
  TextColor(1);
  ClrScr();
  TextColor(15);
  WriteLines(kTopMenu);
  GotoXY(70, 20);
  ShowMouseCursor();
}

void DrawOptionMenu(const OptionMenu& menu) {
  HideMouseCursor();
  TextColor(1);
  ClrScr();
  TextColor(15);
  WriteLines(menu.text);
  // A stored value outside the list (a hand-edited file) gets no mark rather
  // than one on some other line.
  const int value = game.*menu.option;
  if (value >= 0 && value < menu.text.EscEntry()) {
    GotoXY(menu.markerColumn, menu.text.FirstEntryRow() + value);
    Write(static_cast<char>(kCheckMark));
    WriteLn();
  }
  GotoXY(70, 20);
  ShowMouseCursor();
}

// -1 when the key is not one of the screen's.
int EntryForKey(const MenuText& menu, unsigned char key) {
  if (key == 27) return menu.EscEntry();
  for (int i = 0; i < menu.EscEntry(); ++i)
    if (key == 'a' + i || key == 'A' + i) return i;
  return -1;
}

// Mouse rows count from 0, so the line written at row r is mouse row r - 1.
int EntryAt(const MenuText& menu, int column, int row) {
  if (column < kFirstClickColumn || column > kLastClickColumn) return -1;
  const int entry = row - (menu.FirstEntryRow() - 1);
  return entry >= 0 && entry <= menu.EscEntry() ? entry : -1;
}

int ChooseEntry(const MenuText& menu) {
  const bool keyboard = UsesKeyboard(game.controlMode);
  const bool mouse = UsesMouse(game.controlMode);
  platform::AnswerKeys(keyboard ? platform::kMenuLetterKeys | platform::kEscapeKey : platform::kNoKeys);
  for (;;) {
    if (keyboard && KeyPressed()) {
      game.lastKey = ReadKey();
      const int entry = EntryForKey(menu, game.lastKey);
      if (entry >= 0) return entry;
    }
    if (mouse) {
      MouseTextPosition(game.mouseX, game.mouseY);
      if (MouseButtonDown(1)) {
        WaitMouseRelease();
        const int entry = EntryAt(menu, game.mouseX, game.mouseY);
        if (entry >= 0) return entry;
      }
    }
  }
}

void RunOptionMenu(const OptionMenu& menu) {
  DrawOptionMenu(menu);
  const int entry = ChooseEntry(menu.text);
  if (entry != menu.text.EscEntry()) game.*menu.option = static_cast<int16_t>(entry);
}
}  // namespace

void SettingsMenu() {
  for (;;) {
    DrawTopMenu();
    const int entry = ChooseEntry(kTopMenu);
    if (entry == kTopMenu.EscEntry()) break;
    RunOptionMenu(kOptionMenus[entry]);
  }
  ClrScr();
  InitGraph(game.graphDriver, game.graphMode, "");
}
