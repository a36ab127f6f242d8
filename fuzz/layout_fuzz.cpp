// Feeds arbitrary bytes to the layout and curve parsers, loads what parses into a scene and walks
// every control and row template, inserting one row of each template.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace {

void Walk(engine::ControlContainer& container, int depth) {
  for (std::size_t i = 0; i < container.ControlCount(); ++i) {
    engine::Control* c = container.ControlAt(i);
    if (container.Find(c->id) == nullptr) __builtin_trap();
    engine::ScrollList* list = c->list();
    if (!list || depth > 8) continue;
    for (int number = 0; number < 4; ++number)
      if (list->HasTemplate(number) && list->Insert(list->Count(), number) < 0) __builtin_trap();
    for (int r = 0; r < list->Count(); ++r) Walk(*list->Get(r), depth + 1);
    list->Clear();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine eng({});
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  (void)engine::ParseCurve(bytes, &error);
  auto file = engine::ParseLayout(bytes, &error);
  if (!file) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  engine::Scene* scene = eng.gui().CreateScene("fuzz");
  {
    engine::Layout layout(*scene, "fuzz", "/fuzz.gui", *file);
    if (layout.ControlCount() != file->controls.size()) __builtin_trap();
    Walk(layout, 0);
  }
  eng.gui().DestroyScene("fuzz");
  return 0;
}
