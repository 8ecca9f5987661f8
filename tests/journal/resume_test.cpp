// A tournament interrupted anywhere and resumed from its journal ends as the same
// tournament played without the break: the same score list in SETUP.GRA, the same
// money, boards and winner. The interruption is a real SIGKILL of a process playing
// it; what that process had written is all the resume has.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>

#include "file_bytes.h"
#include "game_state.h"
#include "headless_run.h"
#include "mouse.h"
#include "platform/file_system.h"
#include "platform/journal.h"
#include "platform/journal_format.h"
#include "resume_player.h"
#include "shell/shell.h"
#include "test_folder.h"

namespace {

// The journal as it was when the tournament's end removed it.
class JournalKeeper : public platform::FileSystem {
 public:
  int Unlink(const char* path) override {
    if (std::string_view(path) == platform::kJournalFileName) kept = ReadBytes(path);
    return FileSystem::Unlink(path);
  }
  std::string kept;
};

// A journal's input, step by step, without the times (a resumed run's clock is its own).
std::string InputOf(const std::string& journal) {
  platform::journal::Contents contents;
  std::string why;
  // The build it names (the header's last field, before its checksum).
  const std::string header = journal.substr(0, journal.find('\n'));
  const size_t crc = header.rfind(' ');
  const std::string build = header.substr(header.rfind(' ', crc - 1) + 1, crc - header.rfind(' ', crc - 1) - 1);
  if (platform::journal::ReadJournal(journal, "Vyx", build, contents, why) != platform::journal::Reading::Read)
    return "unread: " + why;
  std::string input = contents.platformState + "|" + contents.programState + "\n";
  for (const auto& e : contents.entries)
    input += std::string(1, e.kind) + " " + std::to_string(e.step) + " " + std::to_string(e.x) + " " +
             std::to_string(e.y) + " " + std::to_string(e.buttons) + " " + e.text + "\n";
  return input;
}

struct Played {
  int exitCode = -1;
  std::string file;
  std::string summary;
  long steps = 0;
  long tournamentStart = 0;
  bool asked = false;
  std::string errors;
  std::string journal;  // at the tournament's end
};

GameSettings Record(int16_t controlMode, int16_t playersMode) {
  GameSettings record = DefaultRecord();
  record.controlMode = static_cast<uint8_t>(controlMode);
  record.playersMode = static_cast<uint8_t>(playersMode);
  return record;
}

// Vyx played by the ResumePlayer in the current folder, from its start to its end;
// `killAt` ends the process with SIGKILL where the game first waits for input from
// that step on with no click under way (a button held through a crash is let go
// meanwhile, and the game would see that later than it saw it before).
constexpr uint64_t kFirstSeed = 7, kResumedSeed = 1234;
// A run starts from a clock seed of its own, as Vyx started again would.
Played Play(int16_t controlMode, uint64_t seed, long killAt = 0) {
  WatchedDevice device;
  ResumePlayer player(device, controlMode);
  if (killAt > 0) {
    player.onInputPoll = [killAt, &player](long step) {
      if (step >= killAt && !player.Clicking()) raise(SIGKILL);
    };
  }
  Played played;
  JournalKeeper keeper;
  platform::SetFileSystem(&keeper);
  const RunResult result = RunHeadless(device, VyxMain, seed);
  platform::SetFileSystem(nullptr);
  played.journal = keeper.kept;
  played.exitCode = result.exitCode;
  played.errors = result.errorOutput;
  played.file = ReadBytes(kSettingsFileName);
  played.summary = TournamentSummary();
  played.steps = player.Steps();
  played.tournamentStart = player.TournamentStart();
  played.asked = player.AskedToResume();
  return played;
}

// Plays in a child process that is killed at step `killAt`; true when it was.
bool KilledAt(int16_t controlMode, long killAt) {
  const pid_t child = fork();
  if (child == 0) {
    Play(controlMode, kFirstSeed, killAt);
    _exit(3);  // the tournament ended before the step
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

struct Mode {
  const char* name;
  int16_t controlMode;
  int16_t playersMode;
  unsigned momentsSeed;
};

class KilledAndResumed : public testing::TestWithParam<Mode> {};

TEST_P(KilledAndResumed, EndsAsTheTournamentWithoutTheBreak) {
  const Mode mode = GetParam();
  const std::string record = RecordBytes(Record(mode.controlMode, mode.playersMode));
  Played whole;
  {
    TestFolder folder(kGameFiles);
    folder.WriteFile(kSettingsFileName, record);
    whole = Play(mode.controlMode, kFirstSeed);
    ASSERT_EQ(whole.exitCode, 0) << whole.errors;
    ASSERT_GT(whole.tournamentStart, 0);
    EXPECT_FALSE(folder.Exists(platform::kJournalFileName)) << "a finished tournament leaves no journal";
  }
  std::mt19937 moments(mode.momentsSeed);
  // From the step after the one that reads "a": the tournament has begun, its journal is there.
  std::uniform_int_distribution<long> step(whole.tournamentStart + 2, whole.steps);
  constexpr int kMoments = 50;
  for (int i = 0; i < kMoments; ++i) {
    const long killAt = step(moments);
    SCOPED_TRACE(testing::Message() << "killed at step " << killAt << " of " << whole.steps);
    TestFolder folder(kGameFiles);
    folder.WriteFile(kSettingsFileName, record);
    ASSERT_TRUE(KilledAt(mode.controlMode, killAt));
    ASSERT_TRUE(folder.Exists(platform::kJournalFileName));
    const Played resumed = Play(mode.controlMode, kResumedSeed);
    EXPECT_EQ(resumed.exitCode, 0) << resumed.errors;
    EXPECT_TRUE(resumed.asked);
    EXPECT_EQ(resumed.file, whole.file);
    EXPECT_EQ(resumed.summary, whole.summary);
    // Played back and then on, the input came at the same steps as without the break
    // (with clicks the player's pace is its own memory of when it let go, which a
    // resumed player lacks: the outcome above is what is the same there).
    if (mode.controlMode == Keyboard) {
      EXPECT_EQ(InputOf(resumed.journal), InputOf(whole.journal));
    }
    EXPECT_FALSE(folder.Exists(platform::kJournalFileName));
    EXPECT_FALSE(folder.Exists(platform::kSetAsideJournalName)) << resumed.errors;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, KilledAndResumed,
    testing::Values(Mode{"TwoPlayersByKeyboard", Keyboard, PlayerVsPlayer, 1},
                    Mode{"TwoPlayersClickingTheirGuesses", KeyboardAndMouse, PlayerVsPlayer, 2},
                    Mode{"AgainstTheComputerByKeyboard", Keyboard, PlayerVsComputer, 3},
                    Mode{"AgainstTheComputerClickingTheGuesses", KeyboardAndMouse, PlayerVsComputer, 4}),
    [](const testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

}  // namespace
