/*
 * Runs a command under a tmux server of its own and drives it through short-lived tmux client
 * processes. The constructor starts the server, sets its options and opens the session in one
 * client call; later calls reach that server by socket name and its pane by target. The exit code
 * travels apart from tmux, in a file that the pane's shell writes, and the waits poll either the
 * screen or that file. The destructor kills the server before it removes the file's folder.
 */
#include "tmux_session.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "test_labels.h"

namespace {

struct Output {
  int status = -1;  // wait status of the tmux client
  std::string text;
};

// Runs the tmux client with `args`, standard output captured; no shell in between.
Output RunTmux(const std::vector<std::string>& args) {
  int pipeFds[2];
  // Close-on-exec keeps the pipe ends out of programs that other threads start meanwhile; a stray
  // copy of the write end would keep the read loop from reaching end of file.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  std::vector<char*> argv;
  std::string name = "tmux";
  argv.push_back(name.data());
  // The pointers lead into args, which stays alive through the call; execvp does not change the
  // strings despite its char* type.
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // The copy made by dup2 does not inherit close-on-exec, so standard output survives the exec
    // while the original pipe ends close.
    dup2(pipeFds[1], STDOUT_FILENO);
    int devNull = open("/dev/null", O_RDONLY);
    if (devNull >= 0) dup2(devNull, STDIN_FILENO);
    execvp("tmux", argv.data());
    // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent, and the 127 makes Succeeded false, which is how TmuxAvailable notices a missing
    // tmux.
    _exit(127);
  }
  // With the parent's write end still open, read would never return 0. The output is drained
  // before waitpid, so a client that writes more than the pipe holds cannot block while the parent
  // waits for it.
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

// Nothing is special to the shell inside single quotes except the closing quote, so a quote in the
// text ends the string, adds an escaped quote and opens a new string: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

// The process id separates test programs running side by side, the counter the sessions within one
// of them.
std::string NewSocketName() {
  static std::atomic<int> counter{0};
  return "vyx-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

template <class Done>
bool PollUntil(std::chrono::milliseconds timeout, Done done) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // The condition comes before the clock, so it is checked once even with a zero timeout, and
    // once more after the last sleep.
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace

bool TmuxAvailable() { return Succeeded(RunTmux({"-V"})); }

TmuxSession::TmuxSession(const std::filesystem::path& program, const std::filesystem::path& folder,
                         const TmuxOptions& options)
    : TmuxSession(std::vector<std::string>{program.string()}, folder, options) {}

TmuxSession::TmuxSession(const std::vector<std::string>& command, const std::filesystem::path& folder,
                         const TmuxOptions& options)
    : socket_(NewSocketName()), target_("vyx") {
  ExpectTestLabel("terminal", "a program in tmux");
  std::string pattern = (std::filesystem::temp_directory_path() / "vyx-tmux-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  statusFolder_ = pattern;
  // A dead pane keeps its last screen, with no message of tmux's own written
  // over it; no status line takes a row of the screen.
  std::vector<std::string> args = {"-u",
                                   "-f",
                                   "/dev/null",
                                   "-L",
                                   socket_,
                                   "start-server",
                                   ";",
                                   "set-option",
                                   "-g",
                                   "remain-on-exit",
                                   "on",
                                   ";",
                                   "set-option",
                                   "-g",
                                   "remain-on-exit-format",
                                   "",
                                   ";",
                                   "set-option",
                                   "-g",
                                   "status",
                                   "off",
                                   ";",
                                   "set-option",
                                   "-g",
                                   "default-terminal",
                                   options.terminal,
                                   ";",
                                   "new-session",
                                   "-d",
                                   "-s",
                                   target_,
                                   "-x",
                                   std::to_string(options.columns),
                                   "-y",
                                   std::to_string(options.rows),
                                   "-c",
                                   folder.string()};
  // These are still options of new-session, so they must precede the shell command that ends the
  // list.
  for (const auto& variable : options.environment) {
    args.emplace_back("-e");
    args.push_back(variable);
  }
  // The exit code comes through a file: tmux 3.3 sometimes never reaps a pane's
  // process, and then never learns its exit status.
  const std::string status = (statusFolder_ / "status").string();
  std::string commandLine;
  for (const auto& word : command) commandLine += ShellQuote(word) + " ";
  // $? has to be read directly after the program. The code goes to a second name and is then
  // renamed within the same folder, which is atomic, so a poll finds either no status file or a
  // complete one.
  args.push_back(commandLine + "; echo $? > " + ShellQuote(status + ".new") + " && mv " +
                 ShellQuote(status + ".new") + " " + ShellQuote(status));
  // The destructor does not run when the constructor throws, so the folder is removed here.
  if (!Succeeded(RunTmux(args))) {
    std::filesystem::remove_all(statusFolder_);
    throw std::runtime_error("tmux could not start " + command.front());
  }
}

TmuxSession::~TmuxSession() {
  try {
    RunTmux({"-L", socket_, "kill-server"});
  } catch (const std::exception&) {
    // A server that cannot be reached is gone with its socket at the end of the run.
  }
  std::error_code ignored;
  std::filesystem::remove_all(statusFolder_, ignored);
}

std::string TmuxSession::Tmux(const std::vector<std::string>& args) const {
  std::vector<std::string> all = {"-u", "-L", socket_};
  all.insert(all.end(), args.begin(), args.end());
  Output out = RunTmux(all);
  if (!Succeeded(out)) throw std::runtime_error("tmux " + args.front() + " failed");
  return out.text;
}

// With -l the text "Enter" is typed as five letters; SendKey leaves -l out, so there the same word
// is the key.
void TmuxSession::SendText(std::string_view text) { Tmux({"send-keys", "-t", target_, "-l", std::string(text)}); }

void TmuxSession::SendKey(std::string_view keyName) { Tmux({"send-keys", "-t", target_, std::string(keyName)}); }

void TmuxSession::Paste(std::string_view text) {
  // The -- lets a text that begins with a dash be stored instead of being read as an option.
  Tmux({"set-buffer", "-b", "vyx-paste", "--", std::string(text)});
  Tmux({"paste-buffer", "-p", "-d", "-b", "vyx-paste", "-t", target_});
}

void TmuxSession::SendBytes(std::string_view bytes) {
  std::vector<std::string> args = {"send-keys", "-t", target_, "-H"};
  for (unsigned char byte : bytes) {
    // Room for two digits and the closing zero. The unsigned loop variable matters: a signed 0xE2
    // would be widened to ffffffe2.
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", byte);
    args.emplace_back(hex);
  }
  Tmux(args);
}

void TmuxSession::RecordOutput(const std::filesystem::path& file) {
  // tmux hands this command to a shell, hence the quoted file name.
  Tmux({"pipe-pane", "-O", "-t", target_, "cat >> " + ShellQuote(file.string())});
}

void TmuxSession::Resize(int columns, int rows) {
  Tmux({"resize-window", "-t", target_, "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::string TmuxSession::Capture(bool withStyles) const {
  std::vector<std::string> args = {"capture-pane", "-p", "-t", target_};
  if (withStyles) args.emplace_back("-e");
  std::string screen = Tmux(args);
  // One line per row: cut the blanks at each line's end.
  std::string trimmed;
  size_t start = 0;
  while (start < screen.size()) {
    size_t end = screen.find('\n', start);
    if (end == std::string::npos) end = screen.size();
    std::string line = screen.substr(start, end - start);
    // In a blank row npos + 1 wraps to 0 and the whole line goes, but its newline is still added,
    // so the rows keep their places.
    line.erase(line.find_last_not_of(' ') + 1);
    trimmed += line + "\n";
    start = end + 1;
  }
  return trimmed;
}

bool TmuxSession::WaitForText(std::string_view text, Ms timeout) const {
  return PollUntil(timeout, [&] { return Capture().find(text) != std::string::npos; });
}

std::string TmuxSession::Query(std::string_view format) const {
  std::string value = Tmux({"display-message", "-p", "-t", target_, std::string(format)});
  // tmux ends its answer with a newline, which would otherwise land in the /proc path that
  // ProgramPid builds.
  if (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

int TmuxSession::ProgramPid() const {
  // The pane runs a shell that waits for the program and keeps its exit code.
  const std::string shell = Query("#{pane_pid}");
  std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
  int pid = 0;
  // With no child listed the read fails and pid is 0.
  children >> pid;
  return pid;
}

std::optional<int> TmuxSession::ExitCode() const {
  std::ifstream in(statusFolder_ / "status");
  int code = 0;
  // Until the shell has renamed the file into place the read fails, which counts as still running.
  if (!(in >> code)) return std::nullopt;
  return code;
}

bool TmuxSession::Exited() const { return ExitCode().has_value(); }

std::optional<int> TmuxSession::WaitForExit(Ms timeout) const {
  // The poll's own result is not needed: reading the file again gives nullopt if the time ran out.
  PollUntil(timeout, [&] { return Exited(); });
  return ExitCode();
}
