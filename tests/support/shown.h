// What a test reads of the screens by name and path: whether a screen shows, a control's text,
// whether a control shows.
#pragma once
#include <string>

#include "engine/core/engine.h"
#include "game/login_res/common/ui_touch.h"

namespace test_support {

inline bool ScreenShows(engine::Engine& eng, const char* screen) {
  const engine::Scene* scene = eng.gui().FindScene(screen);
  return scene && scene->IsShown();
}
// "<none>" for a path that names no control.
inline std::string TextAt(const std::string& path) {
  const engine::Control* c = game::ui_touch::Lookup(path);
  return c ? c->text : "<none>";
}
inline bool ControlShows(const std::string& path) {
  const engine::Control* c = game::ui_touch::Lookup(path);
  return c && c->IsShown();
}

}  // namespace test_support
