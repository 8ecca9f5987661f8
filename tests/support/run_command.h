#pragma once
// Other programs run from a test, without a shell: found on PATH, their exit code
// and output collected within a time limit.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// True when the program can be found on PATH.
bool ProgramAvailable(const std::string& name);

struct CommandResult {
  std::optional<int> code;  // nullopt: killed at the time limit, or ended by a signal
  std::string out, err;
};

// Runs `command` with standard input from /dev/null, in `folder` (the current one
// when empty).
CommandResult RunCommand(const std::vector<std::string>& command, const std::filesystem::path& folder = {},
                         std::chrono::milliseconds timeout = std::chrono::seconds(60));
