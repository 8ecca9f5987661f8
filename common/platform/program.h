#pragma once
// Running one program on a device, and its ends: Halt and the runtime error.
#include <functional>
#include <string>

#include "device.h"
#include "halt.h"

// The failed I/O check: "Runtime error NNN at WHERE" as EndWithError shows it.
[[noreturn]] void RunError(int code, const std::string& where);
// An error that ends the program: the line on the screen at once and, once the
// device is shut down (a terminal restored, a window closed), once on standard
// error, where it stays readable whole; then Halt(code).
[[noreturn]] void EndWithError(int code, const std::string& line);

// Runs one program on `device`: resets the platform state, runs `body`, and
// returns the exit code (0 when `body` returns). The device is shut down on
// every path.
int RunProgram(platform::Device& device, const std::function<void()>& body);
