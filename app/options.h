// The client's command line.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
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
