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
// is given (then set to true). Otherwise the exit code after the answer: 0 for
// --help or --version, 1 for anything else (one line on standard error naming the
// argument), 1 too when standard output cannot be written.
std::optional<int> AnswerArguments(int argc, char** argv, const ProgramUsage& usage, bool* window = nullptr);

// The version the build carries ("1.0.0").
const char* ProgramVersion();
