// The system's own game states and the manager that switches between them: one state object per
// state it owns (Main, Battle, MainBase), one pending switch at a time under a wait mask, and the
// way back to the state that was left.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/base_class.h"
#include "game/login_res/common/value.h"

namespace game {

// The context of a state request: the three callbacks every state honours, and the keys of a
// particular state.
struct CStateContext {
  virtual ~CStateContext() = default;
  std::function<void(EGameState)> load_scene_callback;
  std::function<void(EGameState)> load_scene_complete_callback;
  std::function<void(EGameState)> enter_state_end_callback;
  Value data;
};
using StateContextPtr = std::shared_ptr<CStateContext>;

class CGameState {
 public:
  // A state without a name fails the assertion.
  CGameState(EGameState id, std::string name);
  virtual ~CGameState();
  CGameState(const CGameState&) = delete;
  CGameState& operator=(const CGameState&) = delete;

  EGameState GetId() const { return id_; }
  const std::string& GetName() const { return name_; }
  EGameState GetLastStateId() const { return last_state_id_; }
  // The engine calls the tick hook every frame while enabled.
  void EnableTick(bool flag = true);
  // A callback for the next entry only, called with its owner (or null).
  void AddPostEnterDelegate(const void* owner, std::function<void(const void*)> fn);
  // Null stores an empty context.
  void SetContext(StateContextPtr context);
  const StateContextPtr& state_context() const { return state_context_; }
  bool IsRunning() const { return is_in_; }

  // The ready flag of the request, for the state that reads it.
  std::optional<bool> is_ready;

  // Whether the state has finished loading; every state says so itself.
  virtual bool VirtualIsLoadStateEnd();

  // Told with the state's id each time the state has been left.
  void SetLeaveListener(std::function<void(EGameState)> listener) { leave_listener_ = std::move(listener); }
  // Run on each leave after the state's own step, while it still counts as running: the screens,
  // which sit above the states, close their stack there. Whoever makes the state hands it in.
  void SetLeaveStep(std::function<void()> step) { leave_step_ = std::move(step); }

 protected:
  virtual void VirtualOnEnter(EGameState last_state) { (void)last_state; }
  virtual void VirtualOnLeave(int64_t value) { (void)value; }
  virtual void VirtualHandleInput(int kind, int action, int button, double x, double y);
  virtual void VirtualTick() {}

  // The context's callbacks, each called with this state's id when it is set.
  void CallLoadScene();
  void CallLoadSceneComplete();
  void CallEnterStateEnd();

 private:
  void Enter(int last_state);
  void Leave(int64_t value);

  EGameState id_;
  std::string name_;
  EGameState last_state_id_ = EGameState::None;
  StateContextPtr state_context_ = std::make_shared<CStateContext>();
  bool is_in_ = false;
  CDelegate<void()> after_enter_delegate_;
  std::function<void(EGameState)> leave_listener_;
  std::function<void()> leave_step_;
};

class CGameStateMgr {
 public:
  // Holds the state objects the game client makes (Main, Battle and MainBase).
  explicit CGameStateMgr(std::vector<std::unique_ptr<CGameState>> states);
  ~CGameStateMgr();

  // The state object of the id; null for an id the manager holds no object for.
  CGameState* GetState(EGameState id) const;
  // Asks for a switch. Dropped while one is pending, for the current state, and for an id
  // without a state object; otherwise a wait mask stays open until the state calls its
  // enter_state_end_callback.
  void EnterState(EGameState id, StateContextPtr context = nullptr, std::optional<bool> ready = std::nullopt);
  // Back to the state the current one was entered from, keeping that state's context.
  void ReturnLastState();
  // The state object a return leads to: the last state's object, Main for an engine state,
  // null when the current state has no object.
  CGameState* GetLastState() const;

  std::optional<EGameState> next_enter_state() const { return next_enter_state_; }

 private:
  std::map<EGameState, std::unique_ptr<CGameState>> table_state_;
  // Ends the pending switch of the mask, when it is still the pending one, and closes the mask.
  void EndPending(int mask);
  // A pending state left before its entry ended would keep the switch and its mask for ever.
  void OnStateLeft(EGameState left);

  std::optional<EGameState> next_enter_state_;
  std::optional<int> pending_mask_;
  // Guards the wrappers left in contexts that outlive the manager.
  std::shared_ptr<CGameStateMgr*> self_;
};

// The engine's current state id.
EGameState g_fnCurrentGameState();

}  // namespace game
