/*
 * Ties a piece of a screen to an engine container, either a layout it loads or a row of a scroll
 * list, and offers controls, input, lists, dragging, visibility and animation on it. Binding sets
 * the container first and then fills the declared control fields through BindControl. Each piece
 * owns its rows in inside_prefab by list id, in the same order as the engine's items, and searches
 * and show or hide notices go down that tree. Handlers given to controls are wrapped by Guarded,
 * and code that calls out to hooks checks that the piece is still alive before using it again.
 */
#include "game/login_res/common/uibase/prefab_gui.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

#include "engine/core/engine.h"
#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/guide_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uifile_helper.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

// Numbers in drama parameters: whole values without a fraction, others with up to 14 digits.
std::string PlainNumber(double v) {
  // 3.0 becomes "3" and 0.5 becomes "0.5". The 1e15 limit keeps the cast well inside the range of
  // int64_t, and infinities and NaN skip it altogether.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return fmt::format("{}", static_cast<int64_t>(v));
  return fmt::format("{:.14g}", v);
}

std::string Join(const std::vector<std::string>& parts) {
  std::string out;
  // The separator goes between parts only: "1" and "2" give "1;2".
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? ";" : "") + parts[i];
  return out;
}

engine::CurveKind CurveKindOf(int kind) {
  if (kind == 1) return engine::CurveKind::FadeIn;
  if (kind == 2) return engine::CurveKind::FadeOut;
  // Any number other than 1 and 2 means a plain curve.
  return engine::CurveKind::Plain;
}

}  // namespace

// Until Load or an owner sets another name, the piece is called by its type name.
CPrefabGui::CPrefabGui(std::string_view type_name) : prefab_name(type_name), type_name_(type_name) {}

CPrefabGui::~CPrefabGui() {
  // The layout the piece loaded goes with it: left in its scene it would stay on screen with
  // nothing bound to it. One that a later load of the same name replaced is not this one.
  if (!loaded_ || !engine::Engine::Exists()) return;
  // The layout is looked up again by scene and name, since the scene or the layout may have gone
  // before the piece.
  engine::Scene* scene = Eng().gui().FindScene(loaded_->scene);
  engine::Layout* layout = scene ? scene->FindLayout(loaded_->name) : nullptr;
  if (layout && layout->handle() == loaded_->handle) scene->UnloadLayout(loaded_->name);
}

// ---------------------------------------------------------------- binding

void CPrefabGui::Load(engine::Scene* scene, std::string_view path, std::optional<std::string> name) {
  g_fnDebugAssert(scene != nullptr, "CPrefabGui_Load without a scene");
  CUIFileHelper::Singleton().AddUiFileToScene(scene->name(), path);
  // The piece's name is also the layout's name in the scene, so pieces of one type that live side
  // by side there need names of their own.
  prefab_name = name ? *name : type_name_;
  engine::Layout* layout = scene->LoadLayout(path, prefab_name);
  g_fnDebugAssert(layout != nullptr, "CPrefabGui_Load: layout " + std::string(path) + " did not load");
  // Noted before the controls are bound, so that the destructor knows the layout even when binding
  // fails part-way.
  loaded_ = LoadedLayout{scene->name(), prefab_name, layout->handle()};
  LoadSpriteGui(layout);
}

// A loaded layout is its own container, so gui and ctrl_list point to the same object here, unlike
// in a row.
void CPrefabGui::LoadSpriteGui(engine::Layout* layout) { From(layout, layout); }

// A null container leaves the piece unbound: the pointers are stored, but no declared field is
// filled.
void CPrefabGui::From(engine::Layout* layout, engine::ControlContainer* container) {
  gui = layout;
  ctrl_list = container;
  if (ctrl_list) ctrl_list->Bind(this, alive_);
  BindDeclared();
}

// The declaration is linked in at the head of a list and not copied, so it must stay at its
// address for as long as the piece may bind.
void CPrefabGui::Declare(ControlDeclaration* declaration) {
  declaration->next_ = declarations_;
  declarations_ = declaration;
  // A field declared after binding is filled at once; before that, it waits for BindDeclared.
  if (ctrl_list) declaration->bind_(declaration->self_);
}

void CPrefabGui::BindDeclared() {
  if (!ctrl_list) return;
  // Names recorded for an earlier container must not answer for the new one.
  declared_.clear();
  // A piece declares at most about the controls its container holds.
  declared_.reserve(ctrl_list->ControlCount());
  // In the order declared, base classes first (the list holds the latest first, a class or two).
  const auto bind = [](const auto& self, ControlDeclaration* d) -> void {
    if (!d) return;
    // The rest of the list is bound first: with C, B, A stored, the calls come back as A, B, C.
    self(self, d->next_);
    d->bind_(d->self_);
  };
  bind(bind, declarations_);
}

// Gives the place named in binding failures: the layout's path, or for a row the path of the
// layout that holds its list, with the template number.
std::string CPrefabGui::WhereBound() const {
  if (gui) return gui->path();
  const auto* row = dynamic_cast<const engine::ListItem*>(ctrl_list);
  if (!row) return "?";
  const auto* layout = dynamic_cast<const engine::Layout*>(&row->list_control().owner());
  return fmt::format("{}, a row of template {}", layout ? layout->path() : "a row", row->template_number());
}

void CPrefabGui::BindControl(engine::Control*& field, ctl::Kind kind, int id, std::string_view field_name,
                             int index) {
  using Rule = ctl::Kind::Rule;
  engine::Control* c = GetControlSafe(id);
  // An optional control that is absent leaves its field null and is not recorded, so name lookups
  // do not know it.
  if (!c && kind.rule == Rule::Maybe) {
    field = nullptr;
    return;
  }
  // The messages are made only for a failure: every row a list inserts binds its controls here.
  if (!c) g_fnDebugAssert(false, fmt::format("{}: no control {} ({}) in {}", prefab_name, id, field_name, WhereBound()));
  // Any and Maybe accept every kind, AnyButton accepts both button kinds, and otherwise the kind
  // must be the declared one.
  const bool fits = kind.rule == Rule::Any || kind.rule == Rule::Maybe || c->kind == kind.kind ||
                    (kind.rule == Rule::AnyButton &&
                     (c->kind == engine::ControlKind::Button || c->kind == engine::ControlKind::ExButton));
  if (!fits)
    g_fnDebugAssert(false, fmt::format("{}: control {} ({}) in {} is of kind {}, not {}", prefab_name, id, field_name,
                                       WhereBound(), engine::ControlKindName(c->kind),
                                       kind.rule == Rule::AnyButton ? "button" : engine::ControlKindName(kind.kind)));
  field = c;
  // Recorded only after the checks, so that DeclaredName and DeclaredControl deal in fields that
  // were really bound.
  declared_.push_back({id, field_name, index});
}

std::optional<std::string> CPrefabGui::DeclaredName(int id) const {
  // When two fields name the same id, the one bound first gives the name.
  const auto it = std::find_if(declared_.begin(), declared_.end(), [id](const DeclaredField& f) { return f.id == id; });
  if (it == declared_.end()) return std::nullopt;
  // A negative index marks a plain field; index 1 of btn_face gives "btn_face[1]".
  return it->index < 0 ? std::string(it->field) : fmt::format("{}[{}]", it->field, it->index);
}

// The reverse of DeclaredName: "btn_face[1]" is split into field "btn_face" and index 1, while a
// plain name keeps index -1.
engine::Control* CPrefabGui::DeclaredControl(std::string_view name) {
  std::string_view field = name;
  int index = -1;
  if (const std::size_t open = name.find('['); open != std::string_view::npos && name.back() == ']') {
    field = name.substr(0, open);
    const std::string_view digits = name.substr(open + 1, name.size() - open - 2);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // A negative index is refused because -1 stands for a plain field: "btn_close[-1]" would
    // otherwise find btn_close.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || index < 0) return nullptr;
  }
  for (const DeclaredField& f : declared_)
    if (f.field == field && f.index == index) return GetControlSafe(f.id);
  return nullptr;
}

std::pair<double, double> CPrefabGui::GetSize() const {
  const engine::ControlContainer* c = Container();
  // An unbound piece has size zero, so callers need no check of their own.
  return c ? std::pair{c->width(), c->height()} : std::pair{0.0, 0.0};
}

void CPrefabGui::SetSize(double w, double h) {
  if (engine::ControlContainer* c = Container()) c->SetSize(w, h);
}

std::pair<double, double> CPrefabGui::GetPosition() const {
  const engine::ControlContainer* c = Container();
  return c ? std::pair{c->x(), c->y()} : std::pair{0.0, 0.0};
}

void CPrefabGui::SetPosition(double x, double y) {
  // A layout takes a third coordinate, set to 0 here; a row is placed through its container with
  // two.
  if (gui) {
    gui->SetPosition(x, y, 0);
  } else if (ctrl_list) {
    ctrl_list->SetPosition(x, y);
  }
}

// ---------------------------------------------------------------- controls

engine::Control* CPrefabGui::GetControlSafe(int id) { return ctrl_list ? ctrl_list->Find(id) : nullptr; }

// For controls that must exist: a missing one fails the assertion, where GetControlSafe gives
// null.
engine::Control* CPrefabGui::GetControl(int id) {
  engine::Control* c = GetControlSafe(id);
  g_fnDebugAssert(c != nullptr, fmt::format("{}: no control {}", prefab_name, id));
  return c;
}

// A missing control fails the assertion in GetControl, but one of another kind only gives null.
engine::Control* CPrefabGui::Typed(int id, engine::ControlKind kind) {
  engine::Control* c = GetControl(id);
  return c->kind == kind ? c : nullptr;
}

engine::Control* CPrefabGui::GetValidButton(int id) {
  engine::Control* c = GetControl(id);
  return c->kind == engine::ControlKind::Button || c->kind == engine::ControlKind::ExButton ? c : nullptr;
}

// ---------------------------------------------------------------- input

void CPrefabGui::SetButton(engine::Control* button, InputFn fn, std::optional<EBtnSoundType> sound,
                           std::vector<int> union_ids) {
  g_fnDebugAssert(button != nullptr, "CPrefabGui_SetButton without a button");
  g_fnDebugAssert(static_cast<bool>(fn), "CPrefabGui_SetButton without a function");
  // Replaces the button's earlier on_event handler; handlers set by Mouse sit in on_mouse and are
  // not affected.
  button->on_event = Guarded([fn = std::move(fn)](engine::Control&, const engine::ControlInput& in) { fn(in); });
  // An empty list leaves the union ids the button already has.
  if (!union_ids.empty()) button->union_ids = std::move(union_ids);
  if (sound) g_fnUtilsGuiSetButtonSound(button, *sound);
}

void CPrefabGui::SetButtonSound(engine::Control* button, EBtnSoundType sound) {
  g_fnUtilsGuiSetButtonSound(button, sound);
}

void CPrefabGui::Mouse(engine::Control* control, MouseFn fn, std::optional<EBtnSoundType> sound,
                       std::vector<int> union_ids) {
  g_fnDebugAssert(control != nullptr, "CPrefabGui_Mouse without a control");
  g_fnDebugAssert(static_cast<bool>(fn), "CPrefabGui_Mouse without a function");
  // A draggable button's on_mouse belongs to OnDragMouse, and a second handler would replace it
  // and end the dragging.
  g_fnDebugAssert(!table_drag_ctrl_context.count(control->id), "CPrefabGui_Mouse on a draggable button");
  // The sound's file is looked up at the click: a copy in every control's callback would cost a
  // heap block each.
  control->on_mouse = Guarded([this, fn = std::move(fn), sound, union_ids = std::move(union_ids)](
                                  engine::Control& c, const engine::ControlInput& in) {
    // The sound belongs to the release of a click and is started before the handler, which may
    // close the screen.
    if (sound && in.event == engine::GuiEvent::ButtonClick && in.action == engine::MouseAction::Up)
      if (const auto file = g_fnUtilsGuiGetButtonSound(static_cast<int>(*sound))) g_audio.fnPlaySfx(*file);
    // The handler may destroy this piece, and UnionButton looks up controls in it, so its life is
    // checked after the call.
    std::weak_ptr<const int> alive = Alive();
    fn(c, in);
    if (!union_ids.empty() && !alive.expired()) UnionButton(&c, in, union_ids);
  });
}

void CPrefabGui::UnionButton(engine::Control* /*control*/, const engine::ControlInput& input,
                             const std::vector<int>& union_ids) {
  if (input.event != engine::GuiEvent::ButtonClick) return;
  // A press plays the push-down curve and a release the push-up curve; other actions leave the
  // linked controls alone.
  const char* curve = input.action == engine::MouseAction::Down ? kPushDownCurve
                      : input.action == engine::MouseAction::Up ? kPushUpCurve
                                                                : nullptr;
  if (!curve) return;
  for (int id : union_ids) {
    engine::Control* c = GetControl(id);
    // A curve still running from the press gives way to the one for the release.
    c->StopCurve();
    int index = c->AddCurve(curve, engine::CurveKind::Plain);
    // A negative index means the curve was not added, and there is nothing to play.
    if (index >= 0) c->PlayCurve(index, false, false);
  }
}

void CPrefabGui::HyperLink(engine::Control* rich_label, LinkFn fn) {
  g_fnDebugAssert(rich_label != nullptr, "CPrefabGui_HyperLink without a label");
  g_fnUtilsGuiSetHyperlinkCallback(
      rich_label, Guarded([fn = std::move(fn)](engine::Control&, const engine::LinkInput& in) {
        // An empty function is accepted here and does nothing, whereas SetButton and Mouse assert
        // on one.
        if (fn) fn(in);
      }));
}

void CPrefabGui::SetEditTextChangedCallBack(engine::Control* edit, InputFn fn) {
  g_fnDebugAssert(edit != nullptr, "CPrefabGui_SetEditTextChangedCallBack without an edit");
  g_fnUtilsGuiSetEventCallback(edit, Guarded([fn = std::move(fn)](engine::Control&, const engine::ControlInput& in) {
                                 if (fn) fn(in);
                               }));
}

void CPrefabGui::SetEditingCallBack(engine::Control* edit, InputFn fn) {
  g_fnDebugAssert(edit != nullptr, "CPrefabGui_SetEditingCallBack without an edit");
  g_fnDebugAssert(static_cast<bool>(fn), "CPrefabGui_SetEditingCallBack without a function");
  // Uses on_edit, a slot apart from the callback set by SetEditTextChangedCallBack, so one edit
  // can have both.
  edit->on_edit = Guarded([fn = std::move(fn)](engine::Control&, const engine::ControlInput& in) { fn(in); });
}

void CPrefabGui::SetCurveAnimCallback(engine::Control* control, int index, CurveFn fn) {
  g_fnDebugAssert(control != nullptr, "CPrefabGui_SetCurveAnimCallback without a control");
  // The map is made with the first callback, so pieces without curve callbacks carry none.
  if (!curve_callback_list) curve_callback_list.emplace();
  (*curve_callback_list)[control->id][index] = std::move(fn);
  // One engine callback serves all curves of the control and finds the function by curve index, so
  // adding one for index 2 keeps the one for index 1.
  control->on_curve_finish = Guarded([this](engine::Control& c, int finished) {
    if (!curve_callback_list) return;
    auto by_id = curve_callback_list->find(c.id);
    if (by_id == curve_callback_list->end()) return;
    auto by_index = by_id->second.find(finished);
    if (by_index == by_id->second.end() || !by_index->second) return;
    // Called through a copy, because the function may set a new callback for the same curve, or
    // drop the piece, and so destroy the stored one while it runs.
    CurveFn call = by_index->second;
    call(finished);
  });
}

// ---------------------------------------------------------------- scroll lists

engine::ScrollList& CPrefabGui::ListOf(engine::Control* list) {
  // The message is built only when the assertion fails: rows are looked up many times a frame.
  if (list == nullptr || list->list() == nullptr) g_fnDebugAssert(false, prefab_name + ": not a scroll list");
  return *list->list();
}

// Null means that the list id has no entry at all; callers treat that like an empty list.
const std::vector<std::unique_ptr<CPrefabGui>>* CPrefabGui::Rows(int list_id) const {
  auto it = inside_prefab.Pairs().find(list_id);
  return it == inside_prefab.Pairs().end() ? nullptr : &it->second;
}

// Takes ownership of the row and gives back a plain pointer that is good for as long as the row
// stays in its list. Null means the engine made no item, and the row is then destroyed.
CPrefabGui* CPrefabGui::InsertRow(engine::Control* list, int index, int template_number,
                                  std::unique_ptr<CPrefabGui> row) {
  engine::ScrollList& items = ListOf(list);
  // The position that Insert returns, not the one asked for, places both the item and the row.
  const int at = items.Insert(index, template_number);
  engine::ListItem* item = items.Get(at);
  if (!item) {
    // The row is dropped: nothing holds a row without its item.
    g_fnDebugPrintStack();
    return nullptr;
  }
  // The row joins its list before its controls are bound, so that a binding that fails leaves
  // rows and items in step.
  row->gui = nullptr;
  // A row has a container but no layout, and the null gui is what sends SetPosition and Visible
  // down their container branch.
  row->ctrl_list = item;
  item->Bind(row.get(), row->alive_);
  auto& rows = inside_prefab.Update(list->id);
  // Limited to the end of the vector: with three rows, position 5 becomes 3.
  const std::size_t pos = std::min(static_cast<std::size_t>(at), rows.size());
  // Taken before the move below, after which row is empty.
  CPrefabGui* raw = row.get();
  rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(pos), std::move(row));
  raw->BindDeclared();
  // Runs last, so the hook finds the row in its list and its controls bound.
  raw->VirtualScrollListInitFinish();
  return raw;
}

int CPrefabGui::GetScrollListItemCount(engine::Control* list) { return ListOf(list).Count(); }

CPrefabGui* CPrefabGui::GetScrollListItem(engine::Control* list, int index) {
  // Called for its assertion only: a control that is not a scroll list is an error, while a bad
  // index gives null.
  ListOf(list);
  const auto* rows = Rows(list->id);
  if (!rows || index < 0 || index >= static_cast<int>(rows->size())) return nullptr;
  return (*rows)[static_cast<std::size_t>(index)].get();
}

// Rows are compared by address; a null row, or one from another list, gives -1.
int CPrefabGui::GetScrollListItemIndex(engine::Control* list, const CPrefabGui* row) {
  ListOf(list);
  const auto* rows = Rows(list->id);
  if (!rows || !row) return -1;
  for (std::size_t i = 0; i < rows->size(); ++i)
    if ((*rows)[i].get() == row) return static_cast<int>(i);
  return -1;
}

void CPrefabGui::RemoveScrollListNode(engine::Control* list, int index) {
  engine::ScrollList& items = ListOf(list);
  auto& rows = inside_prefab.Update(list->id);
  if (index < 0 || index >= static_cast<int>(rows.size())) return;
  // The row leaves the vector before it is destroyed, so nothing that runs in its destructor can
  // find it there.
  std::unique_ptr<CPrefabGui> gone = std::move(rows[static_cast<std::size_t>(index)]);
  rows.erase(rows.begin() + index);
  // Destroyed before the item is removed, because the row's ctrl_list points to that item.
  gone.reset();
  items.Remove(index);
}

void CPrefabGui::ClearScrollList(engine::Control* list) {
  engine::ScrollList& items = ListOf(list);
  // Rows go before items here too, so that no row outlives the container it is bound to.
  inside_prefab.Clear(list->id);
  items.Clear();
}

// Each entry of the order is the old index of the row that moves to that place: {2, 0, 1} turns A,
// B, C into C, A, B.
void CPrefabGui::RearrangeScrollListNode(engine::Control* list, const std::vector<int>& order) {
  engine::ScrollList& items = ListOf(list);
  auto& rows = inside_prefab.Update(list->id);
  g_fnDebugAssert(order.size() == rows.size(), "CPrefabGui_RearrangeScrollListNode: order and rows differ in count");
  // Equal counts, indexes in range and no repeats together make the order a permutation, so each
  // row is moved exactly once and none is lost.
  std::vector<bool> seen(rows.size(), false);
  for (int i : order) {
    g_fnDebugAssert(i >= 0 && i < static_cast<int>(rows.size()), "CPrefabGui_RearrangeScrollListNode: index out of range");
    g_fnDebugAssert(!seen[static_cast<std::size_t>(i)], "CPrefabGui_RearrangeScrollListNode: index given twice");
    seen[static_cast<std::size_t>(i)] = true;
  }
  std::vector<std::unique_ptr<CPrefabGui>> next;
  for (int i : order) next.push_back(std::move(rows[static_cast<std::size_t>(i)]));
  rows = std::move(next);
  // The engine's items get the same order, since a row and its item are matched by index.
  items.Rearrange(order);
}

// Calls the refresh hook of each row that of_class accepts and, when a name is given, that bears
// it. True means that at least one row reported a change; a change does not stop the rest.
bool CPrefabGui::RefreshRows(engine::Control* list, std::optional<std::string_view> name, std::span<const Value> args,
                             const std::function<bool(CPrefabGui*)>& of_class) {
  ListOf(list);
  const auto* rows = Rows(list->id);
  if (!rows) return false;
  // A row's hook may remove or clear rows of this list: a row gone by its turn is not asked.
  std::vector<std::pair<CPrefabGui*, std::weak_ptr<const int>>> snapshot;
  for (const auto& r : *rows) snapshot.emplace_back(r.get(), r->Alive());
  bool changed = false;
  for (const auto& [row, alive] : snapshot) {
    // The life check must come first, since both of_class and the name test would read the row.
    if (alive.expired() || !of_class(row) || (name && row->prefab_name != *name)) continue;
    if (row->VirtualRefreshScrollItem(args)) changed = true;
  }
  return changed;
}

// A row class without a refresh of its own reports no change.
bool CPrefabGui::VirtualRefreshScrollItem(std::span<const Value> /*args*/) { return false; }

// ---------------------------------------------------------------- dragging

void CPrefabGui::DragCtrl(int button_id, int range_ctrl_id) {
  engine::Control* button = GetControl(button_id);
  engine::Control* range = GetControl(range_ctrl_id);
  g_fnDebugAssert(!table_drag_ctrl_context.count(button_id), "CPrefabGui_DragCtrl: the button is draggable already");
  // Takes over the button's on_mouse; the handler carries the id and finds the drag state by it at
  // each event.
  button->on_mouse = Guarded([this, button_id](engine::Control&, const engine::ControlInput& in) {
    OnDragMouse(button_id, in);
  });
  table_drag_ctrl_context[button_id] = DragContext{range_ctrl_id, 0, 0, 0, 0};
  // The button starts at the range's own x and y, which matches the stored progress of 0 and 0.
  button->x = range->x;
  button->y = range->y;
}

void CPrefabGui::OnDragMouse(int button_id, const engine::ControlInput& input) {
  auto it = table_drag_ctrl_context.find(button_id);
  engine::Control* button = GetControlSafe(button_id);
  if (it == table_drag_ctrl_context.end() || !button) return;
  DragContext& ctx = it->second;
  if (input.action == engine::MouseAction::Down) {
    // The grip point is kept during the drag: a button at 100 pressed at 130 stores -30, and a
    // move to 150 puts it at 120.
    ctx.down_offset_x = button->x - input.x;
    ctx.down_offset_y = button->y - input.y;
  } else if (input.action == engine::MouseAction::Move) {
    engine::Control* range = GetControl(ctx.range_ctrl_id);
    // The button can travel over the range less its own size: 200 wide with a button of 50 leaves
    // 150. A button larger than the range gives 0, which also keeps the upper bound of the clamp
    // from falling below the lower one.
    const double free_w = std::max(0.0, range->width - button->width);
    const double free_h = std::max(0.0, range->height - button->height);
    const double x = std::clamp(input.x + ctx.down_offset_x, range->x, range->x + free_w);
    const double y = std::clamp(input.y + ctx.down_offset_y, range->y, range->y + free_h);
    button->x = x;
    button->y = y;
    // Progress runs from 0 to 1: 75 of 150 gives 0.5. Without room to move it is 0, which avoids a
    // division by zero.
    ctx.progress_x = free_w > 0 ? (x - range->x) / free_w : 0;
    ctx.progress_y = free_h > 0 ? (y - range->y) / free_h : 0;
    // Called at each move, even when the clamp left the button where it was.
    VirtualDrageCtrlProgress(button_id, ctx.progress_x, ctx.progress_y);
  }
}

void CPrefabGui::SetDragCtrlProgress(int button_id, std::optional<double> x, std::optional<double> y) {
  auto it = table_drag_ctrl_context.find(button_id);
  g_fnDebugAssert(it != table_drag_ctrl_context.end(), "CPrefabGui_SetDragCtrlProgress: the button is not draggable");
  const DragContext& ctx = it->second;
  engine::Control* button = GetControl(button_id);
  engine::Control* range = GetControl(ctx.range_ctrl_id);
  // An axis left out uses the progress of the last drag move; values outside 0 to 1 are cut, so
  // 1.3 counts as 1.
  const double px = std::clamp(x.value_or(ctx.progress_x), 0.0, 1.0);
  const double py = std::clamp(y.value_or(ctx.progress_y), 0.0, 1.0);
  // The inverse of the sum in OnDragMouse: 0.5 with 150 to spare puts the button 75 past the start
  // of the range.
  button->x = range->x + px * std::max(0.0, range->width - button->width);
  button->y = range->y + py * std::max(0.0, range->height - button->height);
}

void CPrefabGui::VirtualDrageCtrlProgress(int, double, double) {}

// ---------------------------------------------------------------- showing and hiding

void CPrefabGui::Visible(bool show, std::optional<bool> front, bool fade, double fade_arg1, double fade_arg2,
                         bool back) {
  // Unless the caller decides, showing also brings the layout to the front.
  const bool to_front = front.value_or(show);
  // While the guide is on, a piece it wants hidden is neither shown nor told that it was; hiding
  // is not held up.
  if (g_fnIsGuideEnable() && show && g_guideFuncGetHideUIPrefab(this)) return;
  // Only a layout can fade; a row asked to fade is switched at once by the branch below.
  if (fade && gui) {
    if (show) {
      gui->FadeIn(fade_arg1, fade_arg2);
    } else {
      gui->FadeOut(fade_arg1, fade_arg2);
    }
  } else if (engine::ControlContainer* c = Container()) {
    c->SetVisible(show);
  }
  // Front wins over back, so sending a layout to the back needs front given as false.
  if (show && gui) {
    if (to_front) {
      gui->scene().MoveToFront(gui);
    } else if (back) {
      gui->scene().MoveToBack(gui);
    }
  }
  // The hooks run at once and do not wait for a fade to end.
  if (show) {
    NotifyShowed();
  } else {
    NotifyHided();
  }
}

bool CPrefabGui::GetVisible() const {
  if (gui) return gui->visible();
  return ctrl_list != nullptr;
}

// A copy of the pointers, so that hooks may add or remove rows during a walk. A pointer in it may
// outlive its row and has to pass IsChild before it is used.
std::vector<CPrefabGui*> CPrefabGui::ChildSnapshot() const {
  std::vector<CPrefabGui*> out;
  for (const auto& [id, rows] : inside_prefab.Pairs())
    for (const auto& r : rows) out.push_back(r.get());
  return out;
}

// Only compares addresses and never reads through the argument, so it may be asked about a row
// that is already destroyed.
bool CPrefabGui::IsChild(const CPrefabGui* row) const {
  for (const auto& [id, rows] : inside_prefab.Pairs())
    for (const auto& r : rows)
      if (r.get() == row) return true;
  return false;
}

// The piece's own hook runs before those of its rows, so rows it inserts are in the snapshot and
// are notified too.
void CPrefabGui::NotifyShowed() {
  std::weak_ptr<const int> alive = Alive();
  VirtualShowed();
  if (alive.expired()) return;
  for (CPrefabGui* row : ChildSnapshot())
    if (IsChild(row)) row->NotifyShowed();
  // Done after the hooks, so controls they made visible are hidden again for the guide.
  if (g_fnIsGuideEnable() && arr_guide_hide_ctrl_id)
    for (int id : *arr_guide_hide_ctrl_id)
      if (engine::Control* c = GetControlSafe(id)) c->visible = false;
}

// Rows are told before the piece itself, the reverse of showing.
void CPrefabGui::NotifyHided() {
  std::weak_ptr<const int> alive = Alive();
  for (CPrefabGui* row : ChildSnapshot())
    if (IsChild(row)) row->NotifyHided();
  if (!alive.expired()) VirtualHided();
}

// Swaps the set of controls hidden for the guide: the old ones are shown first and the new ones
// hidden after, so an id in both sets ends up hidden. Outside the guide the ids are only stored,
// and NotifyShowed applies them once the guide is on.
void CPrefabGui::VirtualGuideHideControll(std::optional<std::vector<int>> ids) {
  const bool guide = g_fnIsGuideEnable();
  if (guide && arr_guide_hide_ctrl_id)
    for (int id : *arr_guide_hide_ctrl_id)
      if (engine::Control* c = GetControlSafe(id)) c->visible = true;
  arr_guide_hide_ctrl_id = std::move(ids);
  if (guide && arr_guide_hide_ctrl_id)
    for (int id : *arr_guide_hide_ctrl_id)
      if (engine::Control* c = GetControlSafe(id)) c->visible = false;
}

// ---------------------------------------------------------------- animations and dramas

int CPrefabGui::AddCurveAnimeCtrlSet(const std::vector<int>& ids, std::string_view curve_file, bool loop,
                                     bool no_reset, int kind, double extra_time) {
  // Set numbers start at 1, so 0 tells the caller that no set was made.
  if (ids.empty()) return 0;
  if (!arr_curve_set) arr_curve_set.emplace();
  CurveSet set;
  set.loop = loop;
  set.no_reset = no_reset;
  for (int id : ids) {
    engine::Control* c = GetControl(id);
    const int index = c->AddCurve(curve_file, CurveKindOf(kind));
    set.duration = std::max(c->CurveDuration(index).value_or(0) + extra_time, 0.0001);
    // The set keeps plain pointers and may be played only while these controls exist.
    set.set.push_back({c, index});
  }
  arr_curve_set->push_back(std::move(set));
  // The size after the push is the number of the new set: the first gets 1, and
  // PlayCurveAnimeCtrlSet subtracts it again.
  return static_cast<int>(arr_curve_set->size());
}

double CPrefabGui::PlayCurveAnimeCtrlSet(int number) {
  // An unknown number, including the 0 given for an empty id list, plays nothing and reports a
  // duration of 0.
  if (!arr_curve_set || number < 1 || number > static_cast<int>(arr_curve_set->size())) return 0;
  const CurveSet& set = (*arr_curve_set)[static_cast<std::size_t>(number - 1)];
  for (const CurveSetEntry& e : set.set) {
    e.ctrl->StopCurve();
    e.ctrl->PlayCurve(e.idx, set.loop, set.no_reset);
  }
  return set.duration;
}

int CPrefabGui::PlayUIDrama(const std::vector<engine::DramaNode>& nodes, DramaEndFn fn) {
  engine::Dramas& dramas = Eng().gui().dramas();
  const int id = dramas.New();
  for (const auto& node : nodes) dramas.AddNode(id, node);
  // Set before Play, so that the end of even a very short drama finds its callback.
  if (fn) dramas.SetEndCallback(id, Guarded([fn = std::move(fn)] { fn(); }));
  dramas.Play(id);
  return id;
}

void CPrefabGui::FastRunFinishDrama(int drama_id) {
  engine::Dramas& dramas = Eng().gui().dramas();
  // The id of a drama that no longer exists is ignored, so callers may keep ids past the end.
  if (dramas.Exists(drama_id)) dramas.FastFinish(drama_id);
}

int CPrefabGui::ControlMove(engine::Control* control, double x0, double y0, double x1, double y1, double duration,
                            DramaEndFn fn, double delay) {
  g_fnDebugAssert(control != nullptr, "CPrefabGui_ControlMove without a control");
  std::vector<std::string> parts;
  // The order of the values is fixed: a move from 0, 0 to 10, 0 in 0.5 without delay gives
  // "0;0;10;0;0.5;0".
  for (double v : {x0, y0, x1, y1, duration, delay}) parts.push_back(PlainNumber(v));
  return PlayUIDrama({{GetHandle(), control->id, 0, "control_static_moving", Join(parts)}}, std::move(fn));
}

engine::DramaNode CPrefabGui::GetFlyControlDramaItem(double dx, double dy, double duration,
                                                     const std::vector<int>& ids) const {
  // The number of ids comes before the ids: 5, 0 and 1 with controls 3 and 4 give "5;0;1;2;3;4".
  std::vector<std::string> parts{PlainNumber(dx), PlainNumber(dy), PlainNumber(duration), std::to_string(ids.size())};
  for (int id : ids) parts.push_back(std::to_string(id));
  // The control field of the node is 0, because the controls are listed in the parameters.
  return {GetHandle(), 0, 0.0, "controls_flying", Join(parts)};
}

int CPrefabGui::FlyControls(double dx, double dy, double duration, DramaEndFn fn, const std::vector<int>& ids) {
  return PlayUIDrama({GetFlyControlDramaItem(dx, dy, duration, ids)}, std::move(fn));
}

// Searches depth first: a row's own rows come before its next sibling, so a match nested in an
// early row wins over a later row nearer the top. The piece itself is not tested.
CPrefabGui* CPrefabGui::FindPrefab(std::string_view name) {
  for (const auto& [id, rows] : inside_prefab.Pairs())
    for (const auto& row : rows) {
      if (row->prefab_name == name) return row.get();
      if (CPrefabGui* found = row->FindPrefab(name)) return found;
    }
  return nullptr;
}

}  // namespace game
