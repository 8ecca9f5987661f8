// Typed files: the DOS error numbers and the save that never leaves a broken file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "headless_run.h"
#include "platform/file_system.h"
#include "platform/runtime.h"
#include "settings.h"
#include "test_folder.h"

namespace {

enum class Op { Open, Read, Write, Sync, Close, Rename, Access };

// Makes one kind of file call fail with a given errno (or write short).
class FailingFiles : public platform::FileSystem {
 public:
  FailingFiles(Op op, int err, bool shortWrite = false) : op_(op), err_(err), shortWrite_(shortWrite) {}
  int Open(const char* p, int f, mode_t m) override { return Fail(Op::Open) ? -1 : FileSystem::Open(p, f, m); }
  ssize_t ReadAt(int fd, void* b, size_t n, off_t o) override {
    return Fail(Op::Read) ? -1 : FileSystem::ReadAt(fd, b, n, o);
  }
  ssize_t WriteAt(int fd, const void* b, size_t n, off_t o) override {
    if (op_ == Op::Write && shortWrite_) return FileSystem::WriteAt(fd, b, n / 2, o);
    return Fail(Op::Write) ? -1 : FileSystem::WriteAt(fd, b, n, o);
  }
  int Sync(int fd) override { return Fail(Op::Sync) ? -1 : FileSystem::Sync(fd); }
  int CloseFd(int fd) override {
    const int r = FileSystem::CloseFd(fd);
    return Fail(Op::Close) ? -1 : r;
  }
  int Rename(const char* a, const char* b) override { return Fail(Op::Rename) ? -1 : FileSystem::Rename(a, b); }
  int Access(const char* p, int m) override {
    return (m == W_OK && Fail(Op::Access)) ? -1 : FileSystem::Access(p, m);
  }

 private:
  bool Fail(Op op) {
    if (op != op_ || shortWrite_) return false;
    errno = err_;
    return true;
  }
  Op op_;
  int err_;
  bool shortWrite_;
};

struct FileSystemGuard {
  explicit FileSystemGuard(platform::FileSystem* files) { platform::SetFileSystem(files); }
  ~FileSystemGuard() { platform::SetFileSystem(nullptr); }
};

RunResult RunBody(const std::function<void()>& body) {
  platform::HeadlessDevice device;
  return RunHeadless(device, body);
}

TEST(LoadSettingsErrors, MissingShortAndDeniedFiles) {
  {
    TestFolder folder;
    const auto result = RunBody(LoadSettings);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.errorOutput.find("Runtime error 002 at "), std::string::npos) << result.errorOutput;
  }
  {
    TestFolder folder;
    folder.WriteFile("SETUP.GRA", DefaultSettingsBytes().substr(0, 189));
    EXPECT_EQ(RunBody(LoadSettings).exitCode, 100);
  }
  {
    // A read-only file: opened for reading and writing, so access is denied.
    TestFolder folder;
    folder.WriteFile("SETUP.GRA", DefaultSettingsBytes());
    FailingFiles files(Op::Open, EACCES);
    FileSystemGuard guard(&files);
    const auto result = RunBody(LoadSettings);
    EXPECT_EQ(result.exitCode, 5);
    EXPECT_NE(result.errorOutput.find("Runtime error 005"), std::string::npos);
  }
}

TEST(LoadSettingsErrors, RealReadOnlyFileWhenNotRoot) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  TestFolder folder;
  folder.WriteFile("SETUP.GRA", DefaultSettingsBytes());
  chmod((folder.Path() / "SETUP.GRA").c_str(), 0444);
  EXPECT_EQ(RunBody(LoadSettings).exitCode, 5);
  EXPECT_EQ(RunBody(SaveSettings).exitCode, 5);
  EXPECT_EQ(folder.ReadFile("SETUP.GRA"), DefaultSettingsBytes());
}

// Every failing step of a save ends with its DOS number and leaves the old file whole.
TEST(SaveSettingsErrors, FailedSaveKeepsThePreviousFile) {
  struct Case {
    const char* name;
    Op op;
    int err;
    bool shortWrite;
    int code;
  };
  const Case cases[] = {
      {"read-only target", Op::Access, EACCES, false, 5},
      {"create denied", Op::Open, EACCES, false, 5},
      {"write-protected", Op::Open, EROFS, false, 150},
      {"disk full", Op::Write, ENOSPC, false, 101},
      {"short write", Op::Write, 0, true, 101},
      {"sync fails", Op::Sync, EIO, false, 162},
      {"close fails", Op::Close, ENOSPC, false, 101},
      {"rename on write-protected disk", Op::Rename, EROFS, false, 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    const std::string old = std::string(190, 'o');
    folder.WriteFile("SETUP.GRA", old);
    FailingFiles files(c.op, c.err, c.shortWrite);
    FileSystemGuard guard(&files);
    const auto result = RunBody([] {
      DefaultSettings(gameSettings);
      SaveSettings();
    });
    EXPECT_EQ(result.exitCode, c.code);
    EXPECT_EQ(folder.ReadFile("SETUP.GRA"), old);
    EXPECT_FALSE(folder.Exists("SETUP.GRA.tmp"));
  }
}

TEST(SaveSettings, CreatesMissingFileAndReplacesLongerOne) {
  TestFolder folder;
  EXPECT_EQ(RunBody([] { DefaultSettings(gameSettings); SaveSettings(); }).exitCode, 0);
  EXPECT_EQ(folder.ReadFile("SETUP.GRA"), DefaultSettingsBytes());
  folder.WriteFile("SETUP.GRA", std::string(500, 'x'));
  EXPECT_EQ(RunBody([] { DefaultSettings(gameSettings); SaveSettings(); }).exitCode, 0);
  EXPECT_EQ(folder.ReadFile("SETUP.GRA"), DefaultSettingsBytes());
}

TEST(TypedFile, SeekReadsOneRecordAndReadPastEndIs100) {
  TestFolder folder;
  folder.WriteFile("LIST.DAT", "\5ABCDE\5FGHIJ");
  const auto result = RunBody([] {
    TypedFile file;
    Assign(file, "LIST.DAT");
    Reset(file, 6, FileAccess::ReadOnly);
    char record[6];
    Seek(file, 1);
    Read(file, record);
    EXPECT_EQ(std::string(record + 1, 5), "FGHIJ");
    Seek(file, 2);
    Read(file, record);
    ADD_FAILURE() << "read past the end went on";
  });
  EXPECT_EQ(result.exitCode, 100);
}

TEST(DosErrors, ErrnoTable) {
  const std::pair<int, int> table[] = {{ENOENT, 2}, {ENOTDIR, 3}, {EMFILE, 4}, {EACCES, 5}, {EPERM, 5},
                                       {EISDIR, 5}, {EBADF, 6},  {ENOSPC, 101}, {EDQUOT, 101},
                                       {EROFS, 150}, {EIO, 162}};
  for (const auto& [err, dos] : table) EXPECT_EQ(DosErrorFromErrno(err), dos) << err;
}

}  // namespace
