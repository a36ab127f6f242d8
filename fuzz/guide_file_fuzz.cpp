// Feeds arbitrary bytes to the step file reader over a registry whose functions trap when
// called, and to the progress reader: a file is read or refused, never run, and a progress text
// that is taken writes back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine eng({});
  static engine::GuideRegistry registry = [] {
    using K = engine::GuideArgKind;
    engine::GuideRegistry r;
    auto trap = [](const engine::GuideArgs&) { __builtin_trap(); };
    r.AddAction("a", {{K::Text}, {K::Int, true}, {K::Number, true}}, trap);
    r.AddAction("b", {{K::IntList}, {K::Table, true}, {K::Bool, true}}, trap);
    r.AddCondition("c", {{K::IntOrText, true}}, [](const engine::GuideArgs&) -> bool { __builtin_trap(); });
    eng.events().Define(600, "E");
    return r;
  }();
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  eng.console().Clear();
  std::string error;
  auto file = engine::ParseGuideFile(bytes, registry, eng.events(), &error);
  if (!file && error.empty()) __builtin_trap();
  if (file)
    for (const auto& g : file->guides)
      if (g.id < 1 || g.id > engine::kMaxGuideId || g.actions.empty()) __builtin_trap();
  auto& runner = eng.guide();
  const std::string before = runner.SaveState();
  if (runner.LoadState(bytes)) {
    if (runner.SaveState() != bytes) __builtin_trap();
    (void)runner.IsFinished(static_cast<int>(size));
  } else if (runner.SaveState() != before) {
    __builtin_trap();
  }
  return 0;
}
