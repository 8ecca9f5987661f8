#pragma once
// The programs play without arguments (SETUP and ZORDAN also with --window alone);
// --help and --version answer on standard output and end the program before any
// screen is opened or any file touched.
#include <optional>

struct ProgramUsage {
  const char* name;  // as the player starts it: "Vyx", "SETUP", "ZORDAN"
  const char* text;  // the --help text, ending in a line break
};

// nullopt when the program runs: no arguments, or --window alone where `window`
// is given (then set to true), or `--window --refusal LINE` where `refusal` is
// given too (then pointed at LINE). Otherwise the exit code after the answer: 0
// for --help or --version, 1 for anything else (one line on standard error naming
// the argument), 1 too when standard output cannot be written.
std::optional<int> AnswerArguments(int argc, char** argv, const ProgramUsage& usage, bool* window = nullptr,
                                   const char** refusal = nullptr);

// The run for `--refusal`: a launcher that refused the game folder, started from
// the desktop menu, has the program show its line (UTF-8) in the window, as the
// program's own error lines are shown, until a key; exit code 1. No file is touched.
[[noreturn]] void ShowRefusal(const char* line);

// The version the build carries ("1.0.0").
const char* ProgramVersion();
