#include "app/options.h"

#include "app/commands.h"

namespace app {

std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string* error) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        *error = arg + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--quiet") {
      options.quiet = true;
    } else if (arg == "--script" || arg == "--filter") {
      const char* v = value();
      if (!v) return std::nullopt;
      if (arg == "--script") {
        options.script = v;
      } else {
        options.filters.emplace_back(v);
      }
    } else {
      *error = "unknown option \"" + arg + "\"";
      return std::nullopt;
    }
  }
  return options;
}

std::string UsageText() {
  return "usage: client [--script FILE] [--filter TEXT]... [--quiet] [--help]\n"
         "\n"
         "Runs the game client in this terminal on the real clock. It prints the client's console\n"
         "lines, draws the loading progress as a bar, and lists the shown screens as text whenever\n"
         "they change: each screen with its pieces and their visible controls, each control with\n"
         "the path to tap it by, its kind and its text. Commands come from FILE first, then from\n"
         "standard input; the client ends on quit or at the end of its input.\n"
         "\n"
         "  --script FILE   run the commands of FILE first; a command that fails there ends the\n"
         "                  client with exit status 1\n"
         "  --filter TEXT   print only the console lines that hold TEXT (give it again for more)\n"
         "  --quiet         print no console lines\n"
         "  --help          print this text\n"
         "\n"
         "Environment: CLIENT_ASSETS (the resource root), CLIENT_DEVICE_LANG (the device language).\n"
         "\n" +
         std::string(CommandHelp());
}

}  // namespace app
