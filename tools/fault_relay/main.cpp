// The fault relay as a program: sits between a client and a server on loopback and plays one
// fault on the server's frames of a chosen message, so that a person can play the client behind
// a server that answers late, cuts an answer or drops the connection.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/login_res/common/msgid.h"
#include "tools/fault_relay/fault_relay.h"

namespace {

using fault_relay::FaultRelay;

// Upper limit handed to the wait in the main loop, so the relay is polled again after at most this
// long even when nothing wakes it sooner.
constexpr double kLongestSleep = 0.5;

// Returns 2, the exit code for a bad command line, so that main can end with "return Usage()". The
// --help branch drops that value and exits with 0.
int Usage() {
  std::fprintf(stderr,
               "usage: fault_relay --server [HOST:]PORT [--port N] [--fault KIND --on MESSAGE [--seconds S] [--repeat]]\n"
               "  --server    the server's port on 127.0.0.1 (a devserver started beside it)\n"
               "  --port      the relay's own port (default: any free one, printed at the start)\n"
               "  --fault     what happens to the server's first frame of MESSAGE:\n"
               "                late           it and every server frame after it wait S seconds, in order\n"
               "                hold           only it waits S seconds; the others pass\n"
               "                cut            half of its bytes pass; the connection stays\n"
               "                cut-then-drop  half of its bytes pass, then the connection closes\n"
               "                drop-before    the connection closes instead\n"
               "                drop-after     it passes, then the connection closes\n"
               "                bad-length     a frame header with a length below the least passes instead\n"
               "  --on        the message by its name (S2C_BUY_ITEM_FORM_SHOP_RESP)\n"
               "  --seconds   how long late and hold keep their frames (default 40)\n"
               "  --repeat    play the fault on every frame of MESSAGE, not only the first\n"
               "Point the client at it: build/app/client --server 127.0.0.1:PORT (key in CLIENT_VERIFY_KEY).\n");
  return 2;
}

// Matches the whole name, case included, and writes *fault only on a match. None has no name in
// the table, so after parsing None can only mean that --fault was not given.
bool FaultOf(std::string_view text, FaultRelay::Fault* fault) {
  using F = FaultRelay::Fault;
  static constexpr std::pair<std::string_view, F> kKinds[] = {
      {"late", F::Late}, {"hold", F::Hold}, {"cut", F::Cut}, {"cut-then-drop", F::CutThenDrop},
      {"drop-before", F::DropBefore}, {"drop-after", F::DropAfter}, {"bad-length", F::BadLength}};
  for (const auto& [name, kind] : kKinds)
    if (text == name) return *fault = kind, true;
  return false;
}

// Scans the table for an exact name; an unknown name gives nullopt, not an id of 0.
std::optional<uint32_t> MessageOf(std::string_view name) {
  for (const game::MsgIdEntry& e : game::kMsgIdTable)
    if (e.name == name) return static_cast<uint32_t>(e.id);
  return std::nullopt;
}

std::optional<uint16_t> PortOf(std::string_view text) {
  if (const auto colon = text.rfind(':'); colon != std::string_view::npos) {
    if (text.substr(0, colon) != "127.0.0.1" && text.substr(0, colon) != "localhost") return std::nullopt;
    text = text.substr(colon + 1);
  }
  // Five characters at most keep the sum below at 99999 or less, so it cannot overflow. Leading
  // zeros count: "00080" is 80, "000080" is refused.
  if (text.empty() || text.size() > 5) return std::nullopt;
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  // Checked before the narrowing cast, which would turn 65536 into 0.
  if (value == 0 || value > 65535) return std::nullopt;
  return static_cast<uint16_t>(value);
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<uint16_t> server;
  // 0 stands for any free port. PortOf refuses 0, so this is reached only by leaving --port out.
  uint16_t port = 0;
  FaultRelay::Fault fault = FaultRelay::Fault::None;
  std::optional<uint32_t> on;
  std::string on_name;
  double seconds = 40;
  bool repeat = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return Usage(), 0;
    if (arg == "--repeat") {
      repeat = true;
      continue;
    }
    // Every option from here on takes a value, and the next argument is taken as it stands:
    // "--fault --on" looks up a fault named "--on".
    if (i + 1 >= argc) return Usage();
    const std::string_view value = argv[++i];
    if (arg == "--server") {
      if (!(server = PortOf(value))) return std::fprintf(stderr, "fault_relay: %.*s is no port on 127.0.0.1\n", int(value.size()), value.data()), 2;
    } else if (arg == "--port") {
      const auto p = PortOf(value);
      if (!p) return std::fprintf(stderr, "fault_relay: %.*s is no port\n", int(value.size()), value.data()), 2;
      port = *p;
    } else if (arg == "--fault") {
      if (!FaultOf(value, &fault)) return std::fprintf(stderr, "fault_relay: unknown fault %.*s\n", int(value.size()), value.data()), 2;
    } else if (arg == "--on") {
      on_name = value;
      if (!(on = MessageOf(value))) return std::fprintf(stderr, "fault_relay: %s names no message\n", on_name.c_str()), 2;
    } else if (arg == "--seconds") {
      char* end = nullptr;
      const std::string text(value);
      seconds = std::strtod(text.c_str(), &end);
      // Refuses text with no number, trailing characters as in "40s", and values out of range. The
      // form !(seconds > 0) also catches NaN, for which every comparison is false.
      if (end == text.c_str() || *end != '\0' || !(seconds > 0) || seconds > 3600)
        return std::fprintf(stderr, "fault_relay: --seconds takes a number of seconds above 0, up to 3600\n"), 2;
    } else {
      return Usage();
    }
  }
  if (!server) return Usage();
  // Both or neither: with neither, the relay passes frames without a fault, and --seconds and
  // --repeat have no effect.
  if ((fault != FaultRelay::Fault::None) != on.has_value()) {
    std::fprintf(stderr, "fault_relay: --fault and --on go together\n");
    return 2;
  }
  FaultRelay relay(*server, port);
  // From here on a failure exits with 1, apart from the 2 of a bad command line.
  if (relay.failed()) {
    std::fprintf(stderr, "fault_relay: %s\n", relay.error().c_str());
    return 1;
  }
  relay.SetLog([](const std::string& line) { std::printf("fault_relay: %s\n", line.c_str()), std::fflush(stdout); });
  if (on) relay.SetFault(fault, *on, seconds, repeat);
  // Prints the port the relay reports, since the local variable is still 0 when none was asked
  // for.
  std::printf("fault_relay: listening on 127.0.0.1:%u, passing to 127.0.0.1:%u%s%s\n", relay.port(), *server,
              on ? ", fault on " : "", on ? on_name.c_str() : "");
  std::fflush(stdout);
  // Runs until the process is ended from outside. The wait is built anew after each poll, so it
  // holds only what the relay waits for now.
  for (;;) {
    relay.Poll();
    engine::FrameWait wait;
    relay.AddWaits(wait);
    wait.Sleep(kLongestSleep);
  }
}
