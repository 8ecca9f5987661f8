// A tournament: names, who begins, 20 words, the result.
#include "game_state.h"
#include "numbers/numbers.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/journal.h"
#include "platform/narration.h"
#include "screen/mouse_cursor.h"
#include "screen/screen.h"
#include "shell/shell.h"
#include "shell/tournament_journal.h"
#include "shell/tournament_steps.h"
#include "words/words.h"

namespace {
constexpr int kLastWord = 20;

// PlayTournament calls this before the first banner, which prints wordNumber.
void StartCounters() {
  game.money1 = game.money2 = 0;
  game.redBalls1 = game.redBalls2 = 3;
  game.bonus1 = game.bonus2 = 0;
  game.wordNumber = 1;
}

// Runs once per tournament, before the first word, not between words.
void DealBoards() {
  FillBoardNumbers(1);
  FillBoardNumbers(2);
  ResetBoardMarks(1);
  ResetBoardMarks(2);
}

// PlayWord leaves rowY moved down and may leave lastChance or computerSolves at 1, so each word
// resets them; a leftover computerSolves would let the computer copy the next secret word at once.
void SetUpWord() {
  game.rowY = 28;
  game.lastChance = 0;
  game.computerSolves = 0;
  HideMouseCursor();
  DrawWordScreen();
  PickWord();
  const int wait = game.wordNumber == 1 ? 60 : 0;
  ShowBoard(1, wait);
  ShowBoard(2, wait);
  ShowMouseCursor();
}
}  // namespace

void DrawWordScreen() {
  DrawGameScreen();  // leaves font 0, size 1, white
  // The names head the table's rows, told with its headings; the banner said the number.
  const platform::UntoldDrawing namesToldOnce(game.wordNumber > 1);
  OutTextXY(30, 340, game.playerName1);
  OutTextXY(30, 377, game.playerName2);
  const platform::UntoldDrawing numberTold;
  OutTextXY(125, 425, Str(game.wordNumber));
}

void PlayTournament() {
  // With a second device each player plays on his own: player against player.
  const auto playersMode = game.playersMode;
  if (platform::PeerPresent()) game.playersMode = PlayerVsPlayer;
  BeginTournamentJournal();
  ContinueTournament();
  game.playersMode = playersMode;
}

void ContinueTournament() {
  CloseGraph();
  EnterPlayerNames();
  ChooseFirstPlayer();
  InitGraph(game.graphDriver, game.graphMode, "");
  StartCounters();
  ShowWordBanner();
  DealBoards();
  for (;;) {
    platform::SyncJournal();
    SetUpWord();
    if (PlayWord() == WordOutcome::QuitRequested) {
      // "No" abandons the word and goes on without the end test, even past word 20.
      if (ConfirmQuit()) return platform::EndJournal();
    } else if (game.wordNumber >= kLastWord) {
      // A new entry is saved before the journal goes: nothing that ends the run later loses it.
      if (ShowTournamentResult()) KeepSettings();
      return platform::EndJournal();
    }
    game.wordNumber = static_cast<int16_t>(game.wordNumber + 1);
    ShowWordBanner();
  }
}
