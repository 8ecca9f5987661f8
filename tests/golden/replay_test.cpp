// A whole two-player tournament replayed from its key trace with a fixed seed:
// every replay meets the same screens and leaves the same SETUP.GRA, which is
// also the stored one. VYX_REWRITE_GOLDEN=1 records the trace again first.
#include <gtest/gtest.h>

#include <vector>

#include "game_state.h"
#include "golden_files.h"
#include "headless_run.h"
#include "key_trace.h"
#include "platform/console.h"
#include "platform/raster.h"
#include "replay_device.h"
#include "shell/shell.h"
#include "test_folder.h"
#include "tournament_player.h"

namespace {

constexpr uint64_t kSeed = 1;
const char* const kTraceFile = "replay/tournament.keys";

struct Outcome {
  int exitCode = -1;
  int lastWord = 0;
  std::string file;  // SETUP.GRA afterwards
  std::vector<size_t> screens;
  size_t finalScreen = 0;
};

// Vyx in a folder with the game files and the default SETUP.GRA of the game folder.
Outcome RunVyx(ReplayDevice& device) {
  TestFolder folder(kGameFilesAndSettings);
  Outcome outcome;
  try {
    outcome.exitCode = RunHeadless(device, VyxMain, kSeed).exitCode;
  } catch (const platform::ScriptExhausted& stuck) {
    ADD_FAILURE() << "the trace no longer leads through the game: " << stuck.what()
                  << " (after an intended change VYX_REWRITE_GOLDEN=1 records it again)";
  }
  outcome.lastWord = game.wordNumber;
  outcome.file = folder.ReadFile(kSettingsFileName);
  outcome.screens = device.ScreensSeen();
  outcome.finalScreen = ScreenFingerprint(device.InGraphics());
  return outcome;
}

Outcome Replay(const KeyTrace& trace) {
  ReplayDevice device(trace);
  return RunVyx(device);
}

// Wrong guesses before the right one: 5 hands the word to the opponent's last
// chance, 6 leaves it unfound; every other word is found at once.
int WrongGuesses(int wordNumber) {
  switch (wordNumber) {
    case 4: return 2;
    case 9: return 5;
    case 14: return 6;
    default: return 0;
  }
}

KeyTrace Record() {
  PlayerPlan plan;
  plan.wrongGuesses = WrongGuesses;
  plan.fromMainMenu = true;
  TournamentPlayer player(plan);
  ReplayDevice device([&] { return player.KeysNow(); });
  const Outcome recorded = RunVyx(device);
  EXPECT_EQ(recorded.exitCode, 0);
  EXPECT_EQ(recorded.lastWord, 20);
  const std::string header = "# Vyx with seed " + std::to_string(kSeed) +
                             " and the default SETUP.GRA: a whole two-player tournament.\n"
                             "# Each line: the virtual time in ms, then the keys typed at it (\\r Enter, \\e Esc).\n";
  WriteBytes(GoldenPath(kTraceFile), header + TraceText(device.Recorded()));
  return device.Recorded();
}

TEST(Replay, ATournamentReplaysToTheSameScreensAndTheStoredFile) {
  KeyTrace trace;
  if (RewritingGolden()) {
    trace = Record();
  } else {
    std::string why;
    ASSERT_TRUE(ParseTrace(ReadBytes(GoldenPath(kTraceFile)), trace, why))
        << why << " (VYX_REWRITE_GOLDEN=1 records the trace)";
  }
  ASSERT_FALSE(trace.empty()) << "no trace in " << GoldenPath(kTraceFile);

  const Outcome first = Replay(trace), second = Replay(trace);
  ASSERT_EQ(first.exitCode, 0);
  EXPECT_EQ(first.lastWord, 20);
  EXPECT_EQ(first.screens.size(), trace.size());
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(second.screens, first.screens);
  EXPECT_EQ(second.finalScreen, first.finalScreen);
  EXPECT_EQ(second.file, first.file);
  EXPECT_TRUE(MatchesGoldenBytes("replay/SETUP.GRA", first.file));
}

}  // namespace
