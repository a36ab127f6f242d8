#include "game/launch_res/debug/launch_debug.h"

#include <fmt/format.h>

#include "engine/core/engine.h"

namespace game {

namespace launch_debug {

std::string FormatStackLine(int line, std::string_view function, std::string_view source) {
  return fmt::format("[ line : {:<4}]  {:<20} :: {}", line, function, source);
}

[[gnu::noinline]] void PrintFrames(int skip, int max_frames) {
  auto& console = engine::Engine::Get().console();
  // +1 skips PrintFrames itself.
  for (const auto& f : engine::CaptureStack(skip + 1, max_frames))
    console.Line(FormatStackLine(f.line, f.function, f.source));
}

void Init() {
  // The trace handler of a caught script error: a line of 38 '!', the error, then the place.
  engine::Engine::Get().SetErrorHandler([](std::string_view where, const std::string& message) {
    auto& console = engine::Engine::Get().console();
    console.Line(std::string(38, '!'));
    console.Line(std::string(where) + ": " + message);
  });
}

}  // namespace launch_debug

// Kept out of line and out of tail position so that its frame is the one skipped.
[[gnu::noinline]] void g_fnDebugPrintStack() {
  launch_debug::PrintFrames(1, 19);
  asm volatile("" ::: "memory");
}

void g_fnDebugAssert(bool condition, std::string_view message) {
  if (condition) return;
  launch_debug::PrintFrames(1, 19);
  throw engine::ScriptError(message.empty() ? std::string(launch_debug::kAssertText) : std::string(message));
}

}  // namespace game
