// A program run as a child process with its standard input and output on pipes (standard error
// goes with the output): written to, read line by line with a time-out, waited for, and killed
// when it is dropped while still running.
#pragma once
#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class ChildProcess {
 public:
  // Starts program with its arguments; env entries ("NAME=value") are added to this process's
  // environment, each in place of an inherited one of its name. Null, with error set, when it
  // cannot start.
  static std::unique_ptr<ChildProcess> Start(const std::string& program, const std::vector<std::string>& args,
                                             const std::vector<std::string>& env, std::string* error);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // False when the child no longer reads its input.
  bool Write(std::string_view text);
  void CloseInput();
  // The next output line, waiting up to timeout seconds; none at the end of the output or when
  // the time runs out.
  std::optional<std::string> ReadLine(double timeout);
  // Every output line up to and with the first that holds part; found tells whether it came
  // before the end of the output or the time-out.
  std::vector<std::string> ReadUntil(std::string_view part, double timeout, bool* found);
  // The exit status (128 + the signal for a killed child), or none when it has not ended within
  // the time-out.
  std::optional<int> Wait(double timeout);
  // Asks the child to stop (SIGTERM).
  void Terminate();

 private:
  ChildProcess() = default;

  pid_t pid_ = -1;
  int in_fd_ = -1;
  int out_fd_ = -1;
  std::string buffer_;
  bool out_ended_ = false;
  std::optional<int> status_;
};

}  // namespace app
