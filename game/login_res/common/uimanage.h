// The one screen manager: the registry of every screen by name, the stack of managed screens with
// the saved contexts of the covered ones, the sub-screens open beside the top screen, the back
// action, closing and recording the stack across game states, and the tutorial's text paths.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/login_res/common/base_class.h"
#include "game/login_res/common/singleton.h"
#include "game/login_res/common/uibase/ui_base_controller.h"

namespace game {

class CGameState;
struct CStateContext;

class CUIManage : public CSingleton<CUIManage> {
 public:
  // A recorded stack: copies of both stacks, the context copy holding the top screen's own
  // saved context on top. The contexts are shared with the live ones.
  struct RecordedStack {
    CStack<std::string> show_stack;
    CStack<UIContextPtr> context_stack;
  };
  // What the tutorial's control path resolves to.
  struct SpriteGuiPath {
    engine::Layout* layout = nullptr;  // the innermost piece on the path with a layout of its own
    engine::Control* control = nullptr;
    CPrefabGui* prefab = nullptr;  // the innermost piece
  };

  static constexpr const char* kSceneName = "CUIManage";
  // Sub-screens that a cleaning of the sub list leaves shown.
  static constexpr std::string_view kSparedSubScreens[] = {"CChatMainUI", "CLoadingUI"};

  CUIManage();
  ~CUIManage();
  CUIManage(const CUIManage&) = delete;
  CUIManage& operator=(const CUIManage&) = delete;

  std::map<std::string, std::unique_ptr<CUIBaseController>, std::less<>> ui_list;
  CStack<std::string> show_stack;
  CStack<UIContextPtr> context_stack;
  std::vector<std::string> current_sub_list;
  std::optional<RecordedStack> restore_stack_data;
  engine::Scene* manage_scene = nullptr;
  bool returnable = false;
  // Counts the screens' openings: each opening takes the next number (CUIBaseController::shown_order).
  uint64_t shown_orders = 0;

  // Registry. A screen registered under the name before is destroyed first; the new one is made
  // with the name and binds its scene.
  CUIBaseController* CheckUI(const std::string& name,
                             const std::function<std::unique_ptr<CUIBaseController>(std::string)>& make);
  CUIBaseController* GetUIController(std::string_view name) const;
  void RemoveUI(std::string_view name);
  // Destroys every screen with its scene, drops both stacks and any stored record, and destroys
  // the manager's scene; a later use makes the scene again.
  void Cleanup();

  // Requests from screens.
  void OpenUI(CUIBaseController* screen, UIContextPtr context);
  void CloseUI(CUIBaseController* screen);

  // Requests from features and shared widgets.
  void Return();
  void CloseStack();
  void CleanSubList();
  bool GetReturnableState() const { return returnable; }
  std::optional<std::string> GetTopUI() const { return show_stack.Top(); }
  bool IsStackEmpty() const { return show_stack.IsEmpty(); }

  // Record and restore across game states.
  RecordedStack RecordStack();
  void RestoreFromStack(const RecordedStack& recorded);
  // Restores when UI_RESTORE_STACK reaches the manager's scene, later in the same frame.
  void DelayRestoreFromStack(RecordedStack recorded);

  // Lookups.
  engine::Layout* GetSpriteGUIByName(std::string_view scene, std::string_view layout) const;
  // parts: screen, piece, rows...; null when anything is missing or there are fewer than two.
  CPrefabGui* GetPrefabByPath(const std::vector<std::string>& parts) const;
  // parts: screen, piece, rows..., control id; all null with fewer than three parts or a missing
  // piece; the control must exist (assertion).
  SpriteGuiPath GetSpriteGUIByPath(const std::vector<std::string>& parts) const;
  CPrefabGui* GetPrefabBySplashEx(std::string_view path) const;
  SpriteGuiPath GetSpriteGUICtrlBySplashEx(std::string_view path) const;

 private:
  engine::Scene* EnsureScene();
  UIContextPtr SavedContextOfTop();
  // Restores one covered screen with its saved context; false when it refuses.
  bool RestoreOne(const std::string& name, const UIContextPtr& saved);
  // Pops names from the top, restoring each with its saved context, until one shows.
  void RestoreDownFromTop();
  void RefreshReturnable();
  void OnRestoreEvent();
};

// Registers a screen class, made with its type name T::kTypeName.
template <class T>
T* g_fnCheckCallUI() {
  return static_cast<T*>(CUIManage::Singleton().CheckUI(
      std::string(T::kTypeName), [](std::string name) { return std::make_unique<T>(std::move(name)); }));
}

// Registers the screen classes in order.
template <class... T>
void g_fnRegisterScreens() {
  ((void)g_fnCheckCallUI<T>(), ...);
}

// The control's position on the screen through its layout's position and scale; none for no
// control.
std::optional<std::pair<double, double>> g_fnGetControlsScreenPosition(engine::Control* control);

// The screen-stack side of the game states: every state closes the stack when it is left (the
// maker of the states hands CloseStackOnLeave to each); the world-map (Main) and city (MainBase)
// states record it in their leave step first and hand it back for a delayed restore when they
// are entered again (CStateReturnRecord).
namespace uimanage {
// The module's load: registers the exit-game clean-up with the network/login events.
void Init();
// Every state's leave, after its own step.
void CloseStackOnLeave();
}  // namespace uimanage

// What a leave records for a return: the screen stack and a camera position, kept for the context
// they were recorded in. A return keeps that context and gets both back; a fresh entry brings a
// new context and gets neither.
class CStateReturnRecord {
 public:
  using Position = std::pair<double, double>;
  // A leave step: records the screen stack (none while no manager exists) and the camera
  // position into the state's context.
  void Record(const CGameState& state, std::optional<Position> camera_position);
  // An enter step, before the scene loads: on a return hands the screen stack to the delayed
  // restore and gives the camera position; otherwise forgets both.
  std::optional<Position> Restore(const CGameState& state);

 private:
  std::weak_ptr<CStateContext> context_;
  std::optional<CUIManage::RecordedStack> ui_stack_table_;
  std::optional<Position> camera_position_;
};

}  // namespace game
