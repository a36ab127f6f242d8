#include "app/touch_targets.h"

namespace app {

namespace {

bool Inside(const game::GuiScreenRect& a, const game::GuiScreenRect& b) {
  return a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width && a.y + a.height <= b.y + b.height;
}

bool Meet(const game::GuiScreenRect& a, const game::GuiScreenRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::vector<const engine::ListItem*> RowsHolding(const engine::Control& c) {
  std::vector<const engine::ListItem*> out;
  for (const auto* row = dynamic_cast<const engine::ListItem*>(&c.owner()); row;
       row = dynamic_cast<const engine::ListItem*>(&row->list_control().owner()))
    out.push_back(row);
  return out;
}

bool InSiblingRows(const engine::Control& a, const engine::Control& b) {
  const std::vector<const engine::ListItem*> of_b = RowsHolding(b);
  for (const engine::ListItem* x : RowsHolding(a))
    for (const engine::ListItem* y : of_b)
      if (&x->list_control() == &y->list_control() && x != y) return true;
  return false;
}

}  // namespace

std::vector<TouchTarget> TouchTargets(engine::Gui& gui) {
  std::vector<TouchTarget> out;
  for (const std::string& name : gui.SceneNames()) {
    const engine::Scene* scene = gui.FindScene(name);
    if (!scene) continue;
    for (const auto& layout : scene->layouts()) {
      if (!layout->IsShown()) continue;
      engine::VisitVisible(*layout, "", [&](const engine::Control& c, const std::string&, int) {
        if ((c.kind != engine::ControlKind::Button && c.kind != engine::ControlKind::ExButton) || c.touch_through ||
            !gui.Takes(c))
          return;
        const std::optional<game::GuiScreenRect> r = game::g_fnGetControlShownRect(c);
        if (r) out.push_back({const_cast<engine::Control*>(&c), scene, *r});
      });
    }
  }
  return out;
}

std::optional<TouchTarget> TouchTargetAt(engine::Gui& gui, double x, double y) {
  std::optional<TouchTarget> best;
  for (const TouchTarget& t : TouchTargets(gui)) {
    const game::GuiScreenRect& r = t.rect;
    if (x < r.x || x >= r.x + r.width || y < r.y || y >= r.y + r.height) continue;
    if (!best || r.width * r.height <= best->rect.width * best->rect.height) best = t;
  }
  return best;
}

std::vector<TouchOverlap> TouchOverlaps(engine::Gui& gui) {
  const std::vector<TouchTarget> targets = TouchTargets(gui);
  std::vector<TouchOverlap> out;
  for (std::size_t i = 0; i < targets.size(); ++i)
    for (std::size_t j = i + 1; j < targets.size(); ++j) {
      const TouchTarget& a = targets[i];
      const TouchTarget& b = targets[j];
      if (a.scene != b.scene || !Meet(a.rect, b.rect)) continue;
      if (!InSiblingRows(*a.control, *b.control) && (Inside(a.rect, b.rect) || Inside(b.rect, a.rect))) continue;
      // As TouchTargetAt decides: the smaller, the later drawn of equal ones.
      const bool b_smaller = b.rect.width * b.rect.height <= a.rect.width * a.rect.height;
      out.push_back({a, b, b_smaller ? b.control : a.control});
    }
  return out;
}

}  // namespace app
