#include "app/commands.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>
#include <cmath>

namespace app {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Splits off the first word; rest keeps what follows the blank after it.
std::string_view Word(std::string_view& rest) {
  rest = Trim(rest);
  const std::size_t end = rest.find_first_of(" \t");
  std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  return word;
}

// A text in double quotes at the start of rest, which then keeps what follows its closing quote;
// \" and \\ stand for a quote and a backslash.
std::optional<std::string> QuotedText(std::string_view& rest, std::string* error) {
  rest = Trim(rest);
  std::string out;
  for (std::size_t i = 1; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == '"') {
      rest.remove_prefix(i + 1);
      return out;
    }
    if (c == '\\' && i + 1 < rest.size() && (rest[i + 1] == '"' || rest[i + 1] == '\\')) ++i;
    out += rest[i];
  }
  *error = "the quoted text does not end with its quote";
  return std::nullopt;
}

// The rest of a line as a text: as it stands, or given in double quotes to keep its blanks.
std::optional<std::string> Text(std::string_view raw, std::string* error) {
  raw = Trim(raw);
  if (raw.empty() || raw.front() != '"') return std::string(raw);
  auto out = QuotedText(raw, error);
  if (out && !Trim(raw).empty()) {
    *error = "the quoted text does not end with its quote";
    return std::nullopt;
  }
  return out;
}

// A number of seconds from 0 to kMaxWaitSeconds.
std::optional<double> Seconds(std::string_view word) {
  double seconds = 0;
  auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), seconds);
  if (word.empty() || ec != std::errc() || p != word.data() + word.size() || !std::isfinite(seconds) ||
      seconds < 0 || seconds > kMaxWaitSeconds)
    return std::nullopt;
  return seconds;
}

// A finite number.
std::optional<double> Number(std::string_view word) {
  double v = 0;
  auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (word.empty() || ec != std::errc() || p != word.data() + word.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<Command> Fail(std::string* error, std::string message) {
  *error = std::move(message);
  return std::nullopt;
}

}  // namespace

std::optional<Command> ParseCommand(std::string_view line, std::string* error) {
  error->clear();
  std::string_view rest = line;
  const std::string_view name = Word(rest);
  if (name.empty() || name.front() == '#') return std::nullopt;
  Command cmd;
  if (name == "tap" || name == "type") {
    cmd.kind = name == "tap" ? CommandKind::Tap : CommandKind::Type;
    cmd.path = std::string(Word(rest));
    if (cmd.path.empty()) return Fail(error, std::string(name) + " needs the path of a control");
    if (cmd.kind == CommandKind::Tap) {
      if (!Trim(rest).empty()) return Fail(error, "tap takes only a path");
      return cmd;
    }
    auto text = Text(rest, error);
    if (!text) return std::nullopt;
    cmd.text = std::move(*text);
    return cmd;
  }
  if (name == "link") {
    cmd.kind = CommandKind::Link;
    cmd.path = std::string(Word(rest));
    const std::optional<double> n = Number(Word(rest));
    if (cmd.path.empty() || !n || *n < 1 || *n != std::floor(*n) || *n > 1000 || !Trim(rest).empty())
      return Fail(error, "link takes the path of a rich label and a link number N (1 for the first)");
    cmd.integer = static_cast<int>(*n);
    return cmd;
  }
  if (name == "touch") {
    cmd.kind = CommandKind::Touch;
    const std::optional<double> x = Number(Word(rest)), y = Number(Word(rest));
    if (!x || !y || !Trim(rest).empty()) return Fail(error, "touch takes a screen point: two numbers X Y");
    cmd.x = *x, cmd.y = *y;
    return cmd;
  }
  if (name == "goto") {
    cmd.kind = CommandKind::Goto;
    const std::optional<double> x = Number(Word(rest)), y = Number(Word(rest));
    const auto whole = [](std::optional<double> v) { return v && *v == std::floor(*v) && std::fabs(*v) < 1e6; };
    if (!whole(x) || !whole(y) || !Trim(rest).empty())
      return Fail(error, "goto takes a grid of the world map: two whole numbers X Y");
    cmd.grid_x = static_cast<int>(*x), cmd.grid_y = static_cast<int>(*y);
    return cmd;
  }
  if (name == "hold") {
    cmd.kind = CommandKind::Hold;
    const std::optional<double> x = Number(Word(rest)), y = Number(Word(rest)), t = Number(Word(rest));
    if (!x || !y || !t || !Trim(rest).empty() || !(*t > 0) || *t > kMaxWaitSeconds)
      return Fail(error, "hold takes a screen point and a time: X Y SECONDS, more than 0 and at most 3600");
    cmd.x = *x, cmd.y = *y, cmd.seconds = *t;
    return cmd;
  }
  if (name == "drag") {
    cmd.kind = CommandKind::Drag;
    const std::optional<double> x = Number(Word(rest)), y = Number(Word(rest));
    const std::optional<double> x2 = Number(Word(rest)), y2 = Number(Word(rest));
    if (!x || !y || !x2 || !y2 || !Trim(rest).empty())
      return Fail(error, "drag takes two screen points: four numbers X1 Y1 X2 Y2");
    cmd.x = *x, cmd.y = *y, cmd.x2 = *x2, cmd.y2 = *y2;
    return cmd;
  }
  if (name == "pinch") {
    cmd.kind = CommandKind::Pinch;
    const std::optional<double> x = Number(Word(rest)), y = Number(Word(rest));
    const std::optional<double> from = Number(Word(rest)), to = Number(Word(rest));
    if (!x || !y || !from || !to || !Trim(rest).empty() || !(*from > 0) || !(*to > 0))
      return Fail(error, "pinch takes a centre and two distances greater than 0: four numbers X Y FROM TO");
    cmd.x = *x, cmd.y = *y, cmd.x2 = *from, cmd.y2 = *to;
    return cmd;
  }
  if (name == "state") {
    cmd.kind = CommandKind::State;
    cmd.text = std::string(Word(rest));
    if (cmd.text.empty() || !Trim(rest).empty()) return Fail(error, "state takes the name of a game state");
    return cmd;
  }
  if (name == "wait") {
    cmd.kind = CommandKind::Wait;
    const std::string_view what = Word(rest);
    const std::pair<std::string_view, WaitFor> conditions[] = {
        {"state", WaitFor::State}, {"screen", WaitFor::Screen}, {"line", WaitFor::Line}, {"dialog", WaitFor::Dialog}};
    const auto condition = std::find_if(std::begin(conditions), std::end(conditions),
                                        [&](const auto& c) { return c.first == what; });
    if (condition == std::end(conditions)) {
      const std::optional<double> seconds = Seconds(what);
      if (!seconds || !Trim(rest).empty())
        return Fail(error,
                    "wait takes a number of seconds from 0 to 3600, or state NAME, screen NAME, line TEXT or dialog [TEXT]");
      cmd.seconds = *seconds;
      return cmd;
    }
    cmd.wait = condition->second;
    if (cmd.wait == WaitFor::Dialog) {
      // Any dialog, or one whose text or title holds TEXT; a lone number is the time-out.
      const std::string usage = "wait dialog takes at most a word or a quoted text, then a time-out of 0 to 3600 seconds";
      rest = Trim(rest);
      std::string_view timeout;
      if (!rest.empty() && rest.front() == '"') {
        auto text = QuotedText(rest, error);
        if (!text) return std::nullopt;
        cmd.text = std::move(*text);
        timeout = Word(rest);
      } else {
        const std::string_view first = Word(rest);
        const std::string_view second = Word(rest);
        if (second.empty() && Seconds(first)) {
          timeout = first;
        } else {
          cmd.text = std::string(first);
          timeout = second;
        }
      }
      const std::optional<double> seconds = timeout.empty() ? kDefaultWaitTimeout : Seconds(timeout);
      if (!seconds || !Trim(rest).empty()) return Fail(error, usage);
      cmd.seconds = *seconds;
      return cmd;
    }
    const std::string usage = "wait " + std::string(what) +
                              (cmd.wait == WaitFor::Line ? " takes a word or a quoted text" : " takes a name") +
                              ", then at most a time-out of 0 to 3600 seconds";
    rest = Trim(rest);
    if (cmd.wait == WaitFor::Line && !rest.empty() && rest.front() == '"') {
      auto text = QuotedText(rest, error);
      if (!text) return std::nullopt;
      cmd.text = std::move(*text);
    } else {
      cmd.text = std::string(Word(rest));
    }
    if (cmd.text.empty()) return Fail(error, usage);
    const std::string_view timeout = Word(rest);
    const std::optional<double> seconds = timeout.empty() ? kDefaultWaitTimeout : Seconds(timeout);
    if (!seconds || !Trim(rest).empty()) return Fail(error, usage);
    cmd.seconds = *seconds;
    return cmd;
  }
  if (name == "raise") {
    cmd.kind = CommandKind::Raise;
    const std::string usage = "raise takes an event name, then at most an integer and five texts";
    cmd.path = std::string(Word(rest));
    if (cmd.path.empty()) return Fail(error, usage);
    const std::string_view integer = Word(rest);
    if (!integer.empty()) {
      auto [p, ec] = std::from_chars(integer.data(), integer.data() + integer.size(), cmd.integer);
      if (ec != std::errc() || p != integer.data() + integer.size())
        return Fail(error, "raise: \"" + std::string(integer) + "\" is no integer");
    }
    for (rest = Trim(rest); !rest.empty(); rest = Trim(rest)) {
      if (cmd.texts.size() == kMaxEventTexts) return Fail(error, usage);
      if (rest.front() == '"') {
        auto text = QuotedText(rest, error);
        if (!text) return std::nullopt;
        cmd.texts.push_back(std::move(*text));
      } else {
        cmd.texts.emplace_back(Word(rest));
      }
    }
    return cmd;
  }
  if (name == "replay") {
    cmd.kind = CommandKind::Replay;
    const std::string usage = "replay takes battle ids, then at most the position of the one to watch";
    for (std::string_view word = Word(rest); !word.empty(); word = Word(rest)) {
      const bool digits = std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (!digits || word.size() > 20) return Fail(error, "replay: \"" + std::string(word) + "\" is no battle id");
      cmd.texts.emplace_back(word);
    }
    if (cmd.texts.empty()) return Fail(error, usage);
    cmd.integer = 1;
    // A last number no greater than the ids before it is the position among them.
    if (cmd.texts.size() >= 2 && cmd.texts.back().size() <= 3) {
      const int position = std::stoi(cmd.texts.back());
      if (position >= 1 && position <= static_cast<int>(cmd.texts.size()) - 1) {
        cmd.integer = position;
        cmd.texts.pop_back();
      }
    }
    return cmd;
  }
  if (name == "screens" || name == "quit") {
    if (!Trim(rest).empty()) return Fail(error, std::string(name) + " takes nothing more");
    cmd.kind = name == "screens" ? CommandKind::Screens : CommandKind::Quit;
    return cmd;
  }
  return Fail(error, "unknown command \"" + std::string(name) + "\"");
}

std::string_view CommandHelp() {
  return "Commands, one a line (blank lines and lines starting with # are skipped):\n"
         "  tap PATH          touch the control at PATH, as the screens list it\n"
         "                    (dialog/ok, dialog/cancel, dialog/background answer a dialog); a tap\n"
         "                    that opens no screen prints the events it raised\n"
         "  type PATH TEXT    type TEXT into the edit at PATH (dialog/edit: the dialog's field);\n"
         "                    quote it to keep blanks: type P \"  x  \"\n"
         "  link PATH N       tap the N-th link of the rich label at PATH, as the screens number\n"
         "                    them (tap PATH presses the label, not a link)\n"
         "  touch X Y         press and release at the screen point (X, Y) in the scene\n"
         "  drag X1 Y1 X2 Y2  press at (X1, Y1), move to (X2, Y2) and release there: drags the camera\n"
         "  hold X Y S        press at the screen point (X, Y), keep it S seconds, then release\n"
         "  pinch X Y FROM TO two pointers FROM apart across (X, Y) move to TO apart and lift:\n"
         "                    zooms the camera by TO / FROM about that point, within its limits\n"
         "  goto X Y          move the world map's camera to the grid (X, Y), entering the map\n"
         "                    from another state, so that what lies there can be touched\n"
         "  state NAME        enter the game state NAME (Main, MainBase ...)\n"
         "  raise NAME [INTEGER [TEXT ...]]\n"
         "                    raise the game event NAME (ALLIANCE_MAIN_OPEN, PLAYER_STATISTIC_TIP_OPEN\n"
         "                    ...) with the integer (0 when left out) and up to five texts, each one\n"
         "                    word or quoted: raise PLAYER_STATISTIC_TIP_OPEN 0 1001; one that opens\n"
         "                    no screen prints the events it raised\n"
         "  wait SECONDS      let the client run that long before the next command (up to 3600)\n"
         "  wait state NAME [TIMEOUT]\n"
         "                    hold the next command until the game state NAME (Splash, Login,\n"
         "                    Loading, Main ...: the names the console prints) is current or\n"
         "                    was entered since the last tap, type or raise\n"
         "  wait screen NAME [TIMEOUT]\n"
         "                    ... until the screen NAME shows, as the screens list it\n"
         "  wait line TEXT [TIMEOUT]\n"
         "                    ... until a console line holding TEXT was printed since the last\n"
         "                    tap, type or raise, whether or not the filter prints it; TEXT is one\n"
         "                    word or quoted: wait line \"game state entered: 4 (Main)\" 20\n"
         "  wait dialog [TEXT] [TIMEOUT]\n"
         "                    ... until a native dialog shows (the server window, a confirm), with\n"
         "                    TEXT in its title, text or a button when given: wait dialog Connection 40\n"
         "                    A condition that holds passes at once. TIMEOUT is in seconds (10\n"
         "                    when left out, up to 3600); when it runs out the wait prints what it\n"
         "                    waited for, and in a script it fails\n"
         "  replay ID... [POSITION]\n"
         "                    watch the PvP battle ID again, as a battle report's replay list\n"
         "                    starts it; with several ids, the one at POSITION (first = 1, 1 when\n"
         "                    left out), and the result curtain moves between them\n"
         "  screens           list every shown screen with its pieces and controls, each by the\n"
         "                    path a tap takes, what it shows and its state; on the world map and\n"
         "                    in the city each object on the screen with the point a touch opens\n"
         "                    it at; in a battle its clock and each side's teams, actors and hit\n"
         "                    points\n"
         "  quit              leave the client\n";
}

}  // namespace app
