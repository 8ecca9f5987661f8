/*
 * Scans the C++ sources under a folder for string literals and reports the words in them that lack
 * a spoken form. ProgramTexts reads each chosen file whole and hands it to AddLiterals, which
 * passes over # lines, comments and character literals and decodes escapes through Escaped.
 * WordsWithoutSpokenForm sets the narration table first, then asks the narration code about each
 * text.
 */
#include "source_texts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The byte an escape sequence stands for; `at` is past the backslash and is moved past the sequence.
char Escaped(const std::string& src, size_t& at) {
  const char ch = src[at++];
  switch (ch) {
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 'b':
      return '\b';
    case 't':
      return '\t';
    case 'x': {
      size_t end = at;
      while (end < src.size() && std::isxdigit(static_cast<unsigned char>(src[end]))) ++end;
      // Takes as many hex digits as follow, as C++ does: in \x41g the digits are 41, which gives
      // 'A', and the scan goes on at g.
      const char byte = static_cast<char>(std::stoi(src.substr(at, end - at), nullptr, 16));
      at = end;
      return byte;
    }
    default:
      return ch;  // \\ \" \'
  }
}

void AddLiterals(const std::string& src, std::vector<std::string>& texts) {
  size_t at = 0;
  bool lineStart = true;
  while (at < src.size()) {
    const char ch = src[at];
    if (lineStart && ch == '#') {  // an include's file name is no text
      at = src.find('\n', at);
      if (at == std::string::npos) return;
      continue;
    }
    // Blanks leave the flag as it was, so an indented # still counts as starting its line.
    if (ch != ' ') lineStart = ch == '\n';
    if (src.compare(at, 2, "//") == 0) {
      at = src.find('\n', at);
      if (at == std::string::npos) return;
    } else if (src.compare(at, 2, "/*") == 0) {
      at = src.find("*/", at) + 2;
    } else if (ch == '\'') {
      ++at;
      while (src[at] != '\'') at += src[at] == '\\' ? 2 : 1;
      ++at;
    } else if (ch == '"') {
      std::string text;
      for (++at; src[at] != '"';) text += src[at] == '\\' ? Escaped(src, ++at) : src[at++];
      ++at;
      texts.push_back(text);
    } else {
      ++at;
    }
  }
}

}  // namespace

std::vector<std::string> ProgramTexts(std::string_view folder, const std::vector<std::string>& spokenAlready) {
  std::vector<std::string> texts;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(VYX_SOURCE_DIR) / folder)) {
    const auto name = entry.path().filename().string();
    const auto ext = entry.path().extension();
    if ((ext != ".cpp" && ext != ".h") || name == "main.cpp") continue;
    if (std::find(spokenAlready.begin(), spokenAlready.end(), name) != spokenAlready.end()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream src;
    src << file.rdbuf();
    AddLiterals(src.str(), texts);
  }
  return texts;
}

std::string WordsWithoutSpokenForm(std::string_view folder, const std::vector<std::string>& spokenAlready,
                                   std::span<const platform::SpokenWord> table) {
  platform::SetSpokenWords(table);
  // Sorted and free of duplicates, so the result does not depend on the order in which the
  // directory lists its files.
  std::set<std::string> missing;
  for (const auto& text : ProgramTexts(folder, spokenAlready))
    for (auto& word : platform::WordsWithoutSpokenForm(text)) missing.insert(std::move(word));
  std::string words;
  for (const auto& word : missing) words += (words.empty() ? "" : " ") + word;
  return words;
}
