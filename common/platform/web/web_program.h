#pragma once
// A program's run in the page: its folder ready, the browser backend, and the
// page told how the run ended.
#include <functional>

namespace platform {

// Runs `body` as RunProgram does and returns its exit code; the page learns the
// code and the program's last words (a runtime error, or the text screen it
// left).
int RunInPage(const std::function<void()>& body);

}  // namespace platform
