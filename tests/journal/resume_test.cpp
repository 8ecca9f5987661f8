// A tournament interrupted anywhere and resumed from its journal ends as the same
// tournament played without the break: the same score list in SETUP.GRA, the same
// money, boards and winner. The interruption is a real SIGKILL of a process playing
// it; what that process had written is all the resume has.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
Played Play(int16_t controlMode, uint64_t seed, long killAt = 0, char resumeAnswer = 't') {
  WatchedDevice device;
  ResumePlayer player(device, controlMode, resumeAnswer);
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

// The lines of a journal file, each with its line break.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t pos = 0; pos < text.size();) {
    const size_t end = std::min(text.find('\n', pos), text.size() - 1) + 1;
    lines.push_back(text.substr(pos, end - pos));
    pos = end;
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

// A journal that cannot be played is set aside with one line and the game starts at
// its title; a torn last line is left out and the rest resumed; N removes the journal.
TEST(Resume, WhatIsDoneWithTheJournalFound) {
  const std::string record = RecordBytes(Record(Keyboard, PlayerVsPlayer));
  std::string journal;
  {
    TestFolder folder(kGameFiles);
    folder.WriteFile(kSettingsFileName, record);
    const long start = Play(Keyboard, kFirstSeed).tournamentStart;
    folder.WriteFile(kSettingsFileName, record);
    ASSERT_TRUE(KilledAt(Keyboard, start + 900));
    journal = folder.ReadFile(platform::kJournalFileName);
  }
  const std::vector<std::string> lines = LinesOf(journal);
  ASSERT_GT(lines.size(), 5u);
  const std::string& header = lines[0];
  const std::string build = header.substr(11, header.size() - 21);  // "VYXJ 1 Vyx " BUILD " crc32\n"
  std::vector<std::string> otherBuild = lines, otherLayout = lines, damaged = lines;
  otherBuild[0] = platform::journal::HeaderLine("Vyx", "0.9+2000");
  platform::journal::Contents contents;
  std::string why;
  ASSERT_EQ(platform::journal::ReadJournal(journal, "Vyx", build, contents, why),
            platform::journal::Reading::Read);
  otherLayout[1] = platform::journal::StartLine(contents.platformState, "a game state of another size");
  damaged[3][2] = damaged[3][2] == '1' ? '2' : '1';
  std::string torn = journal.substr(0, journal.size() - 6);
  GameSettings changed = Record(Keyboard, PlayerVsPlayer);
  changed.noteText.Assign("Notatka z SETUP");
  const struct {
    const char* name;
    std::string journal;
    std::string record;
    char answer;
    bool asked, setAside;
    const char* why;
  } cases[] = {
      {"a torn last line", torn, record, 't', true, false, nullptr},
      {"answered N", journal, record, 'n', true, false, nullptr},
      {"another build's", Joined(otherBuild), record, 't', false, true, "written by Vyx 0.9+2000"},
      {"a game state of another layout", Joined(otherLayout), record, 't', false, true, "another size"},
      {"a line damaged", Joined(damaged), record, 't', false, true, "line 4 is damaged"},
      {"SETUP.GRA changed since", journal, RecordBytes(changed), 't', false, true, "SETUP.GRA has changed"},
  };
  EXPECT_FALSE(build.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder(kGameFiles);
    folder.WriteFile(kSettingsFileName, c.record);
    folder.WriteFile(platform::kJournalFileName, c.journal);
    const Played played = Play(Keyboard, kResumedSeed, 0, c.answer);
    EXPECT_EQ(played.exitCode, 0) << played.errors;
    EXPECT_EQ(played.asked, c.asked);
    EXPECT_EQ(played.summary.find("word=20 "), 0u) << "a tournament played to its end: " << played.summary;
    EXPECT_FALSE(folder.Exists(platform::kJournalFileName));
    EXPECT_EQ(folder.ReadFile(platform::kSetAsideJournalName), c.setAside ? c.journal : "");
    if (c.why) {
      EXPECT_NE(played.errors.find(c.why), std::string::npos) << played.errors;
      EXPECT_EQ(std::count(played.errors.begin(), played.errors.end(), '\n'), 1) << played.errors;
    } else {
      EXPECT_EQ(played.errors, "");
    }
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
