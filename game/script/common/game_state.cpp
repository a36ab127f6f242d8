/*
 * Ties state objects to the engine's state machine and lets one requested switch run at a time.
 * Each CGameState registers callbacks under its id, and the engine drives Enter and Leave through
 * them. CGameStateMgr::EnterState opens a wait mask, wraps the context's end callback and requests
 * the switch. The mask closes when the state reports the end of its entry, is left before that, or
 * the manager is destroyed. next_enter_state_ and pending_mask_ are set and reset together.
 */
#include "game/script/common/game_state.h"

#include <vector>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/script_config_net.h"

namespace game {

namespace {
engine::GameStates& States() { return Eng().states(); }
}  // namespace

EGameState g_fnCurrentGameState() { return static_cast<EGameState>(States().Current()); }

CGameState::CGameState(EGameState id, std::string name) : id_(id), name_(std::move(name)) {
  g_fnDebugAssert(id_ != EGameState::None && !name_.empty(), "CGameState: a state needs an id and a name");
  engine::StateCallbacks callbacks;
  // The callbacks hold this, so they are valid only until the destructor calls Destroy for the id.
  callbacks.enter = [this](int last) { Enter(last); };
  callbacks.leave = [this](int64_t value) { Leave(value); };
  callbacks.input = [this](int kind, int action, int button, double x, double y) {
    VirtualHandleInput(kind, action, button, x, y);
  };
  const bool made = States().Create(static_cast<int>(id_), name_, std::move(callbacks));
  g_fnDebugAssert(made, "CGameState: the state already has an object");
}

CGameState::~CGameState() {
  if (is_in_) {
    // Deleting a running state is a programming error; a destructor cannot stop the call.
    g_fnDebugPrintStack();
    Eng().console().Line("CGameState: " + name_ + " deleted while running");
  }
  States().Destroy(static_cast<int>(id_));
}

void CGameState::EnableTick(bool flag) {
  if (flag)
    States().SetTick(static_cast<int>(id_), [this] { VirtualTick(); });
  else
    States().SetTick(static_cast<int>(id_), {});
}

void CGameState::AddPostEnterDelegate(const void* owner, std::function<void(const void*)> fn) {
  after_enter_delegate_.AddFunction(owner, nullptr, [owner, fn = std::move(fn)] { fn(owner); });
}

// state_context_ is never set to null here, which is why the Call functions can dereference it
// unchecked.
void CGameState::SetContext(StateContextPtr context) {
  state_context_ = context ? std::move(context) : std::make_shared<CStateContext>();
}

bool CGameState::VirtualIsLoadStateEnd() {
  g_fnDebugAssert(false, "Virtual_CGameState_IsLoadStateEnd: every state must say when its loading ends");
  return false;
}

void CGameState::VirtualHandleInput(int, int, int, double, double) {}

void CGameState::CallLoadScene() {
  // Calls a copy, so the callable survives if it replaces the state's context while running.
  if (auto cb = state_context_->load_scene_callback) cb(id_);
}

void CGameState::CallLoadSceneComplete() {
  if (auto cb = state_context_->load_scene_complete_callback) cb(id_);
}

void CGameState::CallEnterStateEnd() {
  if (auto cb = state_context_->enter_state_end_callback) cb(id_);
}

void CGameState::Enter(int last_state) {
  // Stored before the hook runs, so VirtualOnEnter can already use GetLastStateId().
  last_state_id_ = static_cast<EGameState>(last_state);
  g_fnDebugAssert(!is_in_, "CGameState: entering a running state");
  is_in_ = true;
  VirtualOnEnter(last_state_id_);
  // Runs after the hook, so a delegate added inside VirtualOnEnter still belongs to this entry.
  after_enter_delegate_.Run();
  after_enter_delegate_.Clear();
}

void CGameState::Leave(int64_t value) {
  g_fnDebugAssert(is_in_, "CGameState: leaving a state that is not running");
  VirtualOnLeave(value);
  if (leave_step_) leave_step_();
  is_in_ = false;
  // The listener comes last, when IsRunning() is already false.
  if (auto listener = leave_listener_) listener(id_);
}

CGameStateMgr::CGameStateMgr(std::vector<std::unique_ptr<CGameState>> states)
    : self_(std::make_shared<CGameStateMgr*>(this)) {
  for (auto& state : states) {
    // Read now, because state is null after the move below.
    const EGameState id = state->GetId();
    state->SetLeaveListener([this](EGameState left) { OnStateLeft(left); });
    table_state_[id] = std::move(state);
  }
}

CGameStateMgr::~CGameStateMgr() {
  *self_ = nullptr;
  // The cell is already null here, so callbacks left in contexts no longer reach the manager. The
  // states are destroyed last, while the members their leave listeners use still exist.
  if (pending_mask_) EndPending(*pending_mask_);
  table_state_.clear();
}

void CGameStateMgr::EndPending(int mask) {
  // A late report may carry an older mask. If 7 is pending and 6 comes in, the switch for 7 stays
  // and only mask 6 is closed.
  if (pending_mask_ == mask) {
    next_enter_state_.reset();
    pending_mask_.reset();
  }
  g_fnCloseWaitMask(mask);
}

void CGameStateMgr::OnStateLeft(EGameState left) {
  // In a switch from Main to Battle, leaving Main is normal and ends here. Only leaving Battle
  // before its entry has ended drops the switch.
  if (next_enter_state_ != left || !pending_mask_) return;
  Eng().console().Line("CGameStateMgr: state " + std::to_string(static_cast<int>(left)) +
                       " was left before its entry ended, the switch is dropped");
  EndPending(*pending_mask_);
}

CGameState* CGameStateMgr::GetState(EGameState id) const {
  auto it = table_state_.find(id);
  return it == table_state_.end() ? nullptr : it->second.get();
}

void CGameStateMgr::EnterState(EGameState id, StateContextPtr context, std::optional<bool> ready) {
  // A dropped request leaves its context untouched, so none of its callbacks are called.
  if (next_enter_state_ || g_fnCurrentGameState() == id) return;
  CGameState* state = GetState(id);
  if (!state) {
    // Only the manager's own states can report the end of their entry; anything else would
    // leave the switch pending for ever.
    Eng().console().Line("CGameStateMgr_EnterState: no state object for state " +
                         std::to_string(static_cast<int>(id)) + ", request dropped");
    return;
  }
  const int mask = g_fnOpenWaitMask();
  next_enter_state_ = id;
  pending_mask_ = mask;
  if (!context) context = std::make_shared<CStateContext>();
  auto callers = std::move(context->enter_state_end_callback);
  context->enter_state_end_callback = [alive = std::weak_ptr<CGameStateMgr*>(self_), callers = std::move(callers),
                                       mask](EGameState entered) {
    // The caller's callback runs while the switch still counts as pending, so an EnterState made
    // inside it is dropped. The manager is looked up only afterwards, because the callback may
    // have destroyed it.
    if (callers) callers(entered);
    auto cell = alive.lock();
    if (!cell || !*cell) return;
    (*cell)->EndPending(mask);
  };
  state->is_ready = ready;
  // The context goes in first, so that the enter hook sees it however soon the engine switches.
  state->SetContext(std::move(context));
  States().Request(static_cast<int>(id));
}

void CGameStateMgr::ReturnLastState() {
  CGameState* current = GetState(g_fnCurrentGameState());
  if (!current) return;
  // Goes straight to the engine: no mask is opened, no switch becomes pending, and the target
  // state's context is not replaced.
  States().Request(static_cast<int>(current->GetLastStateId()));
}

CGameState* CGameStateMgr::GetLastState() const {
  CGameState* current = GetState(g_fnCurrentGameState());
  if (!current) return nullptr;
  // A last state without an object here falls back to Main, which is itself null if the manager
  // holds no Main.
  if (CGameState* last = GetState(current->GetLastStateId())) return last;
  return GetState(EGameState::Main);
}

}  // namespace game
