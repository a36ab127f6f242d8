/*
 * Runs a program through posix_spawn with one pipe to its input and one from its output and
 * errors, and talks to it with blocking writes and timed reads. Start makes the pipes and the
 * process; ReadLine gathers raw bytes in buffer_ and hands them out line by line, and ReadUntil
 * repeats it under one shared time limit. Wait keeps the exit status in status_ once it has
 * collected it, and Terminate and the destructor look there before they signal.
 */
#include "app/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string_view>
#include <thread>
#include <utility>

extern char** environ;

namespace app {

namespace {

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A normal exit gives its own code; a child ended by signal 9 gives 128 + 9 = 137.
int StatusOf(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw); }

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                                                  const std::vector<std::string>& env, std::string* error) {
  int in[2], out[2];
  if (::pipe2(in, O_CLOEXEC) != 0) {
    *error = std::string("pipe: ") + std::strerror(errno);
    return nullptr;
  }
  if (::pipe2(out, O_CLOEXEC) != 0) {
    *error = std::string("pipe: ") + std::strerror(errno);
    ::close(in[0]), ::close(in[1]);
    return nullptr;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 leaves the copies without the close-on-exec flag, so the child keeps descriptors 0 to 2
  // while the O_CLOEXEC pipe ends close at the exec.
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);

  std::vector<std::string> argv_text{program};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into argv_text, which must stay unchanged until the spawn.
  for (auto& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_text(env);
  std::vector<char*> envp;
  // A variable of env replaces the inherited one of its name.
  auto overridden = [&](std::string_view inherited) {
    const std::string_view name = inherited.substr(0, inherited.find('='));
    return std::any_of(env.begin(), env.end(), [&](const std::string& e) {
      // The '=' test compares whole names: an entry PATHS=x does not replace PATH.
      return e.size() > name.size() && e.compare(0, name.size(), name) == 0 && e[name.size()] == '=';
    });
  };
  for (char** e = environ; *e; ++e)
    if (!overridden(*e)) envp.push_back(*e);
  for (auto& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);

  std::unique_ptr<ChildProcess> child(new ChildProcess());
  const int rc = ::posix_spawn(&child->pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  // The parent then drops the child's ends: while it held out[1] itself, reading out[0] would
  // never reach the end of the output.
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  // Stored before rc is checked, so that the destructor closes both on a failed start too.
  child->in_fd_ = in[1];
  child->out_fd_ = out[0];
  if (rc != 0) {
    *error = "cannot start " + program + ": " + std::strerror(rc);
    child->pid_ = -1;
    return nullptr;
  }
  // A child that has stopped reading must not kill the parent with SIGPIPE.
  ::signal(SIGPIPE, SIG_IGN);
  return child;
}

ChildProcess::~ChildProcess() {
  CloseInput();
  if (out_fd_ >= 0) ::close(out_fd_);
  if (pid_ > 0 && !status_) {
    // Closing the pipes may have ended the child already; Wait(0) looks once, and after a kill
    // Wait(5) collects it so that no zombie stays.
    if (!Wait(0)) {
      ::kill(pid_, SIGKILL);
      Wait(5);
    }
  }
}

bool ChildProcess::Write(std::string_view text) {
  while (!text.empty() && in_fd_ >= 0) {
    const ssize_t n = ::write(in_fd_, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // A pipe may take only part of the text; the loop goes on with the remainder.
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return in_fd_ >= 0;
}

void ChildProcess::CloseInput() {
  if (in_fd_ >= 0) ::close(in_fd_);
  in_fd_ = -1;
}

std::optional<std::string> ChildProcess::ReadLine(double timeout) {
  const auto start = std::chrono::steady_clock::now();
  while (true) {
    // Buffered lines come first, so they are returned even when timeout is 0 or less.
    if (const std::size_t nl = buffer_.find('\n'); nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return line;
    }
    if (out_ended_) {
      if (buffer_.empty()) return std::nullopt;
      // A last line without a newline is still handed out, once.
      return std::exchange(buffer_, {});
    }
    const double left = timeout - Since(start);
    if (left <= 0) return std::nullopt;
    pollfd p{out_fd_, POLLIN, 0};
    // The extra millisecond keeps a remainder such as 0.0004 s from becoming a poll of 0 ms and a
    // busy loop.
    const int ready = ::poll(&p, 1, static_cast<int>(left * 1000) + 1);
    if (ready < 0 && errno != EINTR) return std::nullopt;
    if (ready <= 0) continue;
    char buf[4096];
    const ssize_t n = ::read(out_fd_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      out_ended_ = true;
      continue;
    }
    buffer_.append(buf, static_cast<std::size_t>(n));
  }
}

std::vector<std::string> ChildProcess::ReadUntil(std::string_view part, double timeout, bool* found) {
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::string> lines;
  *found = false;
  while (auto line = ReadLine(timeout - Since(start))) {
    lines.push_back(*line);
    if (line->find(part) != std::string::npos) {
      *found = true;
      break;
    }
  }
  return lines;
}

std::optional<int> ChildProcess::Wait(double timeout) {
  // waitpid can collect a child only once, so later calls answer from status_.
  if (status_ || pid_ <= 0) return status_;
  const auto start = std::chrono::steady_clock::now();
  while (true) {
    int raw = 0;
    const pid_t r = ::waitpid(pid_, &raw, WNOHANG);
    if (r == pid_) {
      status_ = StatusOf(raw);
      return status_;
    }
    if (r < 0 && errno != EINTR) return std::nullopt;
    if (Since(start) >= timeout) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void ChildProcess::Terminate() {
  // After the child is collected its pid may belong to another process, and kill with -1 would
  // signal many.
  if (pid_ > 0 && !status_) ::kill(pid_, SIGTERM);
}

}  // namespace app
