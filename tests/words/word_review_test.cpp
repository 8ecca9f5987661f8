// The committed word lists against the hand review and against the tool that
// makes them from their sources.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "test_folder.h"

namespace {

const std::string kSource = VYX_SOURCE_DIR;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::set<std::string> ListWords(const std::string& name) {
  std::istringstream lines(ReadAll(kSource + "/data/words/" + name));
  std::set<std::string> words;
  for (std::string word; lines >> word;) words.insert(word);
  return words;
}

// The words of a review file whose note matches (any note when `note` is empty).
std::set<std::string> ReviewWords(const std::string& name, const std::string& note = "") {
  std::ifstream in(kSource + "/tools/wordlists/" + name);
  std::set<std::string> words;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t space = line.find(' ');
    if (note.empty() || line.substr(space + 1) == note) words.insert(line.substr(0, space));
  }
  return words;
}

// "" when both texts are equal, else their first differing line.
std::string FirstDifference(const std::string& made, const std::string& committed) {
  std::istringstream a(made), b(committed);
  std::string x, y;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, x)), moreB = static_cast<bool>(std::getline(b, y));
    if (!moreA && !moreB) return made == committed ? "" : "the same lines, other line ends";
    if (moreA != moreB || x != y)
      return "line " + std::to_string(line) + ": make.sh writes \"" + (moreA ? x : "(end)") +
             "\", the file holds \"" + (moreB ? y : "(end)") + "\"";
  }
}

TEST(WordReview, ListsKeepTheReview) {
  const auto easy = ListWords("easy.txt"), hard = ListWords("hard.txt");
  ASSERT_GE(easy.size(), 890u);
  ASSERT_GE(hard.size(), 299u);
  const auto blocked = ReviewWords("blocklist.txt");
  ASSERT_GT(blocked.size(), 100u);
  for (const auto& word : blocked) {
    EXPECT_FALSE(easy.count(word)) << word << " is blocked but in easy.txt";
    EXPECT_FALSE(hard.count(word)) << word << " is blocked but in hard.txt";
  }
  for (const auto& word : ReviewWords("levels.txt", "hard")) EXPECT_FALSE(easy.count(word)) << word;
  for (const auto& word : ReviewWords("levels.txt", "easy")) EXPECT_FALSE(hard.count(word)) << word;
}

// Where the sources are installed (tools/install-deps.sh does it) in the versions
// the lists were made from, make.sh must write the committed files byte for byte.
TEST(WordReview, ListsAreWhatMakeShMakes) {
  const char* fetched = std::getenv("VYX_WORD_SOURCES");
  const std::string sources = fetched && *fetched ? fetched : "/var/cache/vyx/word-sources";
  TestFolder folder;
  const std::string command = "VYX_WORD_SOURCES='" + sources + "' sh '" + kSource +
                              "/tools/wordlists/make.sh' --out . >output.txt 2>errors.txt";
  const int status = WEXITSTATUS(std::system(command.c_str()));
  if (status == 77) GTEST_SKIP() << folder.ReadFile("errors.txt");
  ASSERT_EQ(status, 0) << folder.ReadFile("errors.txt");
  // Other versions of the sources may give other lists; that is no fault of the tool.
  if (folder.ReadFile("errors.txt").find("warning") != std::string::npos)
    GTEST_SKIP() << folder.ReadFile("errors.txt");
  for (const char* name : {"easy.txt", "hard.txt"})
    EXPECT_EQ(FirstDifference(folder.ReadFile(name), ReadAll(kSource + "/data/words/" + name)), "") << name;
}

}  // namespace
