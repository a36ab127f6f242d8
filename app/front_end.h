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
  // Carries out one line; false, with an error line, when it is no command or the command
  // failed. Blank lines and comments pass.
  bool Run(std::string_view line);
  bool Execute(const Command& command);
  // A wait holds the next command until its time has passed on the engine clock.
  bool Waiting() const;
  bool quit() const { return quit_; }

  // Prints an error line.
  void Error(std::string_view message);

 private:
  bool Tap(const std::string& path);
  bool Type(const std::string& path, const std::string& text);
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
