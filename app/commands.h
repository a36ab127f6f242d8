// The front end's commands, one a line, as a person types them or a script file holds them:
// tap a control, type into an edit, touch, drag or pinch the scene at screen points, bring a
// grid of the world map into view, enter a game state, raise a game event, wait for a time or a
// condition, replay PvP battles, list the screens, quit.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class CommandKind { Tap, Type, Touch, Drag, Pinch, State, Raise, Wait, Replay, Screens, Quit, Link, Hold, Goto };

// What a wait waits for: its time to pass, or a game state, a shown screen, a console line or a
// native dialog.
enum class WaitFor { Time, State, Screen, Line, Dialog };

struct Command {
  CommandKind kind = CommandKind::Screens;
  std::string path;              // tap, type, link; raise: the event's name
  std::string text;              // type; state; wait: the state's or screen's name, the line's or dialog's text
  int integer = 0;               // raise; link: the link's number; replay: the position
  int grid_x = 0, grid_y = 0;    // goto
  std::vector<std::string> texts;  // raise: text 1 to text 5; replay: the battle ids
  WaitFor wait = WaitFor::Time;  // wait
  double seconds = 0;            // wait: the time, or a condition's time-out; hold: how long
  double x = 0, y = 0;           // touch, hold: the screen point; drag: where it is pressed; pinch: its centre
  double x2 = 0, y2 = 0;         // drag: where it is moved to and released; pinch: the distances
};

// The most texts a raised event carries.
inline constexpr std::size_t kMaxEventTexts = 5;
// The longest wait a command may ask for, in seconds.
inline constexpr double kMaxWaitSeconds = 3600;
// How long a condition is waited for when its wait names no time-out, in seconds.
inline constexpr double kDefaultWaitTimeout = 10;

// The command of a line; none for a blank line or a "#" comment, and none with error set for a
// line that is no command.
std::optional<Command> ParseCommand(std::string_view line, std::string* error);

// The command list that --help and a wrong command show.
std::string_view CommandHelp();
// The commands' names, comma-separated, as an unknown command's error line names them.
std::string CommandNames();

}  // namespace app
