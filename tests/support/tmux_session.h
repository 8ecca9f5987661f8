#pragma once
// A built program run for real in a detached tmux terminal: type into it, read
// its screen, wait for its end. Each session has its own tmux server (its own
// socket), so tests running side by side never meet.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// True when the tmux client can be run; tests skip themselves otherwise.
bool TmuxAvailable();

struct TmuxOptions {
  int columns = 80;
  int rows = 25;
  std::string terminal = "tmux-256color";  // TERM inside the pane
  std::vector<std::string> environment;    // extra "NAME=value" for the program

  // The defaults, on the terminal type `terminal`.
  static TmuxOptions OfTerminal(std::string terminal) {
    TmuxOptions options;
    options.terminal = std::move(terminal);
    return options;
  }
};

class TmuxSession {
 public:
  using Ms = std::chrono::milliseconds;

  // Starts `program` (no arguments) in `folder` as its current directory.
  TmuxSession(const std::filesystem::path& program, const std::filesystem::path& folder,
              const TmuxOptions& options = {});
  // Starts `command` (the program, then its arguments) in `folder`.
  TmuxSession(const std::vector<std::string>& command, const std::filesystem::path& folder,
              const TmuxOptions& options = {});
  ~TmuxSession();  // kills the session's server and with it the program if still running
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Typed as it stands, character by character.
  void SendText(std::string_view text);
  // One key by its tmux name: "Enter", "Escape", "Up", "BSpace", "F1", "C-c" ...
  void SendKey(std::string_view keyName);
  // Pasted, as the terminal's paste sends it: marked as a paste where the program
  // asked for that (bracketed paste mode).
  void Paste(std::string_view text);
  // Bytes as the terminal would send them (a mouse report, say), unparsed by tmux.
  void SendBytes(std::string_view bytes);

  // From now on every byte the program writes to the terminal is appended to `file`.
  void RecordOutput(const std::filesystem::path& file);

  // The terminal changes its size, as when the user resizes the window.
  void Resize(int columns, int rows);

  // The pane's visible screen: one line per row, trailing blanks cut, UTF-8;
  // `withStyles`: with the escape sequences of colours and attributes in it.
  std::string Capture(bool withStyles = false) const;
  // Polls the screen until it contains `text`; false at the timeout.
  bool WaitForText(std::string_view text, Ms timeout = Ms(5000)) const;

  // A tmux format about the pane, expanded: "#{alternate_on}", "#{mouse_any_flag}" ...
  std::string Query(std::string_view format) const;

  // The program's process id, to send it a signal; 0 when it is not running.
  int ProgramPid() const;

  // True once the program has ended (the pane stays, showing its last screen).
  bool Exited() const;
  // The program's exit code once it has ended (128 + n after signal n);
  // nullopt when it still runs at the timeout.
  std::optional<int> WaitForExit(Ms timeout = Ms(5000)) const;

 private:
  std::string Tmux(const std::vector<std::string>& args) const;
  std::optional<int> ExitCode() const;
  std::filesystem::path statusFolder_;  // where the pane's shell leaves the exit code
  std::string socket_;
  std::string target_;
};
