#include "game/login_res/common/ui_touch.h"

#include "engine/gui/rich_markup.h"

#include <charconv>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/uimanage.h"

namespace game::ui_touch {

namespace {

engine::Gui& Gui() { return Eng().gui(); }

}  // namespace

engine::Control* Lookup(std::string_view path) {
  std::vector<std::string> parts = g_fnSplitString(path, "/");
  engine::Control* control = nullptr;
  if (parts.size() >= 3 && CUIManage::Exists()) {
    int id = 0;
    const std::string& last = parts.back();
    auto [p, ec] = std::from_chars(last.data(), last.data() + last.size(), id);
    parts.pop_back();
    if (ec == std::errc() && p == last.data() + last.size())
      if (CPrefabGui* piece = CUIManage::Singleton().GetPrefabByPath(parts)) control = piece->GetControlSafe(id);
  }
  // Else the engine's own path of scene, layout, list rows by index and control id.
  return control ? control : Gui().FindByPath(path);
}

engine::Control* Find(std::string_view path) {
  engine::Control* control = Lookup(path);
  if (!control) Eng().console().Line("ui: no control at \"" + std::string(path) + "\"");
  return control;
}

bool Touch(std::string_view path) {
  engine::Control* c = Find(path);
  return c && Gui().Touch(*c);
}

bool Drag(std::string_view path, double from_x, double from_y, double to_x, double to_y) {
  engine::Control* c = Find(path);
  if (!c) return false;
  std::weak_ptr<const int> alive = c->alive();
  if (!Gui().Press(*c, engine::MouseAction::Down, from_x, from_y)) return false;
  if (!alive.expired()) Gui().Press(*c, engine::MouseAction::Move, to_x, to_y);
  if (!alive.expired()) Gui().Press(*c, engine::MouseAction::Up, to_x, to_y);
  return true;
}

bool Type(std::string_view path, std::string text) {
  engine::Control* c = Find(path);
  return c && Gui().TypeText(*c, std::move(text));
}

bool TapLink(std::string_view path, engine::LinkInput link) {
  engine::Control* c = Find(path);
  return c && Gui().TapLink(*c, std::move(link));
}

bool TapLink(std::string_view path, int n) {
  engine::Control* c = Find(path);
  if (!c || n < 1) return false;
  std::vector<engine::RichLink> links = engine::RichLinks(c->text);
  if (n > static_cast<int>(links.size())) return false;
  engine::RichLink& link = links[n - 1];
  return Gui().TapLink(*c, {std::move(link.payload), std::move(link.shown), c->x + c->width / 2, c->y + c->height / 2,
                            engine::MouseAction::Up});
}

std::vector<std::string> Shown() { return Gui().ShownText(); }

}  // namespace game::ui_touch
