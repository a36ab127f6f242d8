/*
 * Turns a path text into a control and gives that control input through the engine's Gui. Lookup
 * picks the start from the first two parts, a screen's piece or else a scene's layout, and Walk
 * goes down through the rows, carrying the current container and the nearest piece. The input
 * functions all resolve their path through Find, which reports a bad one on the console.
 * ControlPart and RowPart go the other way and produce the parts that Walk reads.
 */
#include "game/login_res/common/ui_touch.h"

#include "engine/gui/rich_markup.h"

#include <charconv>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uimanage.h"

namespace game::ui_touch {

namespace {

engine::Gui& Gui() { return Eng().gui(); }

}  // namespace

// Null both for an unbound container and for one bound to something other than a CPrefabGui.
CPrefabGui* PieceOf(const engine::ControlContainer& container) {
  return dynamic_cast<CPrefabGui*>(container.binding());
}

std::string ControlPart(const engine::ControlContainer& container, const engine::Control& control) {
  if (const CPrefabGui* piece = PieceOf(container))
    if (std::optional<std::string> name = piece->DeclaredName(control.id)) return std::move(*name);
  return std::to_string(control.id);
}

std::string RowPart(CPrefabGui* from, const engine::Control& list, int i) {
  const engine::ListItem* item = list.list()->Get(i);
  CPrefabGui* row = item ? PieceOf(*item) : nullptr;
  // A name is used only if it leads back to this row: of two rows with one name, the first found
  // keeps it and the other is given by index.
  if (from && row && row->prefab_name != row->TypeName() && from->FindPrefab(row->prefab_name) == row)
    return row->prefab_name;
  return ControlPart(list.owner(), list) + "[" + std::to_string(i) + "]";
}

namespace {

std::optional<int> Number(std::string_view text) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole text must be a number of zero or more: "12" passes, while "", "12a" and "-1" give
  // nothing.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || n < 0) return std::nullopt;
  return n;
}

// Where a path has got to: the container, and the nearest piece on the way (the one bound to the
// container, or the one above a row without a piece).
struct Place {
  engine::ControlContainer* container = nullptr;
  CPrefabGui* piece = nullptr;
};

engine::Control* ControlAt(const Place& at, std::string_view part) {
  // Digits are read as a control id, so a field name is tried only for other texts.
  if (const std::optional<int> id = Number(part)) return at.container->Find(*id);
  // A field name needs the piece bound to this very container; at.piece may belong to a row
  // further up, whose fields are other controls.
  CPrefabGui* own = PieceOf(*at.container);
  return own ? own->DeclaredControl(part) : nullptr;
}

// The first row of the list where a visible control's text, or the words of its image (a tab's
// picture), holds what.
std::optional<int> RowShowing(const engine::ScrollList& list, std::string_view what) {
  for (int i = 0; i < list.Count(); ++i) {
    bool shows = false;
    engine::VisitVisible(*list.Get(i), "", [&](const engine::Control& c, const std::string&, int) {
      // Once a match is found the remaining controls are still visited, but their texts are no
      // longer searched.
      shows = shows || c.text.find(what) != std::string::npos ||
              (!c.image.empty() && Gui().image_texts().Text(c.image).find(what) != std::string::npos);
    });
    if (shows) return i;
  }
  return std::nullopt;
}

// A missing piece gives an empty Place, which ends the loop in Walk and makes its result null.
Place Enter(CPrefabGui* piece) {
  return piece && piece->ctrl_list ? Place{piece->ctrl_list, piece} : Place{};
}

}  // namespace

namespace {

// The rest of the path from where it starts.
engine::Control* Walk(Place at, const std::vector<std::string>& parts) {
  // Parts 0 and 1 chose the start and the last part is the control, so "A/B/C_3/btn" walks index 2
  // only.
  for (std::size_t i = 2; at.container && i + 1 < parts.size(); ++i) {
    const std::string_view part = parts[i];
    const std::size_t open = part.find('[');
    if (open == std::string_view::npos || part.back() != ']') {
      // A part without brackets is a row's own name, searched at any depth below the nearest
      // piece.
      at = Enter(at.piece ? at.piece->FindPrefab(part) : nullptr);
      continue;
    }
    engine::Control* list = ControlAt(at, part.substr(0, open));
    // For "scl_list[2]" the bracket is at 8 and the size is 11, which leaves one character, "2".
    const std::string_view inner = part.substr(open + 1, part.size() - open - 2);
    std::optional<int> row = Number(inner);
    // A number is taken as an index and never searched as text. A text starting with "-" is not
    // searched either, so "[-1]" finds no row instead of one that happens to show "-1".
    if (!row && list && list->list() && !inner.empty() && inner.front() != '-') row = RowShowing(*list->list(), inner);
    engine::ListItem* item = list && list->list() && row ? list->list()->Get(*row) : nullptr;
    if (!item) return nullptr;
    CPrefabGui* piece = PieceOf(*item);
    // A row without a piece keeps the piece above it, so that later row names still have a place
    // to search from.
    at = {item, piece ? piece : at.piece};
  }
  return at.container ? ControlAt(at, parts.back()) : nullptr;
}

}  // namespace

engine::Control* Lookup(std::string_view path) {
  const std::vector<std::string> parts = g_fnSplitString(path, "/");
  // The shortest path is screen, piece and control.
  if (parts.size() < 3) return nullptr;
  // From the screen's piece of that name, else from the scene's layout of that name.
  if (CUIManage::Exists())
    if (CUIBaseController* screen = CUIManage::Singleton().GetUIController(parts[0]))
      if (engine::Control* control = Walk(Enter(screen->FindPrefab(parts[1])), parts)) return control;
  // Reached also when the screen exists but the walk through its piece failed, so one path gets
  // both chances.
  engine::Scene* scene = Gui().FindScene(parts[0]);
  engine::Layout* layout = scene ? scene->FindLayout(parts[1]) : nullptr;
  return layout ? Walk({layout, PieceOf(*layout)}, parts) : nullptr;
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
  // Handlers run by a press may destroy the control, so each later step first checks that it still
  // exists.
  std::weak_ptr<const int> alive = c->alive();
  // Only the mouse-down decides the result; once it is accepted the drag counts as done, even if
  // the control goes away in the middle.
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
  // Links count from 1 for the caller; the checks above keep n - 1 inside the vector.
  engine::RichLink& link = links[n - 1];
  return Gui().TapLink(*c, {std::move(link.payload), std::move(link.shown), c->x + c->width / 2, c->y + c->height / 2,
                            engine::MouseAction::Up});
}

std::vector<std::string> Shown() { return Gui().ShownText(); }

}  // namespace game::ui_touch
