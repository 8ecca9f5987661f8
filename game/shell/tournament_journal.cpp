#include "shell/tournament_journal.h"

#include <cstring>
#include <string>

#include "command_line.h"
#include "game_state.h"
#include "platform/graphics.h"
#include "platform/journal.h"
#include "platform/keyboard.h"
#include "platform/narration.h"
#include "platform/screen_keys.h"
#include "settings.h"

namespace {

constexpr const char* kProgram = "Vyx";

// The game's part of what a tournament starts from: everything the run has.
struct ProgramState {
  GameState game;
  GameSettings settings;
};

// The game's state is kept as it lies in memory: a build with another layout
// writes journals of its own.
std::string Build() { return std::string(ProgramVersion()) + "+" + std::to_string(sizeof(ProgramState)); }

bool SameRecord(const GameSettings& a, const GameSettings& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// SETUP.GRA as the interrupted run left it: as read (it never saved), or saved from
// the state the tournament started from (it left through the close button).
bool SettingsUnchangedSince(const ProgramState& state) {
  GameSettings saved = state.settings;
  CopySettingsOut(state.game, saved);
  return SameRecord(gameSettings, state.settings) || SameRecord(gameSettings, saved);
}

// On the graphics screen, as the result screen writes: a window shows nothing before it.
bool AnsweredYes() {
  ClearDevice();
  SetTextStyle(platform::kDefaultFont, 0, 2);
  SetColor(12);
  {
    const platform::QuestionDrawing question;
    OutTextXY(64, 230, "Wznowic przerwany turniej? (T/N)");
  }
  platform::AnswerKeys(platform::kYesNoKeys);
  for (;;) {
    const unsigned char key = ReadKey();
    if (key == 't' || key == 'T') return true;
    if (key == 'n' || key == 'N') return false;
  }
}

}  // namespace

void BeginTournamentJournal() {
  ProgramState state{game, gameSettings};
  platform::BeginJournal(kProgram, Build(), std::string_view(reinterpret_cast<const char*>(&state), sizeof state));
}

bool OfferToResume() {
  std::string bytes;
  if (platform::FindJournal(kProgram, Build(), bytes) != platform::FoundJournal::Found) return false;
  ProgramState state;
  if (bytes.size() != sizeof state) {
    platform::SetJournalAside("its game state has another size");
    return false;
  }
  std::memcpy(static_cast<void*>(&state), bytes.data(), sizeof state);
  if (!SettingsUnchangedSince(state)) {
    platform::SetJournalAside("SETUP.GRA has changed since");
    return false;
  }
  if (!AnsweredYes()) {
    platform::DiscardJournal();
    return false;
  }
  game = state.game;
  gameSettings = state.settings;
  platform::ResumeJournal();
  return true;
}
