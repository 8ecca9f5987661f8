// The program entry and the way out: settings in at start, back out at exit.
#include "game_state.h"
#include "mouse.h"
#include "platform/console.h"
#include "platform/folder_lock.h"
#include "platform/graphics.h"
#include "platform/halt.h"
#include "platform/journal.h"
#include "platform/poll_device.h"
#include "platform/random.h"
#include "screen/spoken_words.h"
#include "settings.h"
#include "shell/shell.h"
#include "shell/tournament_journal.h"

namespace {
void ExplainMissingMouse() {
  ClrScr();
  WriteLn("Myszka nie jest zainstalowana.");
  WriteLn("Jesli jej nie posiadasz uruchom SETUP.EXE i ustaw obsluge");
  WriteLn("za pomoca klawiatury.");
}
}  // namespace

void VyxMain() {
  game = GameState{};  // one test process runs many programs
  platform::LockGameFolder("Vyx");
  platform::SetSpokenWords(VyxSpokenWords());
  Randomize();
  LoadSettings();
  CopySettingsIn(gameSettings, game);
  // Keyboard mode never touches the driver, so the game runs without one.
  if (UsesMouse(game.controlMode) && !MouseReset()) {
    ExplainMissingMouse();
    Halt(0);
  }
  // From here on the window's close button leaves as ESC in the main menu does;
  // not earlier, so the mouse message never writes the file.
  SetCloseHandler(LeaveGame);
  SetKeepHandler(KeepSettings);
  InitGraph(game.graphDriver, game.graphMode, "");
  SetBkColor(0);
  if (JoinTournament() || OfferToResume()) {
    ContinueTournament();
    // A joined tournament's result was saved with the first device's options: the
    // record gets its own back.
    if (TakeBackOwnOptions()) KeepSettings();
  } else {
    ShowIntro();
  }
  RunMainMenu();
}

void KeepSettings() {
  platform::SyncJournal();  // a tournament under way is kept with the record
  CopySettingsOut(game, gameSettings);
  SaveSettings();
}

void LeaveGame() {
  KeepSettings();
  CloseGraph();
  TextBackground(0);
  TextColor(7);
  Halt(0);
}
