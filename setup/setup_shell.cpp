#include "setup_shell.h"

#include "instructions.h"
#include "menus.h"
#include "mouse.h"
#include "options.h"
#include "platform/console.h"
#include "platform/folder_lock.h"
#include "platform/halt.h"
#include "platform/keyboard.h"
#include "platform/narration.h"
#include "platform/poll_device.h"
#include "platform/screen_keys.h"
#include "play_settings.h"
#include "settings.h"
#include "setup_screen.h"
#include "setup_state.h"
#include "spoken_words.h"

namespace {

using MenuProcedure = void (*)();

MenuProcedure MenuForKey(unsigned char key) {
  switch (key) {
    case 'o':
    case 'O':
      return OptionsMenu;
    case 'u':
    case 'U':
      return PlaySettingsMenu;
    case 'i':
    case 'I':
      return InstructionsMenu;
    case 'w':
    case 'W':
      return ConfirmExit;
    default:
      return nullptr;
  }
}

// Bar columns that open a menu, as mouseColumn: the driver reports the cell's
// corner, so mouseColumn c is screen column c + 1 and a click on the hot letter
// itself opens nothing.
struct BarClick {
  int16_t firstColumn, lastColumn;
  MenuProcedure menu;
};
constexpr BarClick kBarClicks[] = {
    {7, 9, OptionsMenu},
    {27, 34, PlaySettingsMenu},
    {47, 54, InstructionsMenu},
    {67, 71, ConfirmExit},
};

MenuProcedure MenuForClick(int16_t column, int16_t row) {
  if (row != 1) return nullptr;
  for (const auto& click : kBarClicks)
    if (column >= click.firstColumn && column <= click.lastColumn) return click.menu;
  return nullptr;
}

// One pass of the top-level poll: the menu a waiting key or a held button opens.
MenuProcedure PollMenuBar() {
  platform::AnswerKeys(platform::kLetterKeys);
  if (KeyPressed()) {
    setupState.lastKey = ReadKey();
    if (const auto menu = MenuForKey(setupState.lastKey)) return menu;
  }
  if (MouseButtonDown(1)) {
    MouseTextPosition(setupState.mouseColumn, setupState.mouseRow);
    return MenuForClick(setupState.mouseColumn, setupState.mouseRow);
  }
  return nullptr;
}

}  // namespace

void RunSetup() {
  setupState = SetupState{};
  platform::LockGameFolder("SETUP");
  platform::SetSpokenWords(SetupSpokenWords());
  // The window's close button leaves as a confirmed exit does: SETUP.GRA is
  // written only by the save entry, so nothing unsaved is written behind the player.
  SetCloseHandler([] { Halt(0); });
  SetupMainLoop();
  TextBackground(kBlack);
  TextColor(kLightGrey);
  ClrScr();
  WriteLn("Uruchom Vyx.EXE aby rozpoczac gre.");
  Halt(0);
}

void LoadSetupSettings() {
  LoadSettings();
  CopySettingsIn(gameSettings, setupState);
}

void SetupMainLoop() {
  setupState.exitRequested = 0;
  LoadSetupSettings();
  DrawSetupScreen();
  for (;;) {
    // After every menu: the reset also moves the pointer off the bar, so a button
    // still held does not open the menu again.
    if (MouseReset()) MouseShow();
    MenuProcedure menu = nullptr;
    while (!menu) {
      if (setupState.exitRequested == 1) return;
      GotoXY(kCursorRestX, kCursorRestY);
      menu = PollMenuBar();
    }
    menu();
    platform::TellScreenAgain();  // back at the menu bar
  }
}

void ConfirmExit() {
  if (AskYesNo("Czy napewno chcesz wyjsc ?")) setupState.exitRequested = 1;
  ClearMenuArea(4);
}
