// The committed word lists against the hand review and against the tool that
// makes them from their sources.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "file_bytes.h"
#include "test_folder.h"

namespace {

const std::string kSource = VYX_SOURCE_DIR;

std::set<std::string> ListWords(const std::string& name) {
  std::istringstream lines(ReadBytes(kSource + "/data/words/" + name));
  std::set<std::string> words;
  for (std::string word; lines >> word;) words.insert(word);
  return words;
}

// The tab-separated fields of each row of a review file (# starts a comment line).
std::vector<std::vector<std::string>> ReviewRows(const std::string& name) {
  std::istringstream lines(ReadBytes(kSource + "/tools/wordlists/" + name));
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    rows.push_back(fields);
  }
  return rows;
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

// Every word in a list is one the review kept or moved into that list; a
// blocked word is in none.
TEST(WordReview, ListsKeepTheReview) {
  const auto easy = ListWords("easy.txt"), hard = ListWords("hard.txt");
  ASSERT_GE(easy.size(), 890u);
  ASSERT_GE(hard.size(), 299u);
  std::map<std::string, std::string> plays;  // word: the list the review puts it in, "" if blocked
  size_t blocked = 0;
  for (const auto& row : ReviewRows("review.tsv")) {
    ASSERT_EQ(row.size(), 6u) << row[0];
    plays[row[0]] = row[3] == "blocked" ? "" : row[2];
    blocked += row[3] == "blocked";
  }
  ASSERT_GT(blocked, 100u);
  for (const auto& [name, words] : {std::pair{"easy", easy}, std::pair{"hard", hard}})
    for (const auto& word : words) {
      ASSERT_TRUE(plays.count(word)) << word << " in " << name << ".txt was not reviewed";
      EXPECT_EQ(plays[word], name) << word << " in " << name << ".txt";
    }
}

// No two words of the lists mean one thing: not a clown twice as spelling
// variants (KLAUN and KLOWN, duplicates.txt), nor a shrub as an everyday and a
// bookish word (KRZAK and KRZEW, synonyms.txt). The words past the cut count
// too, since blocking a played word brings the next one into play.
TEST(WordReview, NoTwoPlayedWordsAreDuplicatesOfMeaning) {
  std::set<std::string> listed = ListWords("easy.txt");
  listed.merge(ListWords("hard.txt"));
  for (const char* file : {"duplicates.txt", "synonyms.txt"}) {
    SCOPED_TRACE(file);
    const auto groups = ReviewRows(file);
    ASSERT_GE(groups.size(), 10u);
    for (const auto& group : groups) {
      ASSERT_EQ(group.size(), 2u) << group[0];
      std::istringstream words(group[0]);
      std::vector<std::string> both;
      for (std::string word; words >> word;)
        if (listed.contains(word)) both.push_back(word);
      EXPECT_LE(both.size(), 1u) << group[0] << ": " << group[1];
    }
  }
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
    EXPECT_EQ(FirstDifference(folder.ReadFile(name), ReadBytes(kSource + "/data/words/" + name)), "") << name;
}

}  // namespace
