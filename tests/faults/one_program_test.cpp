// One program at a time in a game folder: a program started where another runs
// says which one in a line and ends with 1, touching nothing; once the other has
// ended, it runs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include "fault_run.h"
#include "platform/folder_lock.h"

namespace {

// The lock as a running program holds it, from this process: a descriptor of its own.
class HeldLock {
 public:
  HeldLock(const TestFolder& folder, const std::string& holder) {
    fd_ = open((folder.Path() / platform::kLockFileName).c_str(), O_RDWR | O_CREAT, 0644);
    EXPECT_EQ(flock(fd_, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(write(fd_, holder.data(), holder.size()), static_cast<ssize_t>(holder.size()));
  }
  ~HeldLock() { close(fd_); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  int fd_ = -1;
};

platform::Script ScriptOf(Program program) {
  switch (program) {
    case Program::Vyx:
      return VyxChangeSettingsAndLeave();
    case Program::Setup:
      return SetupChangeSaveAndLeave();
    case Program::Zordan:
      return ZordanYes();
  }
  return {};
}

TEST(OneProgram, ASecondProgramInTheFolderIsRefusedAndTouchesNothing) {
  const struct {
    Program running, started;
  } cases[] = {
      {Program::Vyx, Program::Setup}, {Program::Vyx, Program::Vyx},      {Program::Setup, Program::Zordan},
      {Program::Setup, Program::Vyx}, {Program::Zordan, Program::Setup}, {Program::Vyx, Program::Zordan},
  };
  GameSettings start = DefaultRecord();
  start.computerIq = 2;  // each program's run changes it: strength 1, control mode 1, the defaults
  const std::string record = RecordBytes(start);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << ProgramName(c.started) << " while " << ProgramName(c.running) << " runs");
    FaultRun run(record);
    {
      HeldLock held(run.Folder(), ProgramName(c.running));
      const std::vector<std::string> before = run.Folder().Names();
      const RunResult refused = run.Run(c.started, ScriptOf(c.started));
      EXPECT_EQ(refused.exitCode, 1);
      EXPECT_EQ(refused.errorOutput, std::string(ProgramName(c.running)) + " juz dziala w tym folderze\n");
      EXPECT_EQ(run.SettingsFile(), record);
      EXPECT_EQ(run.Folder().Names(), before) << "nothing comes or goes";
    }
    // The other has ended (its lock file left behind, as after a crash): the program runs.
    const RunResult ran = run.Run(c.started, ScriptOf(c.started));
    EXPECT_EQ(ran.exitCode, 0) << ran.errorOutput;
    EXPECT_NE(run.SettingsFile(), record);
    EXPECT_FALSE(run.Folder().Exists(platform::kLockFileName)) << "a program leaving takes its lock file with it";
  }
}

}  // namespace
