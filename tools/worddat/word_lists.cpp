/*
 * Checks two word lists and turns them into the game's record files. ConvertWordLists parses each
 * list, then looks for words found in both, then checks the counts, and builds the bytes only once
 * all of that has passed. The first problem found stops the work, so a result with an error has
 * both files empty.
 */
#include "word_lists.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

struct Word {
  std::string letters;
  int line;
};

// The size must be exactly five, so an empty line fails, and so does a word with a carriage return
// left by CRLF line ends.
bool IsWord(std::string_view line) {
  return line.size() == 5 && std::all_of(line.begin(), line.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::string Where(std::string_view name, int line) {
  return std::string(name) + ":" + std::to_string(line) + ": ";
}

// Shows the line as it is, with bytes that would not print as \xNN.
std::string Quoted(std::string_view line) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string text = "\"";
  for (unsigned char c : line) {
    if (c >= 32 && c < 127 && c != '"' && c != '\\') {
      text.push_back(static_cast<char>(c));
    } else {
      // One digit for each half of the byte: a carriage return, 13, shows as \x0D.
      text += "\\x";
      text.push_back(kHex[c >> 4]);
      text.push_back(kHex[c & 15]);
    }
  }
  return text + "\"";
}

// The words of one list in their order; an error for a bad line or a repeat.
std::vector<Word> ParseList(std::string_view text, std::string_view name, std::string& error) {
  std::vector<Word> words;
  std::map<std::string, int, std::less<>> seen;
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A single newline at the very end leaves the text empty and ends the loop; a blank line
    // elsewhere is an error.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    if (!IsWord(line)) {
      error = Where(name, number) + Quoted(line) + " is not five letters A-Z";
      return {};
    }
    // emplace keeps an entry already there, so on a repeat `at` holds the line where the word
    // first stood.
    const auto [at, fresh] = seen.emplace(std::string(line), number);
    if (!fresh) {
      error = Where(name, number) + std::string(line) + " repeats line " + std::to_string(at->second);
      return {};
    }
    words.push_back({std::string(line), number});
  }
  return words;
}

// KOLEJ becomes 05 4B 4F 4C 45 4A.
std::string Records(const std::vector<Word>& words) {
  std::string bytes;
  for (const auto& word : words) {
    bytes.push_back(5);
    bytes += word.letters;
  }
  return bytes;
}

}  // namespace

WordFiles ConvertWordLists(std::string_view easyText, std::string_view easyName, std::string_view hardText,
                           std::string_view hardName) {
  WordFiles files;
  const auto easy = ParseList(easyText, easyName, files.error);
  if (!files.error.empty()) return files;
  const auto hard = ParseList(hardText, hardName, files.error);
  if (!files.error.empty()) return files;

  // The keys are views into the words of `easy`, which must stay alive and unchanged while the map
  // is in use.
  std::map<std::string_view, int> easyLines;
  for (const auto& word : easy) easyLines.emplace(word.letters, word.line);
  for (const auto& word : hard) {
    if (const auto at = easyLines.find(word.letters); at != easyLines.end()) {
      files.error = Where(hardName, word.line) + word.letters + " is also in " + std::string(easyName) +
                    " (line " + std::to_string(at->second) + ")";
      return files;
    }
  }
  const auto tooShort = [&](std::string_view name, size_t count, int minimum) {
    files.error = std::string(name) + ": " + std::to_string(count) + " words, the game needs at least " +
                  std::to_string(minimum);
  };
  if (static_cast<int>(easy.size()) < kEasyMinimum) {
    tooShort(easyName, easy.size(), kEasyMinimum);
    return files;
  }
  if (static_cast<int>(hard.size()) < kHardMinimum) {
    tooShort(hardName, hard.size(), kHardMinimum);
    return files;
  }
  files.easy = Records(easy);
  files.hard = Records(hard);
  return files;
}
