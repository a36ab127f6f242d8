// The client's command line.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

// A game server to play against instead of the local one.
struct ServerAddress {
  std::string host;
  uint16_t port = 0;
};

struct Options {
  std::optional<ServerAddress> server = {};
  std::optional<std::string> script = {};  // commands read before standard input
  std::optional<std::string> data = {};    // the user data folder
  std::vector<std::string> filters = {};   // print only console lines holding one of these
  bool quiet = false;                 // print no console lines
  bool help = false;
};

// The options of argv; none with error set for a wrong command line.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string* error);

// The folder named after the client inside the platform's per-user data folder.
inline constexpr const char* kDataFolderName = "strategy-client";

// Reads an environment variable: none when it is unset or empty.
using EnvFn = std::function<std::optional<std::string>(const char* name)>;

// Where the user settings and the credential store are kept: --data, else CLIENT_DATA_DIR, else
// kDataFolderName in $XDG_DATA_HOME (when absolute) or in ~/.local/share. None with error set
// when there is no home to put it in.
std::optional<std::filesystem::path> UserDataDir(const Options& options, const EnvFn& env, std::string* error);

// What --help prints.
std::string UsageText();

}  // namespace app
