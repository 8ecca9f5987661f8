/*
 * Ends a run with an error line, shown at once and also kept in a string for the platform
 * accessors to hand out or empty later.
 */
#include "platform/error_line.h"

#include <cstdio>

#include "platform/console.h"
#include "platform/halt.h"

namespace {
std::string pendingError;
}  // namespace

void RunError(int code, const std::string& where) {
  char line[512];
  std::snprintf(line, sizeof line, "Runtime error %03d at %s.", code, where.c_str());
  EndWithError(code, line);
}

void EndWithError(int code, const std::string& line) {
  WriteLn(line);
  // Must precede Halt, which does not return.
  pendingError = line + "\n";
  Halt(code);
}

namespace platform {
const std::string& PendingErrorLine() { return pendingError; }
void ClearPendingError() { pendingError.clear(); }
}  // namespace platform
