#include "shell/tournament_journal.h"

#include <bit>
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

// A joining device's own options, its again once the tournament is over.
SavedState ownOptions;
bool joined = false;

// The game's part of what a tournament starts from: everything the run has, the
// settings as SETUP.GRA's bytes.
struct ProgramState {
  GameState game;
  SettingsBytes settings;
};

// The game's state is kept as it lies in memory: a build with another layout
// (another size, or the other byte order) writes journals of its own.
std::string Build() {
  return std::string(ProgramVersion()) + "+" + std::to_string(sizeof(ProgramState)) +
         (std::endian::native == std::endian::big ? "-be" : "");
}

// SETUP.GRA as the interrupted run left it: as read (it never saved), or saved from
// the state the tournament started from (it left through the close button).
bool SettingsUnchangedSince(const ProgramState& state) {
  GameSettings saved = DecodeSettings(state.settings);
  CopySettingsOut(state.game, saved);
  const SettingsBytes now = EncodeSettings(gameSettings);
  return now == state.settings || now == EncodeSettings(saved);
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
  ProgramState state{game, EncodeSettings(gameSettings)};
  platform::BeginJournal(kProgram, Build(), std::string_view(reinterpret_cast<const char*>(&state), sizeof state));
}

bool JoinTournament() {
  std::string bytes;
  if (!platform::FindPeerStart(kProgram, Build(), bytes)) return false;
  ProgramState state;
  if (bytes.size() != sizeof state) return false;
  std::memcpy(static_cast<void*>(&state), bytes.data(), sizeof state);
  ownOptions = game;
  joined = true;
  // The tournament is the first device's: its options and its state. The score list
  // and the note stay this device's own: its result goes into its own SETUP.GRA.
  for (int i = 0; i < 5; ++i) {
    state.game.scoreNames[i] = game.scoreNames[i];
    state.game.scoreValues[i] = game.scoreValues[i];
  }
  state.game.noteText = game.noteText;
  game = state.game;
  const ProgramState own{game, EncodeSettings(gameSettings)};
  platform::JoinJournal(kProgram, Build(), std::string_view(reinterpret_cast<const char*>(&own), sizeof own));
  return true;
}

bool TakeBackOwnOptions() {
  if (!joined) return false;
  joined = false;
  game.controlMode = ownOptions.controlMode;
  game.playersMode = ownOptions.playersMode;
  game.wordLevel = ownOptions.wordLevel;
  game.computerIq = ownOptions.computerIq;
  return true;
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
  // Back in its room, the tournament goes on with the other device, unasked.
  if (!platform::RejoiningPeer() && !AnsweredYes()) {
    platform::DiscardJournal();
    return false;
  }
  game = state.game;
  gameSettings = DecodeSettings(state.settings);
  // A joining device's SETUP.GRA holds its own options; the tournament's are the first device's.
  if (platform::RejoiningPeer() && platform::LocalPlayer() == 2) {
    CopySettingsIn(gameSettings, ownOptions);
    joined = true;
  }
  platform::ResumeJournal();
  return true;
}
