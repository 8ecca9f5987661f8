#pragma once
// The window probe started as its own process: its lines of standard output
// read with time limits, its exit code awaited.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "x_display.h"

class ProbeProcess {
 public:
  // Runs `program mode` in `folder`; the program alone when `mode` is empty.
  // Standard error is kept for ErrorOutput.
  ProbeProcess(const std::filesystem::path& program, const std::string& mode, const std::filesystem::path& folder);
  // Runs `command` (the program, found on PATH, then its arguments; no shell) in `folder`.
  ProbeProcess(const std::vector<std::string>& command, const std::filesystem::path& folder);
  ~ProbeProcess();  // kills the probe if it still runs
  ProbeProcess(const ProbeProcess&) = delete;
  ProbeProcess& operator=(const ProbeProcess&) = delete;

  // Reads lines until one equals `line`; false at the timeout or the end of output.
  bool WaitForLine(const std::string& line, Ms timeout = Ms(10000));
  // Every line read so far.
  const std::vector<std::string>& Lines() const { return lines_; }
  // The exit code; nullopt when it still runs at the timeout or died of a signal.
  std::optional<int> WaitForExit(Ms timeout = Ms(10000));
  int Pid() const { return pid_; }
  // What the program wrote to standard error so far (all of it once it has ended).
  std::string ErrorOutput();

 private:
  int pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::string errors_;
  std::string pending_;
  std::vector<std::string> lines_;
};
