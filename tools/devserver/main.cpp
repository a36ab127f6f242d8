// The local game server as a program: plays an account description on loopback until it is
// stopped or its time runs out.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "tools/devserver/devserver.h"

namespace {

// The longest sleep between two polls when nothing is due.
constexpr double kLongestSleep = 1.0;

int Usage() {
  std::fprintf(stderr,
               "usage: devserver --account FILE [--port N] [--max-seconds S] [--resources DIR]\n"
               "the verify key (32 hexadecimal digits) comes from --verify-key or DEVSERVER_VERIFY_KEY\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  devserver::Options options;
  std::string account_file;
  std::string resources;  // the data tables of the PvP battles it plays
  if (const char* key = std::getenv("DEVSERVER_VERIFY_KEY")) options.verify_key = key;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    try {
      if (arg == "--account") account_file = value;
      else if (arg == "--verify-key") options.verify_key = value;
      else if (arg == "--port") options.port = static_cast<uint16_t>(std::stoul(value));
      else if (arg == "--max-seconds") options.max_seconds = std::stod(value);
      else if (arg == "--resources") resources = value;
      else return Usage();
    } catch (const std::exception&) {
      return Usage();
    }
  }
  if (account_file.empty()) return Usage();
  std::string error;
  auto account = devserver::LoadAccount(account_file, &error);
  if (!account) {
    std::fprintf(stderr, "devserver: %s\n", error.c_str());
    return 1;
  }
  // The record layer reports on the engine's console.
  engine::Engine eng({.manual_clock = false, .resource_root = resources, .echo_console = true});
  options.echo = true;
  devserver::DevServer server(options, std::move(*account));
  if (!server.Start(&error)) {
    std::fprintf(stderr, "devserver: %s\n", error.c_str());
    return 1;
  }
  while (server.Poll()) {
    engine::FrameWait wait;
    server.AddWaits(wait);
    wait.Sleep(kLongestSleep);
  }
  return 0;
}
