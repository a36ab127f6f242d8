/*
 * Turns the command line into an Options value and picks the folder for the user's data. Parsing
 * comes first, because the folder choice reads the parsed --data before it asks the environment
 * through the caller's lookup function. Both steps report failure the same way: an empty optional,
 * with a message written through the error pointer, which must therefore not be null. The help
 * text restates these options and the folder order by hand, so a change to either belongs there
 * too.
 */
#include "app/options.h"

#include <charconv>

#include "app/commands.h"

namespace app {

namespace {

// "HOST:PORT" with a port from 1 to 65535.
std::optional<ServerAddress> ParseServer(std::string_view text) {
  // The last colon splits the text, so a host may itself hold colons: "::1:8080" gives host "::1"
  // and port 8080.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  const std::string_view digits = text.substr(colon + 1);
  // Wider than the 16-bit result, so that 70000 is parsed whole and then refused by the range
  // check instead of wrapping to 4464.
  unsigned port = 0;
  // from_chars takes no leading space or sign and stops at the first non-digit; comparing p with
  // the end is what refuses "80x".
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  if (digits.empty() || ec != std::errc() || p != digits.data() + digits.size() || port == 0 || port > 65535)
    return std::nullopt;
  return ServerAddress{std::string(text.substr(0, colon)), static_cast<uint16_t>(port)};
}

}  // namespace

std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string* error) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Advances the loop's own i, so the loop does not read the value as an option next. The value
    // is taken whatever it looks like: "--script --quiet" names a file "--quiet".
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        *error = arg + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a wrong option later in the line still fails the whole
      // parse.
      options.help = true;
    } else if (arg == "--quiet") {
      options.quiet = true;
    } else if (arg == "--script" || arg == "--filter" || arg == "--server" || arg == "--data") {
      // The four options that take a value share this read, which leaves --server as the only case
      // for the last branch below. When repeated, --filter accumulates, while for the others the
      // last one wins.
      const char* v = value();
      if (!v) return std::nullopt;
      if (arg == "--script") {
        options.script = v;
      } else if (arg == "--data") {
        if (!*v) {
          *error = "--data needs a folder";
          return std::nullopt;
        }
        options.data = v;
      } else if (arg == "--filter") {
        options.filters.emplace_back(v);
      } else if (!(options.server = ParseServer(v))) {
        *error = "--server takes HOST:PORT, not \"" + std::string(v) + "\"";
        return std::nullopt;
      }
    } else {
      *error = "unknown option \"" + arg + "\"";
      return std::nullopt;
    }
  }
  return options;
}

std::optional<std::filesystem::path> UserDataDir(const Options& options, const EnvFn& env, std::string* error) {
  if (options.data) return std::filesystem::path(*options.data);
  // Taken as given, even when relative, and without kDataFolderName appended, just like --data.
  if (auto dir = env("CLIENT_DATA_DIR")) return std::filesystem::path(*dir);
  // A relative XDG_DATA_HOME is invalid and ignored.
  if (auto xdg = env("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
    return std::filesystem::path(*xdg) / kDataFolderName;
  if (auto home = env("HOME")) return std::filesystem::path(*home) / ".local" / "share" / kDataFolderName;
  *error = "no user data folder: HOME is not set; give one with --data DIR or CLIENT_DATA_DIR";
  return std::nullopt;
}

std::string UsageText() {
  // The folder name is wrapped in std::string because + cannot join a literal to a plain character
  // pointer.
  return "usage: client [--server HOST:PORT] [--data DIR] [--script FILE] [--filter TEXT]... [--quiet]\n"
         "              [--help]\n"
         "\n"
         "Runs the game client in this terminal on the real clock. It prints the client's console\n"
         "lines, draws the loading progress as a bar, and lists the shown screens as text whenever\n"
         "they change: each screen with its pieces and their visible controls, each control with\n"
         "the path to tap it by, its kind and its text. Commands come from FILE first, then from\n"
         "standard input; the client ends on quit or at the end of its input.\n"
         "\n"
         "  --server HOST:PORT  play against that game server (its id is 1; its verify key comes\n"
         "                  from CLIENT_VERIFY_KEY). Without it the client starts the local server\n"
         "                  on loopback, playing the account of CLIENT_DEVSERVER_ACCOUNT (by default\n"
         "                  tools/devserver/accounts/existing_role.json)\n"
         "  --data DIR      keep the user data in DIR: the settings (user_settings.txt, with the\n"
         "                  saved account's name) and the credential store (credentials.txt, mode\n"
         "                  0600, with its password). Without it: CLIENT_DATA_DIR, else\n"
         "                  $XDG_DATA_HOME/" + std::string(kDataFolderName) + ", else ~/.local/share/" +
         kDataFolderName + ".\n"
         "                  The first run registers an account and saves it there; later runs\n"
         "                  sign in with it\n"
         "  --script FILE   run the commands of FILE first; a tap or type there waits up to 10\n"
         "                  seconds for its control, and a command that fails ends the client with\n"
         "                  exit status 1\n"
         "  --filter TEXT   print only the console lines that hold TEXT (give it again for more)\n"
         "  --quiet         print no console lines\n"
         "  --help          print this text\n"
         "\n"
         "Environment: CLIENT_ASSETS (the resource root), CLIENT_DEVICE_LANG (the device language),\n"
         "CLIENT_GUIDE_ENABLE=0 (the tutorial off; it is on otherwise).\n"
         "\n" +
         std::string(CommandHelp());
}

}  // namespace app
