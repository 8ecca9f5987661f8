#include "tmux_session.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace {

struct Output {
  int status = -1;  // wait status of the tmux client
  std::string text;
};

// Runs the tmux client with `args`, standard output captured; no shell in between.
Output RunTmux(const std::vector<std::string>& args) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  std::vector<char*> argv;
  std::string name = "tmux";
  argv.push_back(name.data());
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    int devNull = open("/dev/null", O_RDONLY);
    if (devNull >= 0) dup2(devNull, STDIN_FILENO);
    execvp("tmux", argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  Output out;
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) out.text.append(buffer, n);
  close(pipeFds[0]);
  while (waitpid(pid, &out.status, 0) < 0 && errno == EINTR) {
  }
  return out;
}

bool Succeeded(const Output& out) { return WIFEXITED(out.status) && WEXITSTATUS(out.status) == 0; }

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') quoted += "'\\''";
    else quoted += c;
  }
  return quoted + "'";
}

std::string NewSocketName() {
  static std::atomic<int> counter{0};
  return "vyx-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

template <class Done>
bool PollUntil(std::chrono::milliseconds timeout, Done done) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace

bool TmuxAvailable() { return Succeeded(RunTmux({"-V"})); }

TmuxSession::TmuxSession(const std::filesystem::path& program, const std::filesystem::path& folder,
                         const TmuxOptions& options)
    : socket_(NewSocketName()), target_("vyx") {
  // A dead pane keeps its last screen and its exit status, with no message
  // of tmux's own written over it; no status line takes a row of the screen.
  std::vector<std::string> args = {
      "-u", "-f", "/dev/null", "-L", socket_, "start-server", ";",
      "set-option", "-g", "remain-on-exit", "on", ";",
      "set-option", "-g", "remain-on-exit-format", "", ";",
      "set-option", "-g", "status", "off", ";",
      "set-option", "-g", "default-terminal", options.terminal, ";",
      "new-session", "-d", "-s", target_, "-x", std::to_string(options.columns),
      "-y", std::to_string(options.rows), "-c", folder.string()};
  for (const auto& variable : options.environment) {
    args.push_back("-e");
    args.push_back(variable);
  }
  args.push_back("exec " + ShellQuote(program.string()));
  if (!Succeeded(RunTmux(args))) throw std::runtime_error("tmux could not start " + program.string());
}

TmuxSession::~TmuxSession() { RunTmux({"-L", socket_, "kill-server"}); }

std::string TmuxSession::Tmux(const std::vector<std::string>& args) const {
  std::vector<std::string> all = {"-u", "-L", socket_};
  all.insert(all.end(), args.begin(), args.end());
  Output out = RunTmux(all);
  if (!Succeeded(out)) throw std::runtime_error("tmux " + args.front() + " failed");
  return out.text;
}

void TmuxSession::SendText(std::string_view text) {
  Tmux({"send-keys", "-t", target_, "-l", std::string(text)});
}

void TmuxSession::SendKey(std::string_view keyName) {
  Tmux({"send-keys", "-t", target_, std::string(keyName)});
}

std::string TmuxSession::Capture() const {
  std::string screen = Tmux({"capture-pane", "-p", "-t", target_});
  // One line per row: cut the blanks at each line's end.
  std::string trimmed;
  size_t start = 0;
  while (start < screen.size()) {
    size_t end = screen.find('\n', start);
    if (end == std::string::npos) end = screen.size();
    std::string line = screen.substr(start, end - start);
    line.erase(line.find_last_not_of(' ') + 1);
    trimmed += line + "\n";
    start = end + 1;
  }
  return trimmed;
}

bool TmuxSession::WaitForText(std::string_view text, Ms timeout) const {
  return PollUntil(timeout, [&] { return Capture().find(text) != std::string::npos; });
}

bool TmuxSession::Exited() const {
  return Tmux({"display-message", "-p", "-t", target_, "#{pane_dead}"}) == "1\n";
}

std::optional<int> TmuxSession::WaitForExit(Ms timeout) const {
  if (!PollUntil(timeout, [&] { return Exited(); })) return std::nullopt;
  std::string status = Tmux({"display-message", "-p", "-t", target_, "#{pane_dead_status}"});
  if (status == "\n") return std::nullopt;  // ended by a signal
  return std::stoi(status);
}
