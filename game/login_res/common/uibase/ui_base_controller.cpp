/*
 * Ties a screen to its GUI scene and carries it through showing and hiding. Init and Close only
 * pass requests to CUIManage, which calls back Show and Hide when the stack allows it. Those two
 * switch the events heard only while shown, run the screen's hook and raise a final event.
 * BindScene routes scene events through evtid_table, so handlers must be in the table before
 * registration runs.
 */
#include "game/login_res/common/uibase/ui_base_controller.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/guide_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uifile_helper.h"
#include "game/login_res/common/uimanage.h"
#include "game/login_res/login_event.h"
#include "game/script/utils/utils_gui.h"

namespace game {

UIContextPtr UIContext::Make(std::initializer_list<std::pair<ValueKey, Value>> entries) {
  auto context = std::make_shared<UIContext>();
  for (const auto& [key, value] : entries) context->values.Set(key, value);
  return context;
}

CUIBaseController::CUIBaseController(std::string name) : ui_name(std::move(name)) {
  gui_scene = g_fnUtilsGuiCreateGuiScene(ui_name);
  CUIFileHelper::Singleton().BindSceneAndCtrl(ui_name, ui_name);
}

CUIBaseController::~CUIBaseController() {
  // Pieces are destroyed while the scene still exists; the scene goes after them, and only if the
  // engine is still there to take the call.
  prefabs_.clear();
  if (engine::Engine::Exists()) g_fnUtilsGuiDestroyGuiScene(ui_name);
}

void CUIBaseController::SetEventCallback(int event_id, EventFn fn, bool valid_when_invisible, int priority) {
  g_fnDebugAssert(static_cast<bool>(fn), "CUIBaseController_SetEventCallback without a function");
  // Only the table changes here. Replacing the function of a registered id takes effect at the
  // next event, but a new priority waits until the id is registered again.
  evtid_table[event_id] = EventEntry{std::move(fn), priority, valid_when_invisible};
}

void CUIBaseController::CloseOnStateLeave(int state) {
  SetEventCallback(
      EVTID::GE_GAME_STATE_LEAVE,
      [this, state](const engine::EventArgs& args) {
        // The event arrives for whichever state is left, so the number is compared. A hidden
        // screen must not hear it: closing a managed screen that is not on top fails an assertion
        // in CloseUI.
        if (args.i == state) Close();
      },
      false);
}

void CUIBaseController::Init(UIContextPtr context) {
  if (g_fnIsGuideEnable() && g_guideFuncGetHideAllUI() && !g_guideFuncIsExcludeHideUI(ui_name)) return;
  // A null context becomes an empty one, so VirtualInit gets a record it can read on this path.
  CUIManage::Singleton().OpenUI(this, context ? std::move(context) : UIContext::Make());
}

void CUIBaseController::Close() { CUIManage::Singleton().CloseUI(this); }

std::string CUIBaseController::SubScreenFlagText() const {
  // A managed screen's flag reads as 0, so that the active-screen check reports it.
  return IsSubScreen() ? "true" : "0";
}

void CUIBaseController::Show() {
  // Showing a screen that is already shown keeps its order number and registrations, yet still
  // runs the hook and raises the event.
  if (!showed) {
    // The counter is raised before use, so the first opening gets 1 and 0 keeps meaning never
    // opened.
    shown_order = ++CUIManage::Singleton().shown_orders;
    for (const auto& [id, entry] : evtid_table)
      if (!entry.valid_when_invisible) gui_scene->RegisterEvent(id, false, entry.priority);
  }
  VirtualShow();
  CUIFileHelper::Singleton().ShowUiFileByCtrl(ui_name);
  // Set after the hook, so during a first VirtualShow IsShowing() still answers false.
  showed = true;
  Raise(EVTID::UI_OPEN_FINAL, engine::Args(0, gui_scene->name(), SubScreenFlagText()));
}

void CUIBaseController::Hide() {
  for (const auto& [id, entry] : evtid_table)
    if (!entry.valid_when_invisible) gui_scene->UnregisterEvent(id);
  VirtualHide();
  showed = false;
  // With no top screen the second text is empty, which CUICheckUI takes as nothing to report.
  std::optional<std::string> top = CUIManage::Singleton().GetTopUI();
  engine::EventArgs args{0, 0, {gui_scene->name(), top.value_or(""), SubScreenFlagText()}};
  Raise(EVTID::UI_HIDE_FINAL, std::move(args));
}

void CUIBaseController::VirtualShow() { g_fnDebugAssert(false, "Virtual_CUIBaseController_Show:" + ui_name); }

void CUIBaseController::VirtualHide() { g_fnDebugAssert(false, "Virtual_CUIBaseController_Hide:" + ui_name); }

engine::TimerId CUIBaseController::CreateTimer(double interval, int count, bool rate, bool flag) {
  return gui_scene->CreateTimer(interval, count, rate, flag);
}

void CUIBaseController::DestroyTimer(engine::TimerId timer_id) { gui_scene->DestroyTimer(timer_id); }

CPrefabGui* CUIBaseController::FindPrefab(std::string_view name) {
  for (const auto& piece : prefabs_)
    if (piece->prefab_name == name) return piece.get();
  return VirtualFindPrefab(name);
}

void CUIBaseController::RegisterAlways() {
  for (const auto& [id, entry] : evtid_table)
    if (entry.valid_when_invisible) gui_scene->RegisterEvent(id, false, entry.priority);
}

void CUIBaseController::OnSceneEvent(int id, const engine::EventArgs& args) {
  auto it = evtid_table.find(id);
  if (it == evtid_table.end()) return;
  // The function is copied before the call because a handler may replace its own entry through
  // SetEventCallback, destroying the stored function while it runs.
  EventFn fn = it->second.callback;
  fn(args);
}

void CUIBaseController::BindScene() {
  // alive_ dies with the screen, so a callback that fires later sees an expired pointer and leaves
  // before touching this.
  std::weak_ptr<const int> alive = alive_;
  gui_scene->SetEventCallback([this, alive](int id, const engine::EventArgs& args) {
    if (!alive.expired()) OnSceneEvent(id, args);
  });
  if (reg_common_after_init_callback) {
    gui_scene->SetInitCallback([this, alive] {
      if (!alive.expired()) RegisterAlways();
    });
  } else {
    RegisterAlways();
  }
  gui_scene->SetTimerCallback([this, alive](engine::TimerId id, double v1, double elapsed, double v3, double v4) {
    if (!alive.expired()) VirtualTimer(id, v1, elapsed, v3, v4);
  });
}

}  // namespace game
