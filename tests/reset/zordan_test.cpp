// ZORDAN run headless: the question, the answers, the file it leaves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "headless_run.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/keyboard.h"
#include "test_folder.h"
#include "text_screen.h"
#include "zordan.h"

namespace {

using platform::HeadlessDevice;
using platform::Script;

// The question as the screen shows it, without diacritics. The narrated form is another string, so
// this one is only compared with text rows. "\\N" is one backslash and an N.
const std::string kQuestion = "Czy napewno chcesz utworzyc pli SETUP.GRA na nowo ? [T\\N]:";
const std::string kGoodbye = "Koniec programu.";

// Keys that are no answer: Esc, Enter, other letters, an arrow (0 then 72), Ctrl+T.
Script NonAnswers() {
  Script script;
  // Times run from 100 in steps of 10, so a caller's further After() puts its answer behind all of
  // these. Y is here because only T and N answer, and Ctrl+T because its code 20 is 'T' (0x54)
  // with just the low five bits kept.
  script.At(100)
      .Key(27)
      .After(10)
      .Key(13)
      .After(10)
      .Keys("xyYa m")
      .After(10)
      .Extended(platform::kScanUp)
      .After(10)
      .Key(20);
  return script;
}

// Call it after the run. TextRow and TextAttr count from 1 but the cursor from 0, so cursorY 1 is
// the row under the goodbye. Row 1 is compared at full width, which also proves that the question
// was wiped.
void ExpectGoodbyeScreen(const HeadlessDevice& device) {
  EXPECT_EQ(device.TextRow(1), Padded(kGoodbye));
  EXPECT_EQ(device.TextAttr(1, 1), 0x0F);  // white on black
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(device.TextRow(row), Padded("")) << row;
  EXPECT_EQ(platform::Text().cursorY, 1);  // the line was ended
  EXPECT_EQ(platform::Text().cursorX, 0);
}

TEST(Zordan, AnsweredYesWritesTheDefaultRecord) {
  for (const char answer : {'T', 't'}) {
    for (const bool otherKeysFirst : {false, true}) {
      SCOPED_TRACE(std::string(1, answer) + (otherKeysFirst ? " after other keys" : ""));
      TestFolder folder;
      // Any 0xAA byte left from the old file would break the comparison with the default record
      // below.
      folder.WriteFile("SETUP.GRA", std::string(190, '\xAA'));  // replaced, never read
      Script script = otherKeysFirst ? NonAnswers() : Script();
      script.After(100).Key(static_cast<unsigned char>(answer));
      HeadlessDevice device(script);
      const RunResult result = RunHeadless(device, ZordanMain);
      EXPECT_EQ(result.exitCode, 0);
      EXPECT_EQ(folder.ReadFile("SETUP.GRA"), DefaultSettingsBytes());
      ExpectGoodbyeScreen(device);
    }
  }
}

TEST(Zordan, AnsweredYesCreatesAMissingFile) {
  TestFolder folder;
  HeadlessDevice device(Script().At(50).Key('T'));
  EXPECT_EQ(RunHeadless(device, ZordanMain).exitCode, 0);
  EXPECT_EQ(folder.ReadFile("SETUP.GRA"), DefaultSettingsBytes());
  EXPECT_EQ(std::filesystem::directory_iterator(folder.Path())->path().filename(), "SETUP.GRA");
}

TEST(Zordan, AnsweredNoLeavesTheFolderAsItWas) {
  // "missing" and "empty" both have no bytes, so `present` is what tells them apart in the checks.
  const struct {
    const char* name;
    bool present;
    std::string bytes;
  } cases[] = {
      {"missing", false, ""},
      {"damaged", true, std::string("\x05short", 6)},
      {"empty", true, ""},
      {"valid", true, DefaultSettingsBytes()},
  };
  for (const auto& c : cases) {
    for (const char answer : {'N', 'n'}) {
      SCOPED_TRACE(std::string(c.name) + " " + answer);
      TestFolder folder;
      if (c.present) folder.WriteFile("SETUP.GRA", c.bytes);
      Script script = NonAnswers();
      script.After(100).Key(static_cast<unsigned char>(answer));
      HeadlessDevice device(script);
      EXPECT_EQ(RunHeadless(device, ZordanMain).exitCode, 0);
      EXPECT_EQ(folder.Exists("SETUP.GRA"), c.present);
      EXPECT_EQ(folder.ReadFile("SETUP.GRA"), c.bytes);
      // The braces make a default directory_iterator, which is the end, so this counts the entries
      // and would notice a stray extra file.
      const auto entries = std::distance(std::filesystem::directory_iterator(folder.Path()), {});
      EXPECT_EQ(entries, c.present ? 1 : 0);
      ExpectGoodbyeScreen(device);
    }
  }
}

// A listener hears the question at once (it waits for the answer), the goodbye after it.
TEST(Zordan, TellsTheQuestionAssertivelyThenTheGoodbye) {
  TestFolder folder;
  HeadlessDevice device(NonAnswers().After(100).Key('n'));
  EXPECT_EQ(RunHeadless(device, ZordanMain).exitCode, 0);
  const auto& told = device.Narrated();
  // The keys that are no answer must add no narration. ASSERT stops here on another count, since
  // both entries are indexed below.
  ASSERT_EQ(told.size(), 2u);
  // Spoken in Polish with its diacritics, the program's own misspelling ("pli") made whole.
  EXPECT_EQ(told[0].text, "Czy na pewno chcesz utworzyć plik SETUP.GRA na nowo ? [T\\N]:");
  EXPECT_TRUE(told[0].assertive);
  EXPECT_EQ(told[1].text, kGoodbye);
  EXPECT_FALSE(told[1].assertive);
}

TEST(Zordan, AsksOnACleanScreenAndKeepsWaitingForAnAnswer) {
  TestFolder folder;
  HeadlessDevice device(NonAnswers());
  // The script runs out while the program still waits for a key. A normal return would mean that
  // one of these keys was taken as an answer.
  EXPECT_THROW(RunHeadless(device, ZordanMain), platform::ScriptExhausted);
  EXPECT_EQ(device.TextRow(1), Padded(kQuestion));
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(device.TextRow(row), Padded("")) << row;
  EXPECT_EQ(device.TextAttr(1, 1), 0x07);  // the console's colours at start
  EXPECT_EQ(platform::Text().cursorY, 1);  // not echoed: the cursor stays below the question
  EXPECT_EQ(platform::Text().cursorX, 0);
  EXPECT_FALSE(folder.Exists("SETUP.GRA"));
}

// A folder or file the program may not write, as the OS would report it.
class ReadOnlyFiles : public platform::FileSystem {
 public:
  // With folderToo false only the W_OK query is refused and opens go through, so the program
  // passes that case only if it asks for access before it opens the file for writing.
  explicit ReadOnlyFiles(bool folderToo) : folderToo_(folderToo) {}
  int Access(const char* path, int mode) override {
    if (mode == W_OK) return Deny();
    return FileSystem::Access(path, mode);
  }
  int Open(const char* path, int flags, mode_t mode) override {
    // Refuses each open that may create a file, even where the file exists; opens without O_CREAT
    // still reach the real one.
    if (folderToo_ && (flags & O_CREAT)) return Deny();
    return FileSystem::Open(path, flags, mode);
  }

 private:
  // Fails the way the POSIX calls do: -1 with the reason in errno.
  static int Deny() {
    errno = EACCES;
    return -1;
  }
  bool folderToo_;
};

TEST(Zordan, AFailedSaveEndsWithTheRuntimeErrorAndKeepsTheOldFile) {
  // 6 + 184 = 190 bytes that differ from the default record, so even a partial write would show.
  const std::string old = std::string("\x04Stary", 6) + std::string(184, '\x01');
  for (const bool folderToo : {false, true}) {
    SCOPED_TRACE(folderToo ? "read-only folder" : "read-only file");
    TestFolder folder;
    folder.WriteFile("SETUP.GRA", old);
    ReadOnlyFiles files(folderToo);
    // The pointer is to a local of this loop pass, so it is reset right after the run, before
    // `files` goes away.
    platform::SetFileSystem(&files);
    HeadlessDevice device(Script().At(50).Key('T'));
    const RunResult result = RunHeadless(device, ZordanMain);
    platform::SetFileSystem(nullptr);
    EXPECT_EQ(result.exitCode, 5);
    // rfind(prefix, 0) == 0 means "starts with"; the address after "at" is left unchecked.
    EXPECT_EQ(result.errorOutput.rfind("Runtime error 005 at ", 0), 0u) << result.errorOutput;
    EXPECT_EQ(folder.ReadFile("SETUP.GRA"), old);
    // The message stands on row 2 because the question still holds row 1: a failed save does not
    // clear the screen.
    EXPECT_EQ(device.TextRow(2).rfind("Runtime error 005 at ", 0), 0u) << device.TextRow(2);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(device.TextRow(row).find(kGoodbye), std::string::npos);
  }
}

// Here the real file system refuses: a folder can't be opened for writing, and that error too must
// end as 5.
TEST(Zordan, SettingsFileThatIsAFolderEndsWithError5) {
  TestFolder folder;
  std::filesystem::create_directory(folder.Path() / "SETUP.GRA");
  HeadlessDevice device(Script().At(50).Key('t'));
  const RunResult result = RunHeadless(device, ZordanMain);
  EXPECT_EQ(result.exitCode, 5);
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "SETUP.GRA"));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"SETUP.GRA"});
}

}  // namespace
