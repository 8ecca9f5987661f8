/*
 * Starts a program as a child with both its output streams on pipes and lets a test wait for a
 * line or for the exit. Standard output passes through pending_, which holds bytes not yet split,
 * into lines_; standard error is drained when ErrorOutput is called.
 */
#include "probe_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

ProbeProcess::ProbeProcess(const std::filesystem::path& program, const std::string& mode,
                           const std::filesystem::path& folder)
    : ProbeProcess(mode.empty() ? std::vector<std::string>{program} : std::vector<std::string>{program, mode},
                   folder) {}

ProbeProcess::ProbeProcess(const std::vector<std::string>& command, const std::filesystem::path& folder) {
  std::vector<char*> argv;
  argv.reserve(command.size() + 1);
  for (const auto& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  int fds[2], errFds[2];
  // O_CLOEXEC closes these descriptors at exec; the copies dup2 makes lack the flag, so the
  // program keeps just its standard streams.
  if (pipe2(fds, O_CLOEXEC) != 0 || pipe2(errFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  fcntl(errFds[0], F_SETFL, O_NONBLOCK);  // read when asked, never waited on
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // _exit skips the exit handlers and stream buffers inherited from the test process.
    if (chdir(folder.c_str()) != 0) _exit(126);
    dup2(fds[1], STDOUT_FILENO);
    dup2(errFds[1], STDERR_FILENO);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  // While the parent held a write end, read could not report the end of output.
  close(fds[1]);
  close(errFds[1]);
  pid_ = pid;
  out_ = fds[0];
  err_ = errFds[0];
}

ProbeProcess::~ProbeProcess() {
  if (out_ >= 0) close(out_);
  if (err_ >= 0) close(err_);
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool ProbeProcess::WaitForLine(const std::string& line, Ms timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    for (size_t end; (end = pending_.find('\n')) != std::string::npos;) {
      lines_.push_back(pending_.substr(0, end));
      pending_.erase(0, end + 1);
      // Text after the match stays in pending_ for the next call, and lines already passed are not
      // compared again, so waits must follow the order of the output.
      if (lines_.back() == line) return true;
    }
    const auto left = std::chrono::duration_cast<Ms>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd pfd{out_, POLLIN, 0};
    if (poll(&pfd, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[1024];
    const ssize_t n = read(out_, buffer, sizeof buffer);
    if (n <= 0) return false;
    pending_.append(buffer, n);
  }
}

std::optional<int> ProbeProcess::WaitForExit(Ms timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(Ms(10));
  }
  // The child is collected and its number may be reused, so the destructor must not signal it.
  pid_ = -1;
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

std::string ProbeProcess::ErrorOutput() {
  char buffer[1024];
  for (ssize_t n; (n = read(err_, buffer, sizeof buffer)) > 0;) errors_.append(buffer, n);
  return errors_;
}
