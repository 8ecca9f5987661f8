// The built word-list files of the game folder: their layout, their counts, and
// (where Debian's wpolish is installed) that every word is a Polish word.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "file_bytes.h"

namespace {

const std::filesystem::path kGameDir = VYX_GAME_DIR;
const char* kDictionary = "/usr/share/dict/polish";

// Skips each record's leading length byte. An incomplete record at the end is dropped silently, so
// it is the size check in RecordsCountsAndLetters that catches a truncated file.
std::vector<std::string> Words(const std::string& bytes) {
  std::vector<std::string> words;
  for (size_t at = 0; at + 6 <= bytes.size(); at += 6) words.push_back(bytes.substr(at + 1, 5));
  return words;
}

// Expand this directly in a test body: GTEST_SKIP returns from the function it stands in, so
// inside a helper the test itself would run on. One missing file is enough to skip.
#define SKIP_WITHOUT_WORD_FILES()                                                                         \
  if (!std::filesystem::exists(kGameDir / "Vyx1.dat") || !std::filesystem::exists(kGameDir / "Vyx2.dat")) \
  GTEST_SKIP() << "no Vyx1.dat/Vyx2.dat in " << kGameDir

TEST(WordFiles, RecordsCountsAndLetters) {
  SKIP_WITHOUT_WORD_FILES();
  // Shared by both files, so a word that is in both lists fails just like one repeated within a
  // list.
  std::set<std::string> seen;
  for (const auto& [name, minimum] : {std::pair{"Vyx1.dat", 890}, std::pair{"Vyx2.dat", 299}}) {
    SCOPED_TRACE(name);
    const std::string bytes = ReadBytes(kGameDir / name);
    EXPECT_EQ(bytes.size() % 6, 0u);
    EXPECT_GE(static_cast<int>(bytes.size() / 6), minimum);
    for (size_t at = 0; at < bytes.size(); at += 6) EXPECT_EQ(bytes[at], 5) << "record " << at / 6;
    for (const auto& word : Words(bytes)) {
      for (char c : word) EXPECT_TRUE(c >= 'A' && c <= 'Z') << word;
      EXPECT_TRUE(seen.insert(word).second) << word << " twice";
    }
  }
}

// A dictionary word in upper case without Polish marks; "" when it has other letters.
std::string Plain(const std::string& word) {
  // Keys are the two-byte UTF-8 forms, upper and lower case alike, since toupper below handles
  // only single-byte letters.
  static const std::map<std::string, char> kMarked = {
      {"\xC4\x84", 'A'}, {"\xC4\x85", 'A'}, {"\xC4\x86", 'C'}, {"\xC4\x87", 'C'}, {"\xC4\x98", 'E'},
      {"\xC4\x99", 'E'}, {"\xC5\x81", 'L'}, {"\xC5\x82", 'L'}, {"\xC5\x83", 'N'}, {"\xC5\x84", 'N'},
      {"\xC3\x93", 'O'}, {"\xC3\xB3", 'O'}, {"\xC5\x9A", 'S'}, {"\xC5\x9B", 'S'}, {"\xC5\xB9", 'Z'},
      {"\xC5\xBA", 'Z'}, {"\xC5\xBB", 'Z'}, {"\xC5\xBC", 'Z'}};
  std::string plain;
  for (size_t i = 0; i < word.size();) {
    // Unsigned, because where char is signed a UTF-8 byte would be negative, pass the ASCII test
    // and reach isalpha out of its range.
    const unsigned char c = word[i];
    if (c < 0x80) {
      if (!std::isalpha(c)) return "";
      plain.push_back(static_cast<char>(std::toupper(c)));
      ++i;
      continue;
    }
    // Takes two bytes as one letter: "\xC5\xBC" followed by "aba" becomes ZABA. A cut-off or
    // unlisted sequence is not found and rejects the whole word.
    const auto marked = kMarked.find(word.substr(i, 2));
    if (marked == kMarked.end()) return "";
    plain.push_back(marked->second);
    i += 2;
  }
  return plain;
}

TEST(WordFiles, EveryWordIsInThePolishDictionary) {
  SKIP_WITHOUT_WORD_FILES();
  if (!std::filesystem::exists(kDictionary)) GTEST_SKIP() << "wpolish is not installed";
  std::set<std::string> dictionary;
  std::ifstream in(kDictionary);
  // Lengths are in bytes: five letters of one or two bytes each take 5 to 10, and the exact letter
  // count is checked after conversion.
  for (std::string line; std::getline(in, line);)
    if (line.size() >= 5 && line.size() <= 10)
      if (std::string plain = Plain(line); plain.size() == 5) dictionary.insert(plain);
  // An unreadable dictionary fails once here instead of once for every word below.
  ASSERT_FALSE(dictionary.empty());
  for (const char* name : {"Vyx1.dat", "Vyx2.dat"})
    for (const auto& word : Words(ReadBytes(kGameDir / name)))
      EXPECT_TRUE(dictionary.count(word)) << word << " (" << name << ") is not in " << kDictionary;
}

}  // namespace
