#pragma once
// The one main of SETUP and ZORDAN. Each program's main.cpp is built twice: as
// the terminal program, which links no window library, and as its window
// program beside it, NAME-window, which the terminal program becomes (exec) for
// --window. A run in the terminal so maps neither SDL nor X.
#include "command_line.h"

struct TextProgram {
  ProgramUsage usage;       // usage.name: "SETUP", "ZORDAN", in error lines too
  const char* title;        // the window's title
  const char* windowClass;  // its WM_CLASS, as the desktop entry's StartupWMClass names it
  void (*run)();
};

// Answers --help and --version, or runs `program` in the terminal or in its
// window; the exit code.
int RunTextProgram(const TextProgram& program, int argc, char** argv);

// What the command line asked for, once --help and --version are answered.
struct TextProgramStart {
  char** argv;
  bool window = false;
  const char* refusal = nullptr;  // the launcher's line to show in the window (--refusal)
};

// The run on the program's backend: the terminal program's and the window
// program's each link their own.
int RunStarted(const TextProgram& program, const TextProgramStart& start);
