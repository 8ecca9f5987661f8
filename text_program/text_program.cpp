/*
 * Parses the command line, then hands the run to whichever RunStarted is linked in.
 */
#include "text_program.h"

#include "platform/standard_files.h"

int RunTextProgram(const TextProgram& program, int argc, char** argv) {
  platform::OpenClosedStandardFiles();
  TextProgramStart start{argv};
  // A value here is the exit code, and RunStarted is skipped.
  if (const auto answered = AnswerArguments(argc, argv, program.usage, &start.window, &start.refusal))
    return *answered;
  return RunStarted(program, start);
}
