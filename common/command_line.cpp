/*
 * Settles the command line before a program starts. AnswerArguments either lets the run go on
 * (nullopt), filling in the caller's window and refusal outputs, or prints an answer and hands
 * back an exit code. A refusal line picked up there is meant for ShowRefusal, which recodes it for
 * the screen and ends the program.
 */
#include "command_line.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/cp437.h"
#include "platform/error_line.h"
#include "platform/utf8.h"

namespace {

int Print(const char* text) {
  std::fputs(text, stdout);
  // Output is buffered, so a failed write may show up only at the flush; ferror also catches one
  // that failed earlier.
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  std::perror("standard output");
  return 1;
}

// The argument as one line: control bytes shown as '?'.
std::string Printable(const char* argument) {
  std::string text(argument);
  // The cast keeps UTF-8 bytes of 128 and up, which would be negative as signed char and turn into
  // '?'.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  return text;
}

}  // namespace

std::optional<int> AnswerArguments(int argc, char** argv, const ProgramUsage& usage, bool* window,
                                   const char** refusal) {
  if (argc < 2) return std::nullopt;
  const char* first = argv[1];
  if (window && argc == 2 && std::strcmp(first, "--window") == 0) {
    *window = true;
    return std::nullopt;
  }
  if (window && refusal && argc == 4 && std::strcmp(first, "--window") == 0 &&
      std::strcmp(argv[2], "--refusal") == 0) {
    *window = true;
    *refusal = argv[3];
    return std::nullopt;
  }
  const bool help = std::strcmp(first, "--help") == 0;
  const bool version = std::strcmp(first, "--version") == 0;
  if ((help || version) && argc == 2) {
    if (help) return Print(usage.text);
    char line[80];
    std::snprintf(line, sizeof line, "%s (Vyx) %s\n", usage.name, ProgramVersion());
    return Print(line);
  }
  // Here --help or --version has something after it, so argv[2] exists: `--help x` names x.
  const char* wrong = help || version ? argv[2] : first;
  std::fprintf(stderr, "%s: unexpected argument '%s' (try --help)\n", usage.name, Printable(wrong).c_str());
  return 1;
}

const char* ProgramVersion() { return VYX_VERSION; }

void ShowRefusal(const char* line) {
  // The screen's text is code page 437; what it has no glyph for shows as '?'.
  const std::string_view utf8(line);
  std::string text;
  // DecodeUtf8 moves pos past the character it read, which is what ends the loop.
  for (size_t pos = 0; pos < utf8.size();) {
    const int code = platform::UnicodeToCp437(platform::DecodeUtf8(utf8, pos));
    text.push_back(static_cast<char>(code > 0 ? code : '?'));
  }
  EndWithError(1, text);
}
