#include "command_line.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int Print(const char* text) {
  std::fputs(text, stdout);
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  std::perror("standard output");
  return 1;
}

// The argument as one line: control bytes shown as '?'.
std::string Printable(const char* argument) {
  std::string text(argument);
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  return text;
}

}  // namespace

std::optional<int> AnswerArguments(int argc, char** argv, const ProgramUsage& usage, bool* window) {
  if (argc < 2) return std::nullopt;
  const char* first = argv[1];
  if (window && argc == 2 && std::strcmp(first, "--window") == 0) {
    *window = true;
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
  const char* wrong = help || version ? argv[2] : first;
  std::fprintf(stderr, "%s: unexpected argument '%s' (try --help)\n", usage.name, Printable(wrong).c_str());
  return 1;
}

const char* ProgramVersion() { return VYX_VERSION; }
