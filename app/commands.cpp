/*
 * Turns one line of text into a Command. ParseCommand takes the first word, finds it in kCommands
 * and hands the remaining words to that entry's parse function, which fills the fields its kind
 * uses. The helpers share one habit: Word and QuotedText cut what they read off the front of rest,
 * so the order of calls is the order of the words, and a parser ends by checking that nothing is
 * left. Failures travel back as false or none, with the message in error.
 */
#include "app/commands.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>
#include <cmath>

namespace app {

namespace {

// The carriage return is stripped as well, so a script line ending in CR LF parses like one ending
// in LF.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Splits off the first word; rest keeps what follows the blank after it.
std::string_view Word(std::string_view& rest) {
  // Leading blanks go first, so several blanks between words count as one. With nothing left the
  // word is empty, which callers take as a missing argument: "a  b" gives "a", then "b", then "".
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
  // Starts at 1 because the caller has already seen the opening quote at 0. For "a \"b\"" 5 the
  // result is a "b" and rest keeps the blank and the 5. A backslash before another character stays
  // in the text.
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
  // Anything after the closing quote is refused, since the text is meant to be the whole rest of
  // the line: "a" b fails, while a "b" passes as it stands because it does not begin with a quote.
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
  // from_chars stops at the first character it cannot use, so the end pointer must reach the end
  // of the word: 5s is refused, not read as 5.
  if (word.empty() || ec != std::errc() || p != word.data() + word.size() || !std::isfinite(seconds) ||
      seconds < 0 || seconds > kMaxWaitSeconds)
    return std::nullopt;
  return seconds;
}

// A finite number.
std::optional<double> Number(std::string_view word) {
  double v = 0;
  auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  // The same whole-word test as in Seconds, without its range. from_chars also accepts inf and
  // nan, which isfinite turns away, so callers may compare and round the result freely.
  if (word.empty() || ec != std::errc() || p != word.data() + word.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Returns false so that a parser can report and leave in one statement, also behind an || whose
// left side is the success test.
bool Fail(std::string* error, std::string message) {
  *error = std::move(message);
  return false;
}

// Each command's words after its name into cmd; false with error set when they do not fit.
using ParseFn = bool (*)(std::string_view name, std::string_view rest, Command& cmd, std::string* error);

bool ParseTapOrType(std::string_view name, std::string_view rest, Command& cmd, std::string* error) {
  cmd.path = std::string(Word(rest));
  if (cmd.path.empty()) return Fail(error, std::string(name) + " needs the path of a control");
  // ParseCommand sets cmd.kind before it calls the parser, which is what lets one function serve
  // both commands.
  if (cmd.kind == CommandKind::Tap) return Trim(rest).empty() || Fail(error, "tap takes only a path");
  // A missing text is no error: type P alone gives an empty text.
  auto text = Text(rest, error);
  if (!text) return false;
  cmd.text = std::move(*text);
  return true;
}

bool ParseLink(std::string_view, std::string_view rest, Command& cmd, std::string* error) {
  cmd.path = std::string(Word(rest));
  const std::optional<double> n = Number(Word(rest));
  // n is tested before it is dereferenced, and the range check keeps the cast below exact: 2 and
  // 2.0 both give link 2, while 0, 1.5 and 1001 are refused.
  if (cmd.path.empty() || !n || *n < 1 || *n != std::floor(*n) || *n > 1000 || !Trim(rest).empty())
    return Fail(error, "link takes the path of a rich label and a link number N (1 for the first)");
  cmd.integer = static_cast<int>(*n);
  return true;
}

bool ParseTouch(std::string_view, std::string_view rest, Command& cmd, std::string* error) {
  // Declarators in one declaration are evaluated from left to right, so x takes the first word and
  // y the second. Putting both calls in one function's arguments would lose that order.
  const std::optional<double> x = Number(Word(rest)), y = Number(Word(rest));
  if (!x || !y || !Trim(rest).empty()) return Fail(error, "touch takes a screen point: two numbers X Y");
  cmd.x = *x, cmd.y = *y;
  return true;
}

bool ParseDrag(std::string_view, std::string_view rest, Command& cmd, std::string* error) {
  const std::optional<double> x = Number(Word(rest)), y = Number(Word(rest));
  const std::optional<double> x2 = Number(Word(rest)), y2 = Number(Word(rest));
  if (!x || !y || !x2 || !y2 || !Trim(rest).empty())
    return Fail(error, "drag takes two screen points: four numbers X1 Y1 X2 Y2");
  cmd.x = *x, cmd.y = *y, cmd.x2 = *x2, cmd.y2 = *y2;
  return true;
}

bool ParseHold(std::string_view, std::string_view rest, Command& cmd, std::string* error) {
  const std::optional<double> x = Number(Word(rest)), y = Number(Word(rest)), t = Number(Word(rest));
  // Zero is refused here although Seconds allows it. The bound is kMaxWaitSeconds, which the
  // message spells out as 3600, so both change together.
  if (!x || !y || !t || !Trim(rest).empty() || !(*t > 0) || *t > kMaxWaitSeconds)
    return Fail(error, "hold takes a screen point and a time: X Y SECONDS, more than 0 and at most 3600");
  cmd.x = *x, cmd.y = *y, cmd.seconds = *t;
  return true;
}

bool ParsePinch(std::string_view, std::string_view rest, Command& cmd, std::string* error) {
  const std::optional<double> x = Number(Word(rest)), y = Number(Word(rest));
  const std::optional<double> from = Number(Word(rest)), to = Number(Word(rest));
  // Both distances must be above 0, since the zoom is their ratio TO / FROM.
  if (!x || !y || !from || !to || !Trim(rest).empty() || !(*from > 0) || !(*to > 0))
    return Fail(error, "pinch takes a centre and two distances greater than 0: four numbers X Y FROM TO");
  // x2 and y2 carry the two distances here, not a point; Execute hands them to Pinch in the same
  // order.
  cmd.x = *x, cmd.y = *y, cmd.x2 = *from, cmd.y2 = *to;
  return true;
}

bool ParseGoto(std::string_view, std::string_view rest, Command& cmd, std::string* error) {
  const std::optional<double> x = Number(Word(rest)), y = Number(Word(rest));
  // Below a million in size, a whole double converts to int without overflow or loss. A missing
  // number fails at the first test, before it is dereferenced.
  const auto whole = [](std::optional<double> v) { return v && *v == std::floor(*v) && std::fabs(*v) < 1e6; };
  if (!whole(x) || !whole(y) || !Trim(rest).empty())
    return Fail(error, "goto takes a grid of the world map: two whole numbers X Y");
  cmd.grid_x = static_cast<int>(*x), cmd.grid_y = static_cast<int>(*y);
  return true;
}

bool ParseState(std::string_view, std::string_view rest, Command& cmd, std::string* error) {
  cmd.text = std::string(Word(rest));
  return (!cmd.text.empty() && Trim(rest).empty()) || Fail(error, "state takes the name of a game state");
}

// A time-out of 0 to kMaxWaitSeconds, kDefaultWaitTimeout when the word is empty.
std::optional<double> Timeout(std::string_view word) {
  // An empty word means none was given and yields the default; a word that is present but wrong
  // yields none, so that a typing error is not taken for the default.
  return word.empty() ? std::optional<double>(kDefaultWaitTimeout) : Seconds(word);
}

// wait dialog: any dialog, or one whose text or title holds TEXT; a lone number is the time-out.
bool ParseWaitDialog(std::string_view rest, Command& cmd, std::string* error) {
  const std::string usage = "wait dialog takes at most a word or a quoted text, then a time-out of 0 to 3600 seconds";
  rest = Trim(rest);
  std::string_view timeout;
  if (!rest.empty() && rest.front() == '"') {
    auto text = QuotedText(rest, error);
    if (!text) return false;
    // Quoting forces the text reading: wait dialog "40" looks for the text 40 and keeps the
    // default time-out.
    cmd.text = std::move(*text);
    timeout = Word(rest);
  } else {
    const std::string_view first = Word(rest);
    const std::string_view second = Word(rest);
    // One word alone is the time-out if Seconds accepts it, else the text: "40" waits 40 s for any
    // dialog, "Connection" waits 10 s for that text, and "40 5" waits 5 s for the text 40. With no
    // words at all both stay empty: any dialog, 10 s.
    if (second.empty() && Seconds(first)) {
      timeout = first;
    } else {
      cmd.text = std::string(first);
      timeout = second;
    }
  }
  const std::optional<double> seconds = Timeout(timeout);
  if (!seconds || !Trim(rest).empty()) return Fail(error, usage);
  cmd.seconds = *seconds;
  return true;
}

bool ParseWait(std::string_view, std::string_view rest, Command& cmd, std::string* error) {
  const std::string_view what = Word(rest);
  const std::pair<std::string_view, WaitFor> conditions[] = {
      {"state", WaitFor::State}, {"screen", WaitFor::Screen}, {"line", WaitFor::Line}, {"dialog", WaitFor::Dialog}};
  const auto condition =
      std::find_if(std::begin(conditions), std::end(conditions), [&](const auto& c) { return c.first == what; });
  if (condition == std::end(conditions)) {
    // No condition word, so the word itself must be the time; cmd.wait keeps its initial
    // WaitFor::Time.
    const std::optional<double> seconds = Seconds(what);
    if (!seconds || !Trim(rest).empty())
      return Fail(error,
                  "wait takes a number of seconds from 0 to 3600, or state NAME, screen NAME, line TEXT or dialog [TEXT]");
    cmd.seconds = *seconds;
    return true;
  }
  cmd.wait = condition->second;
  if (cmd.wait == WaitFor::Dialog) return ParseWaitDialog(rest, cmd, error);
  const std::string usage = "wait " + std::string(what) +
                            (cmd.wait == WaitFor::Line ? " takes a word or a quoted text" : " takes a name") +
                            ", then at most a time-out of 0 to 3600 seconds";
  rest = Trim(rest);
  // Only a line's text may be quoted here; the name of a state or screen is a single word, and a
  // quote in it would be part of the name.
  if (cmd.wait == WaitFor::Line && !rest.empty() && rest.front() == '"') {
    auto text = QuotedText(rest, error);
    if (!text) return false;
    cmd.text = std::move(*text);
  } else {
    cmd.text = std::string(Word(rest));
  }
  // An empty text is refused, also when given as "", because every console line contains the empty
  // string and the wait would pass on the first one.
  if (cmd.text.empty()) return Fail(error, usage);
  const std::optional<double> seconds = Timeout(Word(rest));
  if (!seconds || !Trim(rest).empty()) return Fail(error, usage);
  cmd.seconds = *seconds;
  return true;
}

bool ParseRaise(std::string_view, std::string_view rest, Command& cmd, std::string* error) {
  const std::string usage = "raise takes an event name, then at most an integer and five texts";
  cmd.path = std::string(Word(rest));
  if (cmd.path.empty()) return Fail(error, usage);
  const std::string_view integer = Word(rest);
  if (!integer.empty()) {
    // The number goes straight into cmd.integer, which stays 0 when the word is left out. Texts
    // can follow only an integer, so raise NAME hello fails here, and a value too large for int
    // fails as well.
    auto [p, ec] = std::from_chars(integer.data(), integer.data() + integer.size(), cmd.integer);
    if (ec != std::errc() || p != integer.data() + integer.size())
      return Fail(error, "raise: \"" + std::string(integer) + "\" is no integer");
  }
  for (rest = Trim(rest); !rest.empty(); rest = Trim(rest)) {
    // Checked before a text is added, so five pass and the sixth fails. A quoted "" counts as a
    // text, which is how an empty one is given.
    if (cmd.texts.size() == kMaxEventTexts) return Fail(error, usage);
    if (rest.front() == '"') {
      auto text = QuotedText(rest, error);
      if (!text) return false;
      cmd.texts.push_back(std::move(*text));
    } else {
      cmd.texts.emplace_back(Word(rest));
    }
  }
  return true;
}

bool ParseReplay(std::string_view, std::string_view rest, Command& cmd, std::string* error) {
  for (std::string_view word = Word(rest); !word.empty(); word = Word(rest)) {
    const bool digits = std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
    // The ids stay texts, so their length is not bound by the range of an integer type.
    if (!digits || word.size() > 20) return Fail(error, "replay: \"" + std::string(word) + "\" is no battle id");
    cmd.texts.emplace_back(word);
  }
  if (cmd.texts.empty()) return Fail(error, "replay takes battle ids, then at most the position of the one to watch");
  cmd.integer = 1;
  // A last number no greater than the ids before it is the position among them.
  if (cmd.texts.size() >= 2 && cmd.texts.back().size() <= 3) {
    // At most three digits reach stoi, so it cannot overflow. With 11 22 2 the position is 2 and
    // the ids are 11 and 22; with 11 22 3 the 3 exceeds the two ids before it, stays an id, and
    // the position remains 1.
    const int position = std::stoi(cmd.texts.back());
    if (position >= 1 && position <= static_cast<int>(cmd.texts.size()) - 1) {
      cmd.integer = position;
      cmd.texts.pop_back();
    }
  }
  return true;
}

bool ParseNothingMore(std::string_view name, std::string_view rest, Command&, std::string* error) {
  return Trim(rest).empty() || Fail(error, std::string(name) + " takes nothing more");
}

// One row ties a command's word to its kind and parser. ParseCommand and CommandNames both read
// the table, so a new row is known to both; FrontEnd::Execute needs a case for a new kind, and
// CommandHelp its own text.
struct CommandSpec {
  std::string_view name;
  CommandKind kind;
  ParseFn parse;
};

// Every command, in the order the error line of an unknown one names them.
constexpr CommandSpec kCommands[] = {
    {"tap", CommandKind::Tap, ParseTapOrType},       {"type", CommandKind::Type, ParseTapOrType},
    {"link", CommandKind::Link, ParseLink},          {"touch", CommandKind::Touch, ParseTouch},
    {"drag", CommandKind::Drag, ParseDrag},          {"hold", CommandKind::Hold, ParseHold},
    {"pinch", CommandKind::Pinch, ParsePinch},       {"goto", CommandKind::Goto, ParseGoto},
    {"state", CommandKind::State, ParseState},       {"raise", CommandKind::Raise, ParseRaise},
    {"wait", CommandKind::Wait, ParseWait},          {"replay", CommandKind::Replay, ParseReplay},
    {"screens", CommandKind::Screens, ParseNothingMore}, {"quit", CommandKind::Quit, ParseNothingMore},
};

}  // namespace

std::optional<Command> ParseCommand(std::string_view line, std::string* error) {
  // Cleared first because callers tell a skipped line from a wrong one by whether error is empty.
  error->clear();
  std::string_view rest = line;
  const std::string_view name = Word(rest);
  // Only the first character of the first word counts: "#tap x" is a comment as much as "# tap x",
  // while a # further on belongs to the arguments.
  if (name.empty() || name.front() == '#') return std::nullopt;
  const auto entry = std::find_if(std::begin(kCommands), std::end(kCommands),
                                  [&](const CommandSpec& c) { return c.name == name; });
  if (entry == std::end(kCommands)) {
    *error = "unknown command \"" + std::string(name) + "\"";
    return std::nullopt;
  }
  Command cmd;
  cmd.kind = entry->kind;
  // The parsers copy what they keep into strings, so the Command stays valid after line is gone. A
  // partly filled cmd is dropped on failure.
  if (!entry->parse(name, rest, cmd, error)) return std::nullopt;
  return cmd;
}

std::string CommandNames() {
  std::string names;
  for (const CommandSpec& c : kCommands) names += (names.empty() ? "" : ", ") + std::string(c.name);
  return names;
}

std::string_view CommandHelp() {
  // A string literal, so the returned view stays valid for the whole run. The text repeats limits
  // held as constants, such as 3600 and 10 seconds, and must be kept in step with them by hand.
  return "Commands, one a line (blank lines and lines starting with # are skipped):\n"
         "  tap PATH          touch the control at PATH, as the screens list it\n"
         "                    (dialog/ok, dialog/cancel, dialog/background answer a dialog); a tap\n"
         "                    that opens no screen prints the events it raised\n"
         "  type PATH TEXT    type TEXT into the edit at PATH (dialog/edit: the dialog's field);\n"
         "                    quote it to keep blanks: type P \"  x  \"\n"
         "  link PATH N       tap the N-th link of the rich label at PATH, as the screens number\n"
         "                    them (tap PATH presses the label, not a link)\n"
         "  touch X Y         press and release at the screen point (X, Y): a button shown there\n"
         "                    takes it, as on a device; else the scene beneath\n"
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
         "                    it at; in a battle its clock, its camera and each side's teams,\n"
         "                    actors, towers and other facilities with their hit points and the\n"
         "                    point a touch reaches them at\n"
         "  quit              leave the client\n";
}

}  // namespace app
