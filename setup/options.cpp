/*
 * Runs the options menu, whose case numbers must follow the order of its labels. The actions work
 * on setupState, so a new control device, a cleared score list or an edited note reaches the file
 * only when the save entry copies the state to gameSettings and writes it. The note screens clear
 * the whole screen and redraw the frame afterwards, while the summary works inside the page
 * window.
 */
#include "options.h"

#include <string_view>

#include "menus.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/screen_keys.h"
#include "settings.h"
#include "setup_screen.h"
#include "setup_state.h"

namespace {

constexpr std::string_view kOptionsEntries[] = {
    "Sterowanie gra",
    "Zerowanie listy wynikow",
    "Pokazanie notatki",
    "Utworzenie notatki",
    "Zapisanie ustawien setupu",
    "Pokazanie opcji",
    "Powrot",
};

constexpr std::string_view kControlEntries[] = {
    "Klawiatury",
    "Myszki",
    "Klawiatury i myszy",
    "Powrot",
};

// Indexed by the stored controlMode, so the order must match kControlEntries: Enter on "Myszki" in
// row 7 stores 1, which reads "myszy" here.
constexpr std::string_view kControlLabels[] = {"klawiatury", "myszy", "klawiatury i myszy"};

}  // namespace

void OptionsMenu() {
  WriteMenuList("Wybierz opcje:", kOptionsEntries);
  // Seven entries fill rows 6 to 12; another entry needs a higher last row and its own case.
  ChooseMenuRow(12, kYellow);
  switch (ChosenEntry()) {
    case 0:
      ChooseControlDevice();
      break;
    case 1:
      ConfirmScoreReset();
      break;
    case 2:
      ShowNote();
      break;
    case 3:
      EditNote();
      break;
    case 4:
      SaveSetupSettings();
      break;
    case 5:
      ShowOptions();
      break;
    default:
      break;  // "Powrot" or Esc
  }
  ClearMenuArea(10);
}

void ChooseControlDevice() {
  ChooseOptionValue("Za pomoca czego bedziesz gral ?:", kControlEntries, setupState.controlMode);
}

void ConfirmScoreReset() {
  ClearMenuArea(10);
  if (!AskYesNo("Czy napewno chcesz wyzerowac liste wynikow ?")) return;
  for (int i = 0; i < 5; ++i) {
    setupState.scoreValues[i] = 0;
    setupState.scoreNames[i].Assign("");
  }
}

void ShowNote() {
  ClrScr();
  TextColor(kWhite);
  WriteLn(setupState.noteText);
  platform::AnswerKeys(platform::kEveryKey);
  setupState.lastKey = ReadKey();
  DrawSetupScreen();
}

void EditNote() {
  ClrScr();
  TextColor(kWhite);
  WriteLn("Napisz text maximum 110 znakow i nacisnij ENTER:");
  ReadLn(setupState.noteText);
  DrawSetupScreen();
}

void SaveSetupSettings() {
  // Through the buffer of the load: bytes after each text keep what was read.
  CopySettingsOut(setupState, gameSettings);
  SaveSettings();
}

void ShowOptions() {
  const auto& s = setupState;
  ClearMenuArea(10);
  OpenPageWindow();
  TextColor(kBlue);
  ClrScr();
  TextColor(kLightGreen);
  Write("Sterowanie za pomoca ");
  WriteLabelLn(kControlLabels, s.controlMode);
  // WriteLabelLn has already ended the line, so this adds a blank one; for a value without a label
  // it ends the unfinished line instead.
  WriteLn();
  WriteLn("Notatka:");
  WriteLn(s.noteText);
  WriteLn();
  WriteLn("Pieciu najlepszych:");
  for (int i = 0; i < 5; ++i) {
    Write("     ");
    WriteField(s.scoreNames[i].View(), 10);
    Write(" - ");
    Write(static_cast<int>(s.scoreValues[i]));
    WriteLn(" zl.");
  }
  platform::AnswerKeys(platform::kEveryKey);
  setupState.lastKey = ReadKey();
  ClosePageWindow();
}
