// The word-list converter: the record layout it writes and the lists it refuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "test_folder.h"
#include "word_fixtures.h"
#include "word_lists.h"

namespace {

std::string Lines(int from, int count) {
  std::string text;
  for (int i = from; i < from + count; ++i) text += FixtureWord(i) + "\n";
  return text;
}

// Both lists are exactly as long as the converter's minimum, so one line fewer is refused. Their
// index ranges, 0 to 889 and 1000 to 1298, do not overlap, so together they form a valid pair.
const std::string kEasy = Lines(0, 890);
const std::string kHard = Lines(1000, 299);

WordFiles Convert(const std::string& easy, const std::string& hard) {
  return ConvertWordLists(easy, "easy.txt", hard, "hard.txt");
}

// `text` with line `number` (from 1) replaced.
std::string WithLine(std::string text, int number, const std::string& line) {
  size_t start = 0;
  for (int i = 1; i < number; ++i) start = text.find('\n', start) + 1;
  return text.replace(start, text.find('\n', start) - start, line);
}

TEST(WordLists, RecordsAreLengthFiveAndTheLettersInListOrder) {
  const WordFiles files = Convert(kEasy, kHard.substr(0, kHard.size() - 1));  // last line without a line end
  ASSERT_EQ(files.error, "");
  ASSERT_EQ(files.easy.size(), 890u * 6);
  ASSERT_EQ(files.hard.size(), 299u * 6);
  // Line i + 1 of a list must become the six bytes at offset 6 * i.
  for (int i = 0; i < 890; ++i) EXPECT_EQ(files.easy.substr(6 * i, 6), "\x05" + FixtureWord(i));
  for (int i = 0; i < 299; ++i) EXPECT_EQ(files.hard.substr(6 * i, 6), "\x05" + FixtureWord(1000 + i));
}

TEST(WordLists, RefusesWhatTheGameCouldNotPlay) {
  const struct {
    std::string easy, hard, error;
  } table[] = {
      {WithLine(kEasy, 3, "kolej"), kHard, "easy.txt:3: \"kolej\" is not five letters A-Z"},
      {WithLine(kEasy, 4, "KOLE"), kHard, "easy.txt:4: \"KOLE\" is not five letters A-Z"},
      {WithLine(kEasy, 5, "KOLEJE"), kHard, "easy.txt:5: \"KOLEJE\" is not five letters A-Z"},
      {WithLine(kEasy, 6, "KOLE1"), kHard, "easy.txt:6: \"KOLE1\" is not five letters A-Z"},
      {WithLine(kEasy, 7, "KOLEJ\r"), kHard, R"(easy.txt:7: "KOLEJ\x0D" is not five letters A-Z)"},
      {WithLine(kEasy, 8, " KOLEJ"), kHard, "easy.txt:8: \" KOLEJ\" is not five letters A-Z"},
      {WithLine(kEasy, 9, ""), kHard, "easy.txt:9: \"\" is not five letters A-Z"},
      {kEasy,
       WithLine(kHard, 2,
                "\xC5\xBB"
                "ABA"),
       R"(hard.txt:2: "\xC5\xBBABA" is not five letters A-Z)"},
      {kEasy + "\n", kHard, "easy.txt:891: \"\" is not five letters A-Z"},
      {WithLine(kEasy, 12, FixtureWord(1)), kHard, "easy.txt:12: " + FixtureWord(1) + " repeats line 2"},
      {kEasy, WithLine(kHard, 299, FixtureWord(1000)), "hard.txt:299: " + FixtureWord(1000) + " repeats line 1"},
      {kEasy, WithLine(kHard, 7, FixtureWord(2)),
       "hard.txt:7: " + FixtureWord(2) + " is also in easy.txt (line 3)"},
      {Lines(0, 889), kHard, "easy.txt: 889 words, the game needs at least 890"},
      {kEasy, Lines(1000, 298), "hard.txt: 298 words, the game needs at least 299"},
      {kEasy, "", "hard.txt: 0 words, the game needs at least 299"},
  };
  for (const auto& row : table) {
    const WordFiles files = Convert(row.easy, row.hard);
    EXPECT_EQ(files.error, row.error);
    // An error in one list empties the output of both, including the list that was good.
    EXPECT_EQ(files.easy, "");
    EXPECT_EQ(files.hard, "");
  }
}

// The build step: both files on success; on a bad list a failure and nothing written.
TEST(WordLists, ConverterWritesBothFilesOrNone) {
  TestFolder folder;
  const std::string tool = std::string(VYX_BINARY_DIR) + "/tools/vyx-worddat";
  const auto run = [&](const std::string& easy, const std::string& hard) {
    folder.WriteFile("easy.txt", easy);
    folder.WriteFile("hard.txt", hard);
    // Returns false without failing when the folder is already there, so run can be called
    // repeatedly.
    std::filesystem::create_directory(folder.Path() / "game");
    // The paths are relative, so the command depends on the test folder being the working
    // directory.
    const std::string command = tool + " easy.txt hard.txt game 2>errors.txt";
    // std::system gives a wait status, not the exit code itself; WEXITSTATUS extracts the code.
    return WEXITSTATUS(std::system(command.c_str()));
  };
  ASSERT_EQ(run(kEasy, kHard), 0) << folder.ReadFile("errors.txt");
  EXPECT_EQ(folder.ReadFile("game/Vyx1.dat"), Convert(kEasy, kHard).easy);
  EXPECT_EQ(folder.ReadFile("game/Vyx2.dat"), Convert(kEasy, kHard).hard);

  const std::string before = folder.ReadFile("game/Vyx1.dat");
  // The easy list is valid but differs from the one already converted, so writing it before the
  // hard list is checked would change Vyx1.dat and fail the comparison below.
  EXPECT_EQ(run(Lines(5, 890), WithLine(kHard, 1, "abcde")), 1);
  EXPECT_EQ(folder.ReadFile("errors.txt"), "hard.txt:1: \"abcde\" is not five letters A-Z\n");
  EXPECT_EQ(folder.ReadFile("game/Vyx1.dat"), before);
  EXPECT_FALSE(folder.Exists("game/Vyx1.dat.tmp"));
  // Removed so that the next refused run also shows that no file is created where none was.
  std::filesystem::remove(folder.Path() / "game/Vyx1.dat");
  EXPECT_EQ(run(kEasy, ""), 1);
  EXPECT_FALSE(folder.Exists("game/Vyx1.dat"));
}

}  // namespace
