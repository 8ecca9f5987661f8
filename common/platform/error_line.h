#pragma once
// The errors that end a program: the line on the screen at once and, once the
// device is shut down (a terminal restored, a window closed), once on standard
// error, where it stays readable whole.
#include <string>

// The failed I/O check: "Runtime error NNN at WHERE" as EndWithError shows it.
[[noreturn]] void RunError(int code, const std::string& where);
// Writes `line` on the screen, keeps it for standard error, then Halt(code).
[[noreturn]] void EndWithError(int code, const std::string& line);

namespace platform {
// The line (with its line break) the run ended with; empty when it ended without one.
const std::string& PendingErrorLine();
void ClearPendingError();
}  // namespace platform
