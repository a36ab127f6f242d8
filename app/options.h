// The client's command line.
#pragma once
#include <cstdint>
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
  std::vector<std::string> filters = {};   // print only console lines holding one of these
  bool quiet = false;                 // print no console lines
  bool help = false;
};

// The options of argv; none with error set for a wrong command line.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string* error);

// What --help prints.
std::string UsageText();

}  // namespace app
