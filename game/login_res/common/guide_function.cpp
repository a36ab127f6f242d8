/*
 * Keeps the tutorial's hiding state in one module-level struct and answers queries from it, while
 * calls that name a piece by path are resolved through the UI manager and do nothing when it or
 * the piece is absent. Progress questions go to the engine's guide runner: the ability check looks
 * up a guide and optional action in a table and takes the first half of the passed/current pair.
 * Flights and timer changes report back by raising events. Init replaces the whole state struct at
 * once.
 */
#include "game/login_res/common/guide_function.h"

#include <algorithm>
#include <memory>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_event.h"
#include "game/script/utils/gui_layout.h"

namespace game {

namespace {

// Without an action the ability waits for the whole guide to finish; with one it opens as soon as
// the running guide reaches that action index.
struct AbilityGuide {
  EAbility ability;
  int guide;
  std::optional<int> action;
};
// SubArmy and QuickCancelSubArmy share guide 551: while it runs at action index 1, SubArmy is open
// (1 <= 1) but QuickCancelSubArmy stays locked until the guide is finished.
constexpr AbilityGuide kAbilities[] = {
    {EAbility::SupplyArmy, 550, 1}, {EAbility::SubArmy, 551, 1},    {EAbility::QuickCancelSubArmy, 551, std::nullopt},
    {EAbility::Heal, 60, 14},       {EAbility::Formating, 30, 5},   {EAbility::HoldingArmy, 30, std::nullopt},
    {EAbility::FocusTarget, 30, 8},
};

constexpr const char* kStartExcluded[] = {"CGuideTalkUI",      "CBattleInputController", "CMainBaseInfoUI",
                                          "CMainRightUpFunUI", "CBattleStartPveUI",      "CBattleStartGuideUI",
                                          "CBattleMissionUI",  "CLoadingUI"};

// A hidden piece, held weakly so that a piece made later at the same address is not taken for it.
struct HiddenPiece {
  std::weak_ptr<const int> alive;
  const CPrefabGui* piece = nullptr;
  bool flag = false;
};

// The member defaults are the starting values that Init restores, so a field added here is reset
// with the others.
struct State {
  bool hide_all = false;
  std::vector<std::string> excluded{std::begin(kStartExcluded), std::end(kStartExcluded)};
  std::vector<HiddenPiece> hidden;
  bool hide_other_base = false;
  int hide_range = 0;
};
State g_state;
std::function<void(bool)> g_hide_all_listener;

// Drops entries of destroyed pieces before comparing addresses, so a match is a living piece. This
// edits the vector even for a plain query, which invalidates iterators obtained earlier.
std::vector<HiddenPiece>::iterator FindHidden(const CPrefabGui* piece) {
  std::erase_if(g_state.hidden, [](const HiddenPiece& h) { return h.alive.expired(); });
  return std::find_if(g_state.hidden.begin(), g_state.hidden.end(),
                      [&](const HiddenPiece& h) { return h.piece == piece; });
}

CPrefabGui* PieceAt(std::string_view path) {
  return CUIManage::Exists() ? CUIManage::Singleton().GetPrefabBySplashEx(path) : nullptr;
}

}  // namespace

bool g_guideFuncGetHideAllUI() { return g_state.hide_all; }
void g_guideFuncSetHideAllUI(bool flag) {
  // Stored before the listener runs, so a listener that queries the switch reads the new value.
  g_state.hide_all = flag;
  if (g_hide_all_listener) g_hide_all_listener(flag);
}

void g_guideFuncSetHideAllUIListener(std::function<void(bool)> listener) { g_hide_all_listener = std::move(listener); }

bool g_guideFuncIsExcludeHideUI(std::string_view name) {
  return std::find(g_state.excluded.begin(), g_state.excluded.end(), name) != g_state.excluded.end();
}

void g_guideFuncAddExcludeHideUI(std::string name) { g_state.excluded.push_back(std::move(name)); }

bool g_guideFuncGetHideUIPrefab(const CPrefabGui* piece) {
  if (!piece) return false;
  auto it = FindHidden(piece);
  return it != g_state.hidden.end() && it->flag;
}

void g_guideFuncSetHideUIPrefab(std::string_view path, bool flag) {
  CPrefabGui* piece = PieceAt(path);
  if (!piece) return;
  auto it = FindHidden(piece);
  // One entry per piece: a second call overwrites the flag. Storing false reads the same as having
  // no entry, but the entry stays until it is deleted or the piece dies.
  if (it != g_state.hidden.end()) {
    it->flag = flag;
  } else {
    g_state.hidden.push_back({piece->Alive(), piece, flag});
  }
}

void g_guideFuncDelHideUIPrefab(std::string_view path) {
  CPrefabGui* piece = PieceAt(path);
  if (!piece) return;
  auto it = FindHidden(piece);
  if (it != g_state.hidden.end()) g_state.hidden.erase(it);
}

void g_guideFuncFlyGui(std::string_view path, double dx, double dy, double time, std::function<void()> end,
                       const std::vector<int>& ids) {
  CPrefabGui* piece = CUIManage::Exists() ? CUIManage::Singleton().GetPrefabBySplashEx(path) : nullptr;
  if (!piece) return;
  // The wrapper gives FlyControls a callable even when the end function is empty; calling an empty
  // std::function would throw.
  piece->FlyControls(dx, dy, time, [end = std::move(end)] { if (end) end(); }, ids);
}

void g_guideFuncFlyGuiCenter(std::string_view path, double time, const std::vector<int>& ids) {
  CPrefabGui* piece = CUIManage::Exists() ? CUIManage::Singleton().GetPrefabBySplashEx(path) : nullptr;
  // The ids are tested before front(), which is undefined on an empty vector. The first id must
  // resolve to a control, since the distance is measured from it.
  engine::Control* first = piece && !ids.empty() ? piece->GetControlSafe(ids.front()) : nullptr;
  if (!first || !piece->ctrl_list) return;
  auto set_shown = [](CPrefabGui& p, const std::vector<int>& list, bool shown) {
    for (int id : list)
      if (engine::Control* c = p.GetControlSafe(id)) c->visible = shown;
  };
  set_shown(*piece, ids, false);
  const GuiScreenRect r = g_fnGetControlScreenRect(*first);
  // Distance from the control's centre to the screen's centre: with a design width of 1280, a
  // control at x 100 and 40 wide gives 640 - 120 = 520. Every listed control moves by this same
  // offset, so their layout relative to each other is kept.
  const double dx = Eng().gui().DesignWidth() / 2 - (r.x + r.width / 2);
  const double dy = Eng().gui().DesignHeight() / 2 - (r.y + r.height / 2);
  Raise(EVTID::GUIDE_PARTICLE_PLAY, engine::Args(0, "/effect/ui_gongneng_yindao.par"));
  const engine::DramaNode wait{piece->GetHandle(), -1, 0.25, "empty", ""};
  // The ids are captured by copy because the reference parameter may be gone when the drama ends.
  // Controls are shown again before GUIDE_FLY_END, so its handlers find them visible.
  piece->PlayUIDrama({wait, piece->GetFlyControlDramaItem(dx, dy, time, ids)}, [piece, ids, set_shown] {
    set_shown(*piece, ids, true);
    Raise(EVTID::GUIDE_FLY_END);
  });
}

void g_guideFuncPauseTimer() {
  // The timers are held before the event goes out, so handlers already run in the paused state;
  // continuing keeps the same order.
  Eng().timers().Pause();
  Raise(EVTID::GUIDE_TIMER_PAUSED);
}

void g_guideFuncContinueTimer() {
  Eng().timers().Continue();
  Raise(EVTID::GUIDE_TIMER_CONTINUED);
}

std::pair<bool, bool> g_fnGuidePassed(int guide, std::optional<int> action) {
  engine::GuideRunner& runner = Eng().guide();
  // These three cases count as passed so that a disabled tutorial or an absent guide never locks a
  // feature.
  if (!g_fnIsGuideEnable() || !runner.Contains(guide) || runner.IsFinished(guide)) return {true, false};
  if (runner.CurrentId() == guide) {
    // For action 8, a current index of 5 gives {false, true} and an index of 8 gives {true, true}.
    if (action) return {*action <= runner.CurrentActionIndex(), true};
    return {false, true};
  }
  // The guide exists but is neither finished nor running, so it has not passed, whatever action
  // was asked for.
  return {false, false};
}

bool g_fnAbilityEnabled(EAbility ability) {
  for (const AbilityGuide& a : kAbilities)
    if (a.ability == ability) return g_fnGuidePassed(a.guide, a.action).first;
  // An ability without a row in kAbilities is open, so a new guarded ability needs a row there.
  return true;
}

void g_guideFuncHideOtherBase(bool flag) { g_state.hide_other_base = flag; }
bool g_guideFuncGetHideOtherBase() { return g_state.hide_other_base; }
void g_guideFuncSetHideRange(int range) { g_state.hide_range = range; }
int g_guideFuncGetHideRange() { return g_state.hide_range; }
// The stored flag has no effect here while tutorials are off, though g_guideFuncGetHideOtherBase
// still returns it raw.
bool g_guideFuncCheckHideAllBaseAura() { return g_fnIsGuideEnable() && g_state.hide_other_base; }
bool g_guideFuncCheckHideBaseIndicator() { return g_guideFuncCheckHideAllBaseAura(); }
bool g_guideFuncCheckHideHexaAttachedUI() { return g_guideFuncCheckHideAllBaseAura(); }
bool g_fnGuideIsProductionFinishedQuickly() { return false; }

void g_guideFuncHideUIControll(std::string_view path, std::optional<std::vector<int>> ids) {
  if (CPrefabGui* piece = PieceAt(path)) piece->GuideHideControll(std::move(ids));
}

// With no UI manager there is no stack, which counts as empty.
bool g_guideFuncCheckUIStackEmpty() { return !CUIManage::Exists() || CUIManage::Singleton().IsStackEmpty(); }

bool g_guideFuncCheckUIVisible(std::string_view name) {
  CUIBaseController* screen = CUIManage::Exists() ? CUIManage::Singleton().GetUIController(name) : nullptr;
  return screen && screen->IsShowing();
}

// Not the negation of g_guideFuncCheckUIVisible: an unknown screen fails both tests, so false here
// does not mean that the screen shows.
bool g_guideFuncCheckUIInvisible(std::string_view name) {
  CUIBaseController* screen = CUIManage::Exists() ? CUIManage::Singleton().GetUIController(name) : nullptr;
  return screen && !screen->IsShowing();
}

namespace guide_function {
// The listener lies outside State and so survives, but this assignment does not call it about the
// switch going off.
void Init() { g_state = State{}; }
}  // namespace guide_function

}  // namespace game
