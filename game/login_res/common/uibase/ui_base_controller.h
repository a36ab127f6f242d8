// The base of every screen: one GUI scene named after the screen, its event table (events heard
// always or only while shown), open and close requests that go to the screen stack, the show and
// hide steps with their final events, scene timers, and the hooks every screen overrides.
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

#include "engine/gui/gui.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/value.h"

namespace game {

class CUIManage;
struct UIContext;
using UIContextPtr = std::shared_ptr<UIContext>;

// The open sub-screens saved with a covered screen.
struct SubUIContent {
  std::vector<std::string> array_ui_name;
  std::vector<UIContextPtr> array_context;
};

// What a screen was opened or restored with: named values chosen by the screen, and, on a covered
// screen's saved context, the sub-screens that were open over it. Contexts are shared records.
struct UIContext {
  ValueTable values;
  std::optional<SubUIContent> sub_ui_content;

  static UIContextPtr Make(std::initializer_list<std::pair<ValueKey, Value>> entries = {});
  const Value& Get(const ValueKey& key) const { return values.Get(key); }
};

class CUIBaseController {
 public:
  // A handler gets the event's integer, engine value and texts.
  using EventFn = std::function<void(const engine::EventArgs&)>;
  struct EventEntry {
    EventFn callback;
    int priority = 0;
    bool valid_when_invisible = true;
  };

  // name is the class's type name, under which the registry keeps the screen.
  explicit CUIBaseController(std::string name);
  virtual ~CUIBaseController();
  CUIBaseController(const CUIBaseController&) = delete;
  CUIBaseController& operator=(const CUIBaseController&) = delete;

  engine::Scene* gui_scene = nullptr;
  std::string ui_name;
  std::map<int, EventEntry> evtid_table;
  bool showed = false;
  bool reg_common_after_init_callback = true;
  UIContextPtr table_context = UIContext::Make();
  bool returnable = false;
  std::optional<bool> unique_no_manage;  // true: a sub-screen, opened beside the top screen
  // The number of the screen's last opening among every screen's; 0 before the first. A screen
  // opened later lies over one opened earlier.
  uint64_t shown_order = 0;

  bool IsSubScreen() const { return unique_no_manage.value_or(false); }

  // Stores or replaces the one entry of the event id; the function is required (assertion).
  void SetEventCallback(int event_id, EventFn fn, bool valid_when_invisible = true, int priority = 0);
  // Closes the screen when the game leaves that state (GE_GAME_STATE_LEAVE, heard while shown).
  void CloseOnStateLeave(int state);
  // The open request: dropped while the tutorial hides all screens (unless this one is excluded),
  // otherwise handed to the screen stack.
  void Init(UIContextPtr context = UIContext::Make());
  void Close();
  // Called only by the screen stack.
  void Show();
  void Hide();
  const std::string& GetName() const { return ui_name; }
  bool IsShowing() const { return showed; }
  // The context to save when the screen is covered; a screen may write more of its state first.
  virtual UIContextPtr GetContext() { return table_context; }
  void SetContext(UIContextPtr context) { table_context = std::move(context); }
  // count -1 repeats until destroyed, 1 fires once; rate true runs at the game's time rate.
  engine::TimerId CreateTimer(double interval, int count = -1, bool rate = true, bool flag = false);
  void DestroyTimer(engine::TimerId timer_id);
  // The screen's own pieces (those it made with CreatePrefab) named so, else the hook's answer.
  CPrefabGui* FindPrefab(std::string_view name);
  void RegisterAlways();
  // Binds the scene's event, init and timer callbacks; the registry calls it once after making
  // the screen.
  void BindScene();

 protected:
  friend class CUIManage;

  virtual void VirtualManagerReturnableStateChanged(bool /*returnable*/) {}
  virtual bool VirtualInit(const UIContextPtr& /*context*/) { return true; }
  // Every screen overrides Show and Hide; the base fails its assertion.
  virtual void VirtualShow();
  virtual void VirtualHide();
  virtual void VirtualTimer(engine::TimerId /*timer_id*/, double /*v1*/, double /*elapsed*/, double /*v3*/,
                            double /*v4*/) {}
  virtual CPrefabGui* VirtualFindPrefab(std::string_view /*name*/) { return nullptr; }

  // Makes a piece the screen owns for its whole life.
  template <class T, class... A>
  T* CreatePrefab(A&&... args) {
    auto piece = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = piece.get();
    prefabs_.push_back(std::move(piece));
    return raw;
  }

 private:
  void OnSceneEvent(int id, const engine::EventArgs& args);
  std::string SubScreenFlagText() const;

  std::vector<std::unique_ptr<CPrefabGui>> prefabs_;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// The hooks a screen overrides for its own work at showing and hiding, declared in its protected
// part; SCREEN_SHOW_HIDE_TIMER also the tick of its timers.
#define SCREEN_SHOW_HIDE         \
  void VirtualShow() override; \
  void VirtualHide() override;
#define SCREEN_SHOW_HIDE_TIMER \
  SCREEN_SHOW_HIDE             \
  void VirtualTimer(engine::TimerId timer_id, double, double, double, double) override;

// A screen that is never opened: its show and hide hooks do nothing.
class CUIHiddenController : public CUIBaseController {
 public:
  using CUIBaseController::CUIBaseController;

 protected:
  void VirtualShow() override {}
  void VirtualHide() override {}
};

}  // namespace game
