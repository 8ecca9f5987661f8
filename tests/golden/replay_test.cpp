// A whole two-player tournament replayed from its key trace with a fixed seed:
// every replay meets the same screens and leaves the same SETUP.GRA, and both
// are the stored ones (a checksum of each screen the keys meet, and the file).
// VYX_REWRITE_GOLDEN=1 records the trace again first.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <sstream>
#include <string>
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
const char* const kScreensFile = "replay/screens.txt";

struct Outcome {
  int exitCode = -1;
  int lastWord = 0;
  std::string file;  // SETUP.GRA afterwards
  std::vector<uint64_t> screens;
  uint64_t finalScreen = 0;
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
  outcome.finalScreen = ScreenChecksum(device.InGraphics());
  return outcome;
}

Outcome Replay(const KeyTrace& trace) {
  ReplayDevice device(trace);
  return RunVyx(device);
}

KeyTrace Record() {
  PlayerPlan plan;
  plan.wrongGuesses = MixedWrongGuesses;
  plan.fromMainMenu = true;
  TournamentPlayer player(plan);
  ReplayDevice device([&] { return player.KeysNow(); });
  const Outcome recorded = RunVyx(device);
  EXPECT_EQ(recorded.exitCode, 0);
  EXPECT_EQ(recorded.lastWord, 20);
  const std::string header =
      "# Vyx with seed " + std::to_string(kSeed) +
      " and the default SETUP.GRA: a whole two-player tournament.\n"
      "# Each line: the virtual time in ms, then the keys typed at it (\\r Enter, \\e Esc).\n";
  WriteBytes(GoldenPath(kTraceFile), header + TraceText(device.Recorded()));
  return device.Recorded();
}

// One line per moment of the trace: its time and the checksum of the screen its
// keys meet; then the screen the run ends on.
std::string ScreensText(const KeyTrace& trace, const Outcome& outcome) {
  std::string text = "# The screen each line of tournament.keys meets: its time, the screen's checksum.\n";
  char line[64];
  for (size_t i = 0; i < outcome.screens.size() && i < trace.size(); ++i) {
    std::snprintf(line, sizeof line, "%lld %016" PRIx64 "\n", static_cast<long long>(trace[i].atMs),
                  outcome.screens[i]);
    text += line;
  }
  std::snprintf(line, sizeof line, "end %016" PRIx64 "\n", outcome.finalScreen);
  return text + line;
}

// The first line of `actual` that differs from the stored screens, for the message.
std::string FirstDifferentScreen(const std::string& actual) {
  std::istringstream now(actual), stored(ReadBytes(GoldenPath(kScreensFile)));
  std::string a, b;
  for (int number = 1;; ++number) {
    const bool moreNow = static_cast<bool>(std::getline(now, a)),
               moreStored = static_cast<bool>(std::getline(stored, b));
    if (!moreNow && !moreStored) return "none";
    if (a != b || moreNow != moreStored)
      return "line " + std::to_string(number) + ": \"" + (moreNow ? a : "") + "\", stored \"" +
             (moreStored ? b : "") + "\"";
  }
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
  const std::string screens = ScreensText(trace, first);
  EXPECT_TRUE(MatchesGoldenBytes(kScreensFile, screens))
      << "first different screen: " << FirstDifferentScreen(screens);
}

}  // namespace
