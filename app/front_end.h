// The terminal front end of the client: prints the console lines that pass the filter, the
// loading bars and the shown screens whenever they change, and carries out the commands a person
// or a script gives.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/commands.h"
#include "app/loading_bar.h"
#include "app/options.h"
#include "app/screen_view.h"
#include "engine/core/engine.h"

namespace app {

// The name of a game state as the console prints it; "?" for an id without one.
std::string StateName(int id);

class FrontEnd {
 public:
  using Out = std::function<void(const std::string&)>;

  FrontEnd(engine::Engine& eng, const Options& options, Out out);
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  // After every frame: the bars, then what changed on the screens since the last frame: a
  // screen that opened whole, one that closed as one line, and of the others the lines that
  // changed, came or went (a piece whole, under its screen's heading, when more of it changed
  // than stayed, while the window's other pieces print their changes). The first frame prints
  // the whole listing.
  void AfterFrame();
  // How a command went. NotReady: its control or dialog is not there, or takes no input now; a
  // script waits for it a while before it counts as failed.
  enum class Outcome { Done, Failed, NotReady };

  // Carries out one line; false, with an error line, when it is no command or the command
  // did not go through. Blank lines and comments pass.
  bool Run(std::string_view line);
  // The error line of NotReady is printed only when report_not_ready is set.
  Outcome Execute(const Command& command, bool report_not_ready = true);
  // The wait a command started, checked after every frame: Done when there is none or it is
  // over, NotReady while it holds the next command, Failed (with its error line) when its
  // condition did not hold within its time-out. Its time counts on the engine clock.
  Outcome Wait();
  // The engine clock's time at which the wait in progress runs out; none without one.
  std::optional<double> WaitDeadline() const;
  bool quit() const { return quit_; }
  // A tap or raise that opened no screen but left a request awaiting its answer (or a connection
  // being made) has its "opened no screen" line told only once that is over and nothing opened:
  // true until then. A script holds its next command meanwhile.
  bool Reporting() const { return report_.has_value(); }

  // Prints an error line.
  void Error(std::string_view message);

 private:
  static constexpr std::size_t kMaxHeardLines = 10000;

  Outcome Tap(const std::string& path, bool report_not_ready);
  Outcome Type(const std::string& path, const std::string& text, bool report_not_ready);
  // Raises the named game event as one engine call.
  Outcome Raise(const Command& command);
  Outcome Replay(const Command& command);
  // A press and a release of the primary button at the screen point, as input to the state; with
  // drag_to, a move there between them and the release there.
  Outcome Touch(double x, double y, std::optional<std::pair<double, double>> drag_to = std::nullopt);
  // Two pointers pressed from apart across (x, y), each moved to to apart in turn, then lifted.
  // Presses now and releases after the time, as the clock runs.
  Outcome Hold(double x, double y, double seconds);
  Outcome Pinch(double x, double y, double from, double to);
  // Moves the world map's camera to the grid, as a shared location's link does.
  Outcome Goto(int x, int y);
  // Asks the game's state manager for the state.
  Outcome EnterState(const std::string& name);
  // The id of a game state's name; none with an error line naming the states.
  std::optional<int> StateId(const std::string& name);
  Outcome NotReady(bool report, std::string_view message);
  // Why a control refused input: ": waiting for" what holds the input (InputWaits), else
  // otherwise.
  std::string Refused(std::string_view otherwise) const;
  // The scenes that show, with the native dialogs' as one.
  std::set<std::string> ShownScenes() const;
  // Runs act; when it is done and no screen opened or closed, prints one line naming what raised
  // which events, once what it awaits is over (Reporting).
  Outcome SayIfNoScreen(const std::string& what, const std::function<Outcome()>& act);
  // A masked wait pending, a connection being made, or a request sent kAnswerSeconds ago at most
  // with no message received since.
  bool Awaiting() const;
  // Tells the pending report's line when it is due (cut: now, before the next command acts); drops
  // it once a screen opened or closed.
  void Settle(bool cut);
  // Prints the pending report's line and drops it.
  void Tell(bool cut);
  void PrintScreens(const std::vector<std::string>& lines);
  void PrintChanges(const std::vector<ShownEntry>& before, const std::vector<ShownEntry>& now);
  Outcome StartWait(const Command& command);
  bool Holds() const;

  struct ActiveWait {
    Command command;
    double until = 0;
    int state = 0;  // wait state: the id of the state
  };

  engine::Engine& eng_;
  Out out_;
  LoadingBars bars_;
  std::vector<ShownEntry> shown_;
  // A countdown's tick prints one line on each screen at most this often (engine clock seconds;
  // a little under a second, so that a one-second timer's ticks all print).
  static constexpr double kTickSeconds = 0.9;
  std::map<std::string, double> tick_printed_;  // by screen: when its last tick printed
  bool printed_once_ = false;
  std::optional<ActiveWait> wait_;
  // What "opened no screen" waits to tell about.
  struct Report {
    std::string what;
    std::set<std::string> before;   // the scenes shown before the act
    std::size_t raised_before = 0;  // the events raised before it
    std::optional<double> quiet_since;  // engine clock: the first frame since when nothing is awaited
  };
  // How long nothing may be awaited before the report is told, in seconds from that frame.
  static constexpr double kQuietSeconds = 0.25;
  std::optional<Report> report_;
  // The console lines the game writes for a request sent, a message received and one without a
  // handler; since when (engine clock) the last request has had no message after it.
  static constexpr std::string_view kSentLine = "Send---------------";
  static constexpr std::string_view kReceivedLine = "Recv---------------";
  static constexpr std::string_view kUnhandledLine = "ErrorHandler:------";
  static constexpr double kAnswerSeconds = 3;
  std::optional<double> unanswered_since_;
  // What happened since the last tap, type or raise: the console lines printed (the newest
  // kMaxHeardLines) and the game states entered.
  std::deque<std::string> heard_;
  std::set<int> entered_;
  engine::ReceiverId state_receiver_ = 0;
  bool quit_ = false;
};

}  // namespace app
