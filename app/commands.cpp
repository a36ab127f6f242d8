#include "app/commands.h"

#include <charconv>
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

// A text given in double quotes keeps its blanks; \" and \\ stand for a quote and a backslash.
std::optional<std::string> Text(std::string_view raw, std::string* error) {
  raw = Trim(raw);
  if (raw.empty() || raw.front() != '"') return std::string(raw);
  std::string out;
  for (std::size_t i = 1; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c == '"') {
      if (i + 1 != raw.size()) break;
      return out;
    }
    if (c == '\\' && i + 1 < raw.size() && (raw[i + 1] == '"' || raw[i + 1] == '\\')) ++i;
    out += raw[i];
  }
  *error = "the quoted text does not end with its quote";
  return std::nullopt;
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
  if (name == "wait") {
    const std::string_view number = Word(rest);
    double seconds = 0;
    auto [p, ec] = std::from_chars(number.data(), number.data() + number.size(), seconds);
    if (number.empty() || ec != std::errc() || p != number.data() + number.size() || !std::isfinite(seconds) ||
        seconds < 0 || seconds > kMaxWaitSeconds || !Trim(rest).empty())
      return Fail(error, "wait takes a number of seconds from 0 to 3600");
    cmd.kind = CommandKind::Wait;
    cmd.seconds = seconds;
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
         "                    (dialog/ok, dialog/cancel, dialog/background answer a dialog)\n"
         "  type PATH TEXT    type TEXT into the edit at PATH (dialog/edit: the dialog's field);\n"
         "                    quote it to keep blanks: type P \"  x  \"\n"
         "  wait SECONDS      let the client run that long before the next command (up to 3600)\n"
         "  screens           list every shown screen with its pieces and controls\n"
         "  quit              leave the client\n";
}

}  // namespace app
