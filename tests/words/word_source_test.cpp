// Picking the secret word: the lists, the record numbers each level draws, the
// file work of one pick, and the failures the runtime reports.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game_state.h"
#include "headless_run.h"
#include "platform/file_system.h"
#include "test_folder.h"
#include "word_fixtures.h"
#include "words/words.h"

namespace {

// One drawn word, traced back to its list and record number through the fixture words. For random
// letters just `word` has a meaning.
struct Pick {
  bool hard;
  int index;
  std::string word;
};

// `count` picks at `level` in one program run; the run's exit code.
int PickMany(int16_t level, int count, std::vector<Pick>& picks, std::string* errors = nullptr) {
  // All picks share one run. They are appended to `picks`, so when a runtime error ends the run
  // early, the words drawn before it are still there.
  platform::HeadlessDevice device;
  const RunResult result = RunHeadless(device, [&] {
    game = GameState{};
    game.wordLevel = level;
    for (int i = 0; i < count; ++i) {
      PickWord();
      picks.push_back(
          {IsHardFixture(game.secretWord), FixtureIndex(game.secretWord), std::string(game.secretWord, 5)});
    }
  });
  if (errors) *errors = result.errorOutput;
  return result.exitCode;
}

// Repeated draws fall together, so the size is the number of different records drawn.
std::set<int> Indices(const std::vector<Pick>& picks, bool hard) {
  std::set<int> indices;
  for (const auto& pick : picks)
    if (pick.hard == hard) indices.insert(pick.index);
  return indices;
}

// Easy reads records 0 to 889, Hard 0 to 298, each one drawn, none beyond, from
// lists longer than that.
TEST(PickWord, EachListDrawsItsFirstRecordsOnly) {
  const struct {
    int16_t level;
    bool hard;
    int used;
  } table[] = {{Easy, false, 890}, {Hard, true, 299}};
  for (const auto& row : table) {
    TestFolder folder;
    // Both lists are longer than the range in use, so a draw beyond it would show up as a too high
    // index instead of a read error.
    folder.WriteFile("Vyx1.dat", FixtureList(1000));
    folder.WriteFile("Vyx2.dat", FixtureList(400, true));
    std::vector<Pick> picks;
    // Twenty draws per record, 17800 for Easy, leave a given record undrawn with a chance of about
    // e^-20.
    ASSERT_EQ(PickMany(row.level, 20 * row.used, picks), 0);
    const auto indices = Indices(picks, row.hard);
    // This many different indices, with the lowest 0 and the highest used - 1, means no record in
    // between was missed.
    EXPECT_EQ(indices.size(), static_cast<size_t>(row.used)) << row.level;
    EXPECT_EQ(*indices.begin(), 0);
    EXPECT_EQ(*indices.rbegin(), row.used - 1);
    EXPECT_TRUE(Indices(picks, !row.hard).empty());
  }
}

TEST(PickWord, EasyAndHardChoosesTheListFirstHalfEach) {
  TestFolder folder;
  folder.WriteFile("Vyx1.dat", FixtureList(890));
  folder.WriteFile("Vyx2.dat", FixtureList(299, true));
  std::vector<Pick> picks;
  ASSERT_EQ(PickMany(EasyAndHard, 4000, picks), 0);
  const auto hard = std::count_if(picks.begin(), picks.end(), [](const Pick& p) { return p.hard; });
  // The share of 4000 even draws has a standard deviation of about 0.008, so 0.04 is five of them.
  // Drawing in proportion to the list lengths would give about 0.25.
  EXPECT_NEAR(hard / 4000.0, 0.5, 0.04);  // not 299 / 1189
  EXPECT_LE(*Indices(picks, false).rbegin(), 889);
  EXPECT_LE(*Indices(picks, true).rbegin(), 298);
}

TEST(PickWord, ShortHardListEndsWithReadPastEnd) {
  TestFolder folder;
  folder.WriteFile("Vyx2.dat", FixtureList(250, true));
  std::vector<Pick> picks;
  std::string errors;
  // Records 250 to 298 are not in the file, so each pick has a chance of 49 in 299 of ending the
  // run; 1000 picks all but surely meet one. The exit code is the number of the runtime error.
  EXPECT_EQ(PickMany(Hard, 1000, picks, &errors), 100);
  EXPECT_NE(errors.find("Runtime error 100"), std::string::npos) << errors;
  for (const auto& pick : picks) EXPECT_LT(pick.index, 250);
}

// A list is only needed when a word is picked from it.
TEST(PickWord, MissingListIsNoticedOnlyWhenUsed) {
  {
    TestFolder folder;
    folder.WriteFile("Vyx1.dat", FixtureList(890));
    std::vector<Pick> picks;
    EXPECT_EQ(PickMany(Easy, 100, picks), 0);
    std::string errors;
    // Same folder, but the Hard list is not there: the first pick ends the run with error 2, file
    // not found.
    EXPECT_EQ(PickMany(Hard, 1, picks, &errors), 2);
    EXPECT_NE(errors.find("Runtime error 002"), std::string::npos) << errors;
  }
  // Random letters need no file, so the empty folder stops just the Easy pick.
  TestFolder empty;
  std::vector<Pick> picks;
  EXPECT_EQ(PickMany(RandomLetters, 100, picks), 0);
  EXPECT_EQ(PickMany(Easy, 1, picks), 2);
}

// Levels the settings programs never write play as Easy.
TEST(PickWord, UnknownLevelPlaysAsEasy) {
  for (int16_t level : {-1, 4, 300}) {
    TestFolder folder;
    folder.WriteFile("Vyx1.dat", FixtureList(1000));
    std::vector<Pick> picks;
    // A pick from the Hard list would fail here, as its file does not exist.
    ASSERT_EQ(PickMany(level, 3000, picks), 0) << level;
    EXPECT_EQ(*Indices(picks, false).rbegin(), 889) << level;
  }
}

TEST(PickWord, LengthByteIsNotRead) {
  // None of these is the true length, 5, yet the word must come out whole.
  for (char length : {'\0', '\x09', '\xff'}) {
    TestFolder folder;
    folder.WriteFile("Vyx1.dat", FixtureList(890, false, length));
    std::vector<Pick> picks;
    ASSERT_EQ(PickMany(Easy, 50, picks), 0);
    for (const auto& pick : picks) EXPECT_EQ(pick.word, FixtureWord(pick.index));
  }
}

TEST(PickWord, RandomLettersAreAnyOfAToZAtEveryPlace) {
  TestFolder folder;  // no list at all
  std::vector<Pick> picks;
  ASSERT_EQ(PickMany(RandomLetters, 3000, picks), 0);
  std::set<char> seen[5];
  bool repeat = false;
  for (const auto& pick : picks) {
    for (int i = 0; i < 5; ++i) {
      ASSERT_GE(pick.word[i], 'A');
      ASSERT_LE(pick.word[i], 'Z');
      seen[i].insert(pick.word[i]);
    }
    // About a third of random words repeat a letter, since 26 x 25 x 24 x 23 x 22 / 26^5 is 0.66,
    // so 3000 picks are plenty to see one.
    repeat = repeat || std::set<char>(pick.word.begin(), pick.word.end()).size() < 5;
  }
  for (const auto& letters : seen) EXPECT_EQ(letters.size(), 26u);
  EXPECT_TRUE(repeat);
}

// Counts the OS calls behind the typed file.
class CountingFiles : public platform::FileSystem {
 public:
  int Open(const char* path, int flags, mode_t mode) override {
    ++opens;
    // Once one open asks for more than reading, this stays false. O_ACCMODE masks out the flags
    // that are not about access.
    readOnly = readOnly && (flags & O_ACCMODE) == O_RDONLY;
    return FileSystem::Open(path, flags, mode);
  }
  ssize_t ReadAt(int fd, void* buffer, size_t size, off_t offset) override {
    // Notes the size and offset asked for, whatever the read then returns.
    reads.emplace_back(size, offset);
    return FileSystem::ReadAt(fd, buffer, size, offset);
  }
  int CloseFd(int fd) override {
    ++closes;
    return FileSystem::CloseFd(fd);
  }
  int opens = 0, closes = 0;
  bool readOnly = true;
  std::vector<std::pair<size_t, off_t>> reads;
};

TEST(PickWord, OnePickIsOneOpenOneRecordReadOneClose) {
  TestFolder folder;
  folder.WriteFile("Vyx1.dat", FixtureList(890));
  folder.WriteFile("Vyx2.dat", FixtureList(299, true));
  CountingFiles files;
  // Installed after the lists are written, so the counts cover the run alone.
  platform::SetFileSystem(&files);
  std::vector<Pick> picks;
  const int code = PickMany(EasyAndHard, 40, picks);
  // Taken out before the first ASSERT, which may leave the test and destroy `files` while it is
  // still installed.
  platform::SetFileSystem(nullptr);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(files.opens, 40);
  EXPECT_EQ(files.closes, 40);
  EXPECT_TRUE(files.readOnly);
  ASSERT_EQ(files.reads.size(), 40u);
  for (size_t i = 0; i < picks.size(); ++i) {
    EXPECT_EQ(files.reads[i].first, 6u);
    // Records are 6 bytes with no header before them: index 3 is read at offset 18, and index 889
    // at 5334.
    EXPECT_EQ(files.reads[i].second, 6 * picks[i].index);
  }
}

}  // namespace
