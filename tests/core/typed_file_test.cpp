// Typed files: the DOS error numbers and the save that never leaves a broken file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "failing_files.h"
#include "headless_run.h"
#include "platform/typed_file.h"
#include "settings.h"
#include "test_folder.h"

namespace {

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
    // One byte less than the 190-byte record: a partial record counts as a read past the end, not
    // as a shorter record.
    folder.WriteFile("SETUP.GRA", DefaultSettingsBytes().substr(0, 189));
    EXPECT_EQ(RunBody(LoadSettings).exitCode, 100);
  }
  {
    // A read-only file: opened for reading and writing, so access is denied.
    TestFolder folder;
    folder.WriteFile("SETUP.GRA", DefaultSettingsBytes());
    FailingFiles files(FileOp::Open, EACCES);
    // Declared after files, so it is destroyed first, and the failing file system goes out of
    // force before the object behind it is gone.
    FileSystemInForce guard(files);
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
  // The save must be refused too, although POSIX lets a rename replace a read-only file when the
  // folder is writable.
  EXPECT_EQ(RunBody(SaveSettings).exitCode, 5);
  EXPECT_EQ(folder.ReadFile("SETUP.GRA"), DefaultSettingsBytes());
}

// Every failing step of a save ends with its DOS number and leaves the old file whole.
TEST(SaveSettingsErrors, FailedSaveKeepsThePreviousFile) {
  struct Case {
    const char* name;
    FileOp op;
    int err;
    int code;
  };
  // A full disk may show up in a write or only at the close. Both give 101, as does a write that
  // takes fewer bytes than asked.
  const Case cases[] = {
      {"read-only target", FileOp::Access, EACCES, 5},
      {"create denied", FileOp::Open, EACCES, 5},
      {"write-protected", FileOp::Open, EROFS, 150},
      {"disk full", FileOp::Write, ENOSPC, 101},
      {"short write", FileOp::Write, FailingFiles::kShortTransfer, 101},
      {"sync fails", FileOp::Sync, EIO, 162},
      {"close fails", FileOp::Close, ENOSPC, 101},
      {"rename on write-protected disk", FileOp::Rename, EROFS, 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    // Full length but unlike the default record, so a partly written or replaced file can't pass
    // for the old one.
    const std::string old = std::string(190, 'o');
    folder.WriteFile("SETUP.GRA", old);
    FailingFiles files(c.op, c.err);
    FileSystemInForce guard(files);
    const auto result = RunBody([] {
      DefaultSettings(gameSettings);
      SaveSettings();
    });
    EXPECT_EQ(result.exitCode, c.code);
    EXPECT_EQ(folder.ReadFile("SETUP.GRA"), old);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"SETUP.GRA"});
  }
}

TEST(SaveSettings, CreatesMissingFileAndReplacesLongerOne) {
  TestFolder folder;
  EXPECT_EQ(RunBody([] {
              DefaultSettings(gameSettings);
              SaveSettings();
            }).exitCode,
            0);
  EXPECT_EQ(folder.ReadFile("SETUP.GRA"), DefaultSettingsBytes());
  // A longer file must not keep its tail: the 500 bytes have to shrink to 190.
  folder.WriteFile("SETUP.GRA", std::string(500, 'x'));
  EXPECT_EQ(RunBody([] {
              DefaultSettings(gameSettings);
              SaveSettings();
            }).exitCode,
            0);
  EXPECT_EQ(folder.ReadFile("SETUP.GRA"), DefaultSettingsBytes());
}

TEST(TypedFile, SeekReadsOneRecordAndReadPastEndIs100) {
  TestFolder folder;
  // Two six-byte records, each a length byte of 5 and five letters; the octal escape ends at the
  // letter behind it.
  folder.WriteFile("LIST.DAT", "\5ABCDE\5FGHIJ");
  const auto result = RunBody([] {
    TypedFile file;
    Assign(file, "LIST.DAT");
    Reset(file, 6, FileAccess::ReadOnly);
    char record[6];
    Seek(file, 1);
    Read(file, record);
    EXPECT_EQ(std::string(record + 1, 5), "FGHIJ");
    // Record 2 would begin at byte 12, the end of the file, so the read has nothing to take and
    // must end the run with 100.
    Seek(file, 2);
    Read(file, record);
    // A runtime error doesn't return to this body, so this line is reached only if the read came
    // back.
    ADD_FAILURE() << "read past the end went on";
  });
  EXPECT_EQ(result.exitCode, 100);
}

TEST(DosErrors, ErrnoTable) {
  // Several causes share a number: a refused permission and a folder both give 5, a full disk and
  // a used-up quota both give 101.
  const std::pair<int, int> table[] = {{ENOENT, 2},   {ENOTDIR, 3}, {EMFILE, 4}, {EACCES, 5},
                                       {EPERM, 5},    {EISDIR, 5},  {EBADF, 6},  {ENOSPC, 101},
                                       {EDQUOT, 101}, {EROFS, 150}, {EIO, 162}};
  for (const auto& [err, dos] : table) EXPECT_EQ(DosErrorFromErrno(err), dos) << err;
}

}  // namespace
