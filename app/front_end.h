// The terminal front end of the client: prints the console lines that pass the filter, the
// loading bars and the shown screens whenever they change, and carries out the commands a person
// or a script gives.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/commands.h"
#include "app/loading_bar.h"
#include "app/options.h"
#include "engine/core/engine.h"

namespace app {

class FrontEnd {
 public:
  using Out = std::function<void(const std::string&)>;

  FrontEnd(engine::Engine& eng, const Options& options, Out out);
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  // After every frame: the bars, then the screens when what they show has changed.
  void AfterFrame();
  // How a command went. NotReady: its control or dialog is not there, or takes no input now; a
  // script waits for it a while before it counts as failed.
  enum class Outcome { Done, Failed, NotReady };

  // Carries out one line; false, with an error line, when it is no command or the command
  // did not go through. Blank lines and comments pass.
  bool Run(std::string_view line);
  // The error line of NotReady is printed only when report_not_ready is set.
  Outcome Execute(const Command& command, bool report_not_ready = true);
  // A wait holds the next command until its time has passed on the engine clock.
  bool Waiting() const;
  bool quit() const { return quit_; }

  // Prints an error line.
  void Error(std::string_view message);

 private:
  Outcome Tap(const std::string& path, bool report_not_ready);
  Outcome Type(const std::string& path, const std::string& text, bool report_not_ready);
  Outcome NotReady(bool report, std::string_view message);
  void PrintScreens(const std::vector<std::string>& lines);

  engine::Engine& eng_;
  Out out_;
  LoadingBars bars_;
  std::vector<std::string> shown_;
  bool printed_once_ = false;
  std::optional<double> wait_until_;
  bool quit_ = false;
};

}  // namespace app
