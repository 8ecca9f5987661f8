#pragma once
// Running one program on a device.
#include <functional>

#include "platform/device.h"
#include "platform/error_line.h"
#include "platform/halt.h"

// Runs one program on `device`: resets the platform state, runs `body`, and
// returns the exit code (0 when `body` returns). The device is shut down on
// every path.
int RunProgram(platform::Device& device, const std::function<void()>& body);

// The end of every run: an error line kept in view until a key, the last screen
// told, the device shut down. Returns the exit code. For Halt where it does not
// throw.
int FinishRun(platform::Device& device, int code);
