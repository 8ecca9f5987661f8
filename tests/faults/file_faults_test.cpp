// Every file call a program makes, made to fail in turn: the program ends at
// once with the runtime error of that failure as its exit code, and SETUP.GRA
// is the old file byte for byte or the complete new one, never anything else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <map>

#include "failing_files.h"
#include "fault_run.h"
#include "platform/journal.h"

namespace {

struct Scenario {
  const char* name;
  Program program;
  platform::Script (*script)();
  std::string oldFile;  // SETUP.GRA before the run
  std::string newFile;  // and after a run without faults
};

GameSettings WithStrength(int16_t computerIq) {
  GameSettings record = DefaultRecord();
  record.computerIq = static_cast<uint8_t>(computerIq);
  return record;
}

GameSettings WithControlMode(uint8_t controlMode) {
  GameSettings record = DefaultRecord();
  record.controlMode = controlMode;
  return record;
}

std::vector<Scenario> Scenarios() {
  const std::string defaults = RecordBytes(DefaultRecord());
  return {
      {"ZORDAN answered T", Program::Zordan, ZordanYes, std::string(190, '\xAA'), defaults},
      {"SETUP saving", Program::Setup, SetupChangeSaveAndLeave, defaults, RecordBytes(WithControlMode(1))},
      {"Vyx starting and leaving", Program::Vyx, VyxChangeSettingsAndLeave, defaults,
       RecordBytes(WithStrength(1))},
      {"Vyx picking a word", Program::Vyx, VyxOneWordAndLeave, defaults, RecordBytes(WithStrength(1))},
  };
}

// How a call fails, and the runtime error that must end the program.
struct Failure {
  const char* what;
  int err;
  int code;
};
constexpr Failure kFailures[] = {
    {"not found", ENOENT, 2},        {"access denied", EACCES, 5},   {"disk full", ENOSPC, 101},
    {"write-protected", EROFS, 150}, {"hardware failure", EIO, 162},
};
// A read that gets half a record has read past the end; a write that puts half has filled the disk.
constexpr Failure kShortRead{"short read", FailingFiles::kShortTransfer, 100};
constexpr Failure kShortWrite{"short write", FailingFiles::kShortTransfer, 101};

bool Injected(FileOp op) {
  return op == FileOp::Open || op == FileOp::Read || op == FileOp::Write || op == FileOp::Sync ||
         op == FileOp::Truncate || op == FileOp::Close || op == FileOp::Rename;
}

// The temporary file a save writes beside SETUP.GRA.
bool IsTemporaryFile(const std::string& path) { return path.starts_with(std::string(kSettingsFileName) + "."); }

// The tournament's journal and the temporary file it is made in.
bool IsJournalFile(const std::string& path) { return path.starts_with(platform::kJournalFileName); }

// Standard error without the lines of a journal that could not be kept (in a folder
// refusing new files, every tournament has one).
std::string WithoutJournalLines(const std::string& errors) {
  std::string kept;
  for (size_t pos = 0; pos < errors.size();) {
    const size_t end = std::min(errors.find('\n', pos), errors.size() - 1) + 1;
    const std::string line = errors.substr(pos, end - pos);
    if (line.find("without its journal") == std::string::npos) kept += line;
    pos = end;
  }
  return kept;
}

// The calls of a run without faults; it must end normally and write the new file.
std::vector<FileCall> CleanCalls(const Scenario& s, bool refuseNewFiles) {
  FaultRun run(s.oldFile);
  FailingFiles log;
  if (refuseNewFiles) log.RefuseNewFiles();
  const RunResult result = run.Run(s.program, s.script(), &log);
  EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
  EXPECT_EQ(run.SettingsFile(), s.newFile);
  return log.Calls();
}

// Also where the folder refuses new files: the save then rewrites the file in place,
// as it does where the disk has no room for the temporary file.
TEST(FileFaults, EveryCallFailingInTurnEndsWithItsErrorAndLeavesAWholeFile) {
  for (const bool refuseNewFiles : {false, true}) {
    for (const Scenario& s : Scenarios()) {
      SCOPED_TRACE(testing::Message() << s.name << (refuseNewFiles ? ", in a folder refusing new files" : ""));
      const std::vector<FileCall> calls = CleanCalls(s, refuseNewFiles);
      ASSERT_FALSE(calls.empty());
      std::map<FileOp, int> seen;  // calls of each kind so far
      for (size_t index = 0; index < calls.size(); ++index) {
        const FileCall& call = calls[index];
        const int nth = seen[call.op]++;
        if (!Injected(call.op)) continue;
        std::vector<Failure> failures(std::begin(kFailures), std::end(kFailures));
        if (call.op == FileOp::Read) failures.push_back(kShortRead);
        if (call.op == FileOp::Write) failures.push_back(kShortWrite);
        for (const Failure& failure : failures) {
          SCOPED_TRACE(testing::Message()
                       << FileOpName(call.op) << " #" << nth << " of " << call.path << ": " << failure.what);
          FaultRun run(s.oldFile);
          const std::vector<std::string> namesBefore = run.Folder().Names();
          FailingFiles files(call.op, failure.err, nth);
          if (refuseNewFiles) files.RefuseNewFiles();
          const RunResult result = run.Run(s.program, s.script(), &files);
          ASSERT_TRUE(files.FaultHit());
          // A tournament the error ended keeps its journal, for a resume; nothing else stays.
          std::vector<std::string> namesAfter = run.Folder().Names();
          std::erase(namesAfter, platform::kJournalFileName);
          EXPECT_EQ(namesAfter, namesBefore) << "a file was left behind or lost";
          if (IsJournalFile(call.path)) {
            // The journal is no I/O check's: the tournament goes on without it, saying so.
            EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
            EXPECT_EQ(run.SettingsFile(), s.newFile);
            // A close comes after everything was written; nothing is lost for it.
            if (call.op != FileOp::Close) {
              EXPECT_NE(result.errorOutput.find("without its journal"), std::string::npos) << result.errorOutput;
            }
            continue;
          }
          // A temporary file refused, or no room for it: the file is rewritten in place instead.
          const bool refused = call.op == FileOp::Open && failure.err == EACCES;
          const bool noRoom =
              failure.err == ENOSPC || (call.op == FileOp::Write && failure.err == kShortWrite.err);
          if (IsTemporaryFile(call.path) &&
              (refused || (noRoom && call.op != FileOp::Close && call.op != FileOp::Rename))) {
            EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
            EXPECT_EQ(run.SettingsFile(), s.newFile);
            continue;
          }
          EXPECT_EQ(result.exitCode, failure.code);
          EXPECT_EQ(WithoutJournalLines(result.errorOutput).rfind(RuntimeErrorLine(failure.code), 0), 0u)
              << result.errorOutput;
          // The program stopped at the failure: after it only the clean-up of the failed file.
          for (size_t i = index + 1; i < files.Calls().size(); ++i) {
            const FileOp after = files.Calls()[i].op;
            EXPECT_TRUE(after == FileOp::Close || after == FileOp::Unlink) << FileOpName(after);
          }
          const std::string file = run.SettingsFile();
          EXPECT_TRUE(file == s.oldFile || file == s.newFile) << file.size() << " bytes";
          // Vyx fails with its graphics up everywhere but in the settings load at its start.
          const bool saving = std::any_of(calls.begin(), calls.begin() + static_cast<long>(index) + 1,
                                          [](const FileCall& c) { return IsTemporaryFile(c.path); });
          const bool loading = call.path == kSettingsFileName && !saving;
          EXPECT_EQ(run.Device().InGraphics(), s.program == Program::Vyx && !loading);
        }
      }
    }
  }
}

}  // namespace
