/*
 * Owns the registered screens and decides which are shown. Managed screens form a stack with only
 * the top one shown, while sub-screens opened over it sit in current_sub_list. Covering a screen
 * saves its context; closing the top pops it and rebuilds the one below from that context. At rest
 * context_stack therefore holds one entry fewer than show_stack, since the top keeps its context
 * itself. RestoreDownFromTop instead starts with equal counts, which both CloseUI and a recorded
 * stack provide.
 */
#include "game/login_res/common/uimanage.h"

#include <algorithm>
#include <charconv>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/launch.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/guide_function.h"
#include "game/login_res/common/script_config_net.h"
#include "game/login_res/login_event.h"
#include "game/script/common/game_state.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

// Spared sub-screens stay visible when CleanSubList runs, though they leave the list like the
// rest.
bool IsSpared(std::string_view name) {
  for (std::string_view spared : CUIManage::kSparedSubScreens)
    if (spared == name) return true;
  return false;
}

std::optional<int> ControlId(std::string_view text) {
  int id = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  // The whole text must be the number: "12" gives 12, while "12a" and an empty text give nothing.
  if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return id;
}

}  // namespace

CUIManage::CUIManage() { EnsureScene(); }

CUIManage::~CUIManage() {
  if (engine::Engine::Exists()) {
    Cleanup();
  } else {
    ui_list.clear();  // the engine took every scene with it
  }
}

engine::Scene* CUIManage::EnsureScene() {
  // Cleanup sets the pointer to null, so the scene is made anew at the next registration or
  // delayed restore.
  if (manage_scene) return manage_scene;
  manage_scene = g_fnUtilsGuiCreateGuiScene(kSceneName);
  manage_scene->SetEventCallback([this](int id, const engine::EventArgs&) {
    if (id == EVTID::UI_RESTORE_STACK) OnRestoreEvent();
  });
  manage_scene->RegisterEvent(EVTID::UI_RESTORE_STACK);
  return manage_scene;
}

// ---------------------------------------------------------------- registry

CUIBaseController* CUIManage::CheckUI(const std::string& name,
                                      const std::function<std::unique_ptr<CUIBaseController>(std::string)>& make) {
  EnsureScene();
  // The old screen must go before the new one is made: both use a scene of the same name, and a
  // later destructor would destroy the new screen's scene.
  RemoveUI(name);
  std::unique_ptr<CUIBaseController> screen = make(name);
  // Bound only after construction, because RegisterAlways may run at once and needs the event
  // table the constructor filled.
  screen->BindScene();
  CUIBaseController* raw = screen.get();
  ui_list[name] = std::move(screen);
  return raw;
}

CUIBaseController* CUIManage::GetUIController(std::string_view name) const {
  auto it = ui_list.find(name);
  return it == ui_list.end() ? nullptr : it->second.get();
}

void CUIManage::RemoveUI(std::string_view name) {
  auto it = ui_list.find(name);
  if (it == ui_list.end()) return;
  // Moved out first so that the destructor runs after the entry is gone; a lookup of the name from
  // there finds nothing.
  std::unique_ptr<CUIBaseController> gone = std::move(it->second);
  ui_list.erase(it);
}

void CUIManage::Cleanup() {
  // The registry is emptied before the screens are destroyed, so lookups made by their destructors
  // find no half-destroyed neighbour.
  auto screens = std::move(ui_list);
  ui_list.clear();
  screens.clear();
  show_stack.Clean();
  context_stack.Clean();
  current_sub_list.clear();
  restore_stack_data.reset();
  returnable = false;
  if (manage_scene) g_fnUtilsGuiDestroyGuiScene(kSceneName);
  manage_scene = nullptr;
}

// ---------------------------------------------------------------- opening and closing

UIContextPtr CUIManage::SavedContextOfTop() {
  // Needs a non-empty stack, and must run before the sub-screens are cleaned, since it reads
  // current_sub_list.
  CUIBaseController* top = GetUIController(*show_stack.Top());
  UIContextPtr saved = top ? top->GetContext() : nullptr;
  if (!saved) saved = UIContext::Make();
  // The two arrays run in parallel: the context at index i belongs to the name at index i. A
  // screen no longer registered gets an empty context to keep them aligned.
  SubUIContent sub;
  for (const std::string& name : current_sub_list) {
    CUIBaseController* screen = GetUIController(name);
    sub.array_ui_name.push_back(name);
    sub.array_context.push_back(screen ? screen->GetContext() : UIContext::Make());
  }
  // By default this is the very record the screen holds, so the list is written into the screen's
  // own context and replaces an earlier one.
  saved->sub_ui_content = std::move(sub);
  return saved;
}

void CUIManage::OpenUI(CUIBaseController* screen, UIContextPtr context) {
  g_fnDebugAssert(screen != nullptr, "CUIManage_OpenUI without a screen");
  // Asked before anything changes: a refusing screen leaves stack, list and current top as they
  // were.
  if (!screen->VirtualInit(context)) return;
  if (screen->IsSubScreen()) {
    // Over an empty stack a sub-screen is shown but not listed, so CleanSubList will not hide it;
    // it has to be closed itself.
    if (!show_stack.IsEmpty()) {
      if (std::find(current_sub_list.begin(), current_sub_list.end(), screen->ui_name) != current_sub_list.end()) {
        // Hiding first makes the following Show count as a fresh opening with a new order number.
        // With A and B listed, reopening A leaves B, A.
        screen->Hide();
        std::erase(current_sub_list, screen->ui_name);
      }
      current_sub_list.push_back(screen->ui_name);
    }
    screen->SetContext(std::move(context));
    screen->Show();
  } else {
    // The stack stores names only, so the name must lead back to this same object when the screen
    // is hidden or restored later.
    g_fnDebugAssert(GetUIController(screen->ui_name) == screen,
                    "CUIManage_OpenUI: " + screen->ui_name + " is not the registered screen");
    if (!show_stack.IsEmpty()) {
      // The context is saved before Hide, while the covered screen and its sub-screens are still
      // in their open state.
      context_stack.Push(SavedContextOfTop());
      if (CUIBaseController* top = GetUIController(*show_stack.Top())) top->Hide();
    }
    CleanSubList();
    show_stack.Push(screen->ui_name);
    screen->SetContext(std::move(context));
    screen->Show();
  }
  RefreshReturnable();
}

void CUIManage::CleanSubList() {
  // Works on a copy because a hide hook may itself close sub-screens and change the list.
  std::vector<std::string> listed = current_sub_list;
  for (const std::string& name : listed)
    if (!IsSpared(name))
      if (CUIBaseController* screen = GetUIController(name)) screen->Hide();
  current_sub_list.clear();
}

bool CUIManage::RestoreOne(const std::string& name, const UIContextPtr& saved) {
  CUIBaseController* screen = GetUIController(name);
  // A missing or refusing screen returns false before anything is shown, which lets the caller try
  // the next one down.
  if (!screen || !screen->VirtualInit(saved)) return false;
  screen->SetContext(saved);
  screen->Show();
  // Clears sub-screens that the show hook may have listed, so that the saved ones start from an
  // empty list.
  CleanSubList();
  if (!saved || !saved->sub_ui_content) return true;
  // Copied because the context is shared, and a hook that opens another screen could rewrite its
  // sub-screen list during the loop.
  const SubUIContent sub = *saved->sub_ui_content;
  for (std::size_t i = 0; i < sub.array_ui_name.size(); ++i) {
    CUIBaseController* s = GetUIController(sub.array_ui_name[i]);
    const UIContextPtr& ctx = i < sub.array_context.size() ? sub.array_context[i] : nullptr;
    // The first sub-screen that is missing or refuses ends the reopening. With A, B and C saved
    // and B refusing, only A comes back.
    if (!s || !s->VirtualInit(ctx)) break;
    s->SetContext(ctx ? ctx : UIContext::Make());
    s->Show();
    current_sub_list.push_back(sub.array_ui_name[i]);
  }
  return true;
}

void CUIManage::RestoreDownFromTop() {
  while (!show_stack.IsEmpty()) {
    g_fnDebugAssert(!context_stack.IsEmpty(), "CUIManage: no saved context for " + *show_stack.Top());
    const std::string name = *show_stack.Top();
    // The context is taken off while the name stays, which restores the one-entry difference once
    // this screen is the top. If it refuses, its name goes too and the counts are equal again for
    // the next try. With A under B, a refusing B leads to A with A's own context.
    const UIContextPtr saved = *context_stack.Pop();
    if (RestoreOne(name, saved)) return;
    show_stack.Pop();  // the refusing screen leaves the stack; the next one down is tried
  }
}

void CUIManage::CloseUI(CUIBaseController* screen) {
  g_fnDebugAssert(screen != nullptr, "CUIManage_CloseUI without a screen");
  if (screen->IsSubScreen()) {
    auto listed = std::find(current_sub_list.begin(), current_sub_list.end(), screen->ui_name);
    // A sub-screen missing from the list is still hidden below, which covers those opened over an
    // empty stack.
    if (!show_stack.IsEmpty() && listed != current_sub_list.end()) current_sub_list.erase(listed);
    screen->Hide();
  } else {
    CleanSubList();
    g_fnDebugAssert(!show_stack.IsEmpty(), "CUIManage_CloseUI: the stack is empty");
    // Only the top managed screen may be closed; closing one further down would pair the remaining
    // names with the wrong contexts.
    g_fnDebugAssert(*show_stack.Top() == screen->ui_name,
                    "CUIManage_CloseUI: " + screen->ui_name + " is not the top screen");
    // Popped before Hide, because Hide looks up the top screen for its final event and the closing
    // one should have left by then.
    show_stack.Pop();
    screen->Hide();
    RestoreDownFromTop();
  }
  RefreshReturnable();
}

void CUIManage::Return() {
  if (!returnable) return;
  // Goes from the latest sub-screen back, so one return step closes only the newest returnable
  // one.
  for (auto it = current_sub_list.rbegin(); it != current_sub_list.rend(); ++it) {
    CUIBaseController* sub = GetUIController(*it);
    if (sub && sub->returnable) {
      // Turns the reverse iterator into a forward one for the same element: base() points one past
      // it, hence the extra step. The erase invalidates the loop's iterators, and the function
      // returns without using them again.
      current_sub_list.erase(std::next(it).base());
      sub->Hide();
      RefreshReturnable();
      return;
    }
  }
  g_fnDebugAssert(!show_stack.IsEmpty(), "CUIManage_Return: the stack is empty");
  CloseUI(GetUIController(*show_stack.Top()));
}

void CUIManage::RefreshReturnable() {
  // One managed screen alone offers no way back; a second below it, or a listed sub-screen marked
  // returnable, does.
  bool now = show_stack.Count() > 1;
  for (const std::string& name : current_sub_list)
    if (CUIBaseController* sub = GetUIController(name); sub && sub->returnable) now = true;
  // The top screen's hook hears changes only. A new top that finds the flag unchanged gets no
  // call.
  if (now == returnable) return;
  returnable = now;
  if (!show_stack.IsEmpty())
    if (CUIBaseController* top = GetUIController(*show_stack.Top())) top->VirtualManagerReturnableStateChanged(now);
}

void CUIManage::CloseStack() {
  CleanSubList();
  // Each name is popped before its screen is hidden, and nothing below is restored on the way. The
  // screens stay registered, unlike after Cleanup.
  while (std::optional<std::string> name = show_stack.Pop())
    if (CUIBaseController* screen = GetUIController(*name)) screen->Hide();
  context_stack.Clean();
  RefreshReturnable();
}

// ---------------------------------------------------------------- record and restore

CUIManage::RecordedStack CUIManage::RecordStack() {
  RecordedStack recorded{show_stack.Clone(), context_stack.Clone()};
  // The live stack lacks a context for its top, so the recording adds one: A under B has one saved
  // context, and the recording holds two. The push goes to the clone and leaves the live stack
  // alone.
  if (!show_stack.IsEmpty()) recorded.context_stack.Push(SavedContextOfTop());
  return recorded;
}

void CUIManage::RestoreFromStack(const RecordedStack& recorded) {
  CloseStack();
  // Clones are taken because restoring pops entries, and the caller's recording must stay intact.
  show_stack = recorded.show_stack.Clone();
  context_stack = recorded.context_stack.Clone();
  CleanSubList();
  // Only the topmost willing screen is shown; those below stay as names and contexts until they
  // are uncovered.
  RestoreDownFromTop();
  RefreshReturnable();
}

void CUIManage::DelayRestoreFromStack(RecordedStack recorded) {
  EnsureScene();
  // Stored before the event is raised, since the handler reads it. A second request before the
  // first is handled replaces it.
  restore_stack_data = std::move(recorded);
  Raise(EVTID::UI_RESTORE_STACK);
}

void CUIManage::OnRestoreEvent() {
  if (!restore_stack_data) return;
  RecordedStack recorded = std::move(*restore_stack_data);
  // Cleared before restoring, so a repeated event finds nothing, while a request made by a hook
  // during the restore is kept.
  restore_stack_data.reset();
  RestoreFromStack(recorded);
}

// ---------------------------------------------------------------- lookups

engine::Layout* CUIManage::GetSpriteGUIByName(std::string_view scene, std::string_view layout) const {
  engine::Scene* s = Eng().gui().FindScene(scene);
  return s ? s->FindLayout(layout) : nullptr;
}

CPrefabGui* CUIManage::GetPrefabByPath(const std::vector<std::string>& parts) const {
  if (parts.size() < 2) return nullptr;
  CUIBaseController* screen = GetUIController(parts[0]);
  if (!screen) return nullptr;
  CPrefabGui* piece = screen->FindPrefab(parts[1]);
  // Each further part is looked up inside the piece before it; the first miss ends the walk with
  // null.
  for (std::size_t i = 2; piece && i < parts.size(); ++i) piece = piece->FindPrefab(parts[i]);
  return piece;
}

CUIManage::SpriteGuiPath CUIManage::GetSpriteGUIByPath(const std::vector<std::string>& parts) const {
  if (parts.size() < 3) return {};
  CUIBaseController* screen = GetUIController(parts[0]);
  CPrefabGui* piece = screen ? screen->FindPrefab(parts[1]) : nullptr;
  engine::Layout* layout = piece ? piece->gui : nullptr;
  // The last part is left out because it is the control id. For screen/tab/row/12 the walk goes
  // from tab to row, then 12 is looked up in row.
  for (std::size_t i = 2; piece && i + 1 < parts.size(); ++i) {
    piece = piece->FindPrefab(parts[i]);
    // A piece without a layout of its own keeps the one from the nearest piece above it.
    if (piece && piece->gui) layout = piece->gui;
  }
  if (!piece) return {};
  std::optional<int> id = ControlId(parts.back());
  g_fnDebugAssert(id.has_value(), "CUIManage_GetSpriteGUIByPath: \"" + parts.back() + "\" is no control id");
  return {layout, piece->GetControl(*id), piece};
}

CPrefabGui* CUIManage::GetPrefabBySplashEx(std::string_view path) const {
  return GetPrefabByPath(g_fnSplitString(path, "/"));
}

CUIManage::SpriteGuiPath CUIManage::GetSpriteGUICtrlBySplashEx(std::string_view path) const {
  return GetSpriteGUIByPath(g_fnSplitString(path, "/"));
}

std::optional<std::pair<double, double>> g_fnGetControlsScreenPosition(engine::Control* control) {
  if (!control) return std::nullopt;
  // The layout that contains the control, through the rows that hold it.
  engine::ControlContainer* container = &control->owner();
  while (auto* row = dynamic_cast<engine::ListItem*>(container)) container = &row->list_control().owner();
  auto* layout = dynamic_cast<engine::Layout*>(container);
  // Without a containing layout the control's own coordinates are returned unscaled.
  if (!layout) return std::pair{control->x, control->y};
  // The scale applies to the control's offset but not to the layout's position: a layout at 100
  // with scale 2 and a control at 30 give 160.
  return std::pair{layout->x() + control->x * layout->scale().x, layout->y() + control->y * layout->scale().y};
}

// ---------------------------------------------------------------- the module

namespace uimanage {

void Init() {
  g_fnRegisterNetLoginEventHandler(ENetLoginEvent::ExitGame,
                                   [](ENetLoginEvent, const std::optional<std::string>&, const std::vector<std::string>&) {
                                     g_fnNetCancelWaitMsg(-1);
                                     g_fnCancelWaitOperate();
                                     g_fnNetCancelAllWaitMaskg();
                                     g_guideFuncContinueTimer();
                                     // The Exists check keeps the exit from creating a manager
                                     // merely to empty it.
                                     if (CUIManage::Exists()) CUIManage::Singleton().Cleanup();
                                   });
}

void CloseStackOnLeave() {
  if (CUIManage::Exists()) CUIManage::Singleton().CloseStack();
}

}  // namespace uimanage

void CStateReturnRecord::Record(const CGameState& state, std::optional<Position> camera_position) {
  // Dropped first, so without a manager no earlier recording survives beside the new camera
  // position and context.
  ui_stack_table_.reset();
  if (CUIManage::Exists()) ui_stack_table_ = CUIManage::Singleton().RecordStack();
  camera_position_ = camera_position;
  context_ = state.state_context();
}

std::optional<CStateReturnRecord::Position> CStateReturnRecord::Restore(const CGameState& state) {
  // Compares the identity of the context objects: a recording made under another context does not
  // count as a return.
  const bool returned = context_.lock() == state.state_context();
  // All three fields are emptied before the result is judged, so a recording serves one Restore
  // call, whether it matches or not.
  context_.reset();
  std::optional<Position> camera_position = std::exchange(camera_position_, std::nullopt);
  std::optional<CUIManage::RecordedStack> recorded = std::exchange(ui_stack_table_, std::nullopt);
  if (!returned) return std::nullopt;
  // The stack comes back through the restore event, whereas the camera position is handed to the
  // caller directly.
  if (recorded) CUIManage::Singleton().DelayRestoreFromStack(std::move(*recorded));
  return camera_position;
}

}  // namespace game
