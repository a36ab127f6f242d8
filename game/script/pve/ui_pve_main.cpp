#include "game/script/pve/ui_pve_main.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/common_prefab.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/pve/pve_mgr.h"

namespace game {

namespace {

constexpr engine::Color kUnlockedBg{5 / 255.0, 51 / 255.0, 63 / 255.0, 1};
constexpr engine::Color kLockedBg{47 / 255.0, 47 / 255.0, 47 / 255.0, 1};
constexpr int kFocusMark = 500;
// The node's controls, as offsets from its first id.
enum NodeControl { kFace = 1, kTitlePlate, kNamePlate, kTitle, kName, kFaceBg, kLock, kPassed, kFrame };

CPveMgr* Pve() { return game_client::Find(&CGameClient::mgr_pve); }

void Tip(const char* key) { g_fnToolTipTitle(2, g_fnStringFormat(key)); }

std::optional<int> IntOf(const Value& v) {
  if (const auto i = v.AsInt()) return static_cast<int>(*i);
  return std::nullopt;
}

}  // namespace

// ---- the map

CPveStagePrefab::CPveStagePrefab() : CPrefabGui(kTypeName) {}

void CPveStagePrefab::VirtualScrollListInitFinish() {
  if (engine::Control* mark = GetControlSafe(kFocusMark)) mark->visible = false;
  for (int n = 1; n <= kNodes; ++n)
    if (engine::Control* bg = GetControlSafe(10 * (n - 1) + kFaceBg))
      SetButton(bg, [this, id = bg->id](const engine::ControlInput& in) { OnMissionClick(id, in); }, EBtnSoundType::Normal);
}

void CPveStagePrefab::InitStage(int stage_id) {
  if (!measured_) {
    measured_ = true;
    for (int c = 0; c < 9; ++c)
      if (const engine::Control* k = GetControlSafe(c + 1)) offsets_[c] = {k->x - 70, k->y - 81};
    if (const engine::Control* plate = GetControlSafe(kNamePlate)) plate_w_ = plate->width, plate_h_ = plate->height;
    if (const engine::Control* line = GetControlSafe(202)) line_w_ = line->height;
    if (const engine::Control* dot = GetControlSafe(200)) dot_w_ = dot->width, dot_h_ = dot->height;
  }
  const CPveMgr* pve = Pve();
  const CPveStage* stage = pve ? pve->GetStage(stage_id) : nullptr;
  for (int n = 1; n <= kNodes; ++n) {
    const CPveMission* mission = stage ? stage->GetMissionAt(n) : nullptr;
    mission_ids[n - 1] = mission ? mission->GetId() : 0;
    const int base = 10 * (n - 1);
    for (int c = 1; c <= 9; ++c)
      if (engine::Control* k = GetControlSafe(base + c)) k->visible = mission != nullptr;
    if (!mission) continue;
    const auto [mx, my] = mission->GetCoordinate();
    const bool open = mission->IsUnlocked();
    for (int c = 1; c <= 9; ++c)
      if (engine::Control* k = GetControlSafe(base + c)) {
        k->x = offsets_[c - 1].first + static_cast<double>(mx);
        k->y = offsets_[c - 1].second + static_cast<double>(my);
      }
    GetControl(base + kTitle)->text = mission->GetTitle();
    GetControl(base + kName)->text = mission->GetName();
    engine::Control* face = GetControl(base + kFace);
    face->image = face->pressed_image = mission->GetIcon();
    GetControl(base + kLock)->visible = !open;
    GetControl(base + kPassed)->visible = false;
    for (int c : {kFace, kFaceBg, kTitlePlate, kNamePlate, kFrame}) GetControl(base + c)->grey = !open;
    for (int c : {kTitle, kName}) GetControl(base + c)->background = open ? kUnlockedBg : kLockedBg;
  }
  for (int n = 1; n < kNodes; ++n) {
    const int base = 200 + 10 * (n - 1);
    const CPveMission* next = stage ? stage->GetMissionAt(n + 1) : nullptr;
    const bool shown = next && next->IsUnlocked() && stage->GetMissionAt(n);
    for (int c = 0; c < 4; ++c)
      if (engine::Control* k = GetControlSafe(base + c)) k->visible = shown;
    if (!shown) continue;
    const engine::Control* a = GetControl(10 * (n - 1) + kNamePlate);
    const engine::Control* b = GetControl(10 * n + kNamePlate);
    const bool down = a->y < b->y;
    engine::Control* start = GetControl(base);
    engine::Control* end = GetControl(base + 1);
    engine::Control* across = GetControl(base + 2);
    engine::Control* upright = GetControl(base + 3);
    start->x = a->x + plate_w_, start->y = a->y + 10;
    end->x = b->x + (plate_w_ - dot_w_) / 2;
    end->y = down ? b->y - 30 : b->y + plate_h_ + 20;
    across->x = start->x + dot_w_, across->y = start->y + (dot_h_ - line_w_) / 2;
    across->height = line_w_;
    across->width = (end->x + (dot_w_ - line_w_) / 2) - across->x + line_w_;
    const double ax = end->x + (dot_w_ - line_w_) / 2, ay = end->y + (down ? 0 : dot_h_);
    const double e = across->y - ay;
    upright->x = ax, upright->width = line_w_;
    upright->y = e >= 0 ? ay : ay + e;
    upright->height = e >= 0 ? e : -e;
  }
}

void CPveStagePrefab::FocusMission(std::optional<int> mission_id) {
  engine::Control* mark = GetControlSafe(kFocusMark);
  if (!mark) return;
  mark->visible = false;
  if (!mission_id) return;
  for (int n = 1; n <= kNodes; ++n)
    if (mission_ids[n - 1] != 0 && mission_ids[n - 1] == *mission_id) {
      const engine::Control* face = GetControl(10 * (n - 1) + kFace);
      mark->x = face->x, mark->y = face->y;
      mark->visible = true;
    }
}

void CPveStagePrefab::OnMissionClick(int control_id, const engine::ControlInput& input) {
  const int node = control_id / 10 + 1;
  if (node < 1 || node > kNodes) return;
  Raise(EVTID::PVE_MISSION_OPEN, engine::EventArgs{mission_ids[node - 1], 0,
                                                   {std::to_string(static_cast<int>(input.x)),
                                                    std::to_string(static_cast<int>(input.y))}});
}

// ---- the panel

CPveMainPrefab::CPveMainPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  const auto stage = [this](const engine::ControlInput&) {
    Raise(EVTID::PVE_STAGE_OPEN, engine::EventArgs{stage_id, 0, {std::to_string(difficulty)}});
  };
  SetButton(btn_stage, stage, EBtnSoundType::Normal);
  SetButton(btn_stage_bg, stage, EBtnSoundType::Normal);
  SetButton(btn_diff, [this](const engine::ControlInput&) { OnDiffClicked(); }, EBtnSoundType::Normal);
  SetButton(btn_diff_arrow, [this](const engine::ControlInput&) { OnDiffClicked(); }, EBtnSoundType::Normal);
  ui_stage = AddScrollListNode<CPveStagePrefab>(scl_map, 0);
  const double width = static_cast<double>(game_client::Client().parameter["VANO_PARM_ID_PVE_STAGE_WINDOW_WIDTH"].AsInt());
  ui_stage->SetSize(width, scl_map->height);
  Visible(false);
}

void CPveMainPrefab::Refresh(std::optional<int> stage, std::optional<int> mission, std::optional<int> focus,
                             std::optional<double> scroll) {
  CPveMgr* pve = Pve();
  if (stage && mission) {
    stage_id = *stage;
    if (const CPveStage* s = pve ? pve->GetStage(*stage) : nullptr) difficulty = static_cast<int>(s->GetDifficulty());
    ui_stage->InitStage(*stage);
    if (scroll) {
      scl_map->list()->offset = *scroll;
    } else if (const CPveMission* m = pve ? pve->GetMission(*mission) : nullptr) {
      scl_map->list()->offset = static_cast<double>(m->GetCoordinate().first) - scl_map->width / 2;
    }
  }
  CPlayerAttribute& player = game_client::Player();
  lb_tili->text = g_fnStringFormat("pve_tili_tip", player.GetTili().whole, player.GetTiliMax());
  lb_tili_desc->text = g_fnStringFormat("pve_tili_desc");
  const CPveStage* shown = pve ? pve->GetStage(stage_id) : nullptr;
  lb_stage->text = shown ? shown->GetName() : std::string();
  lb_diff->text = g_fnStringFormat("pve_diff_" + std::to_string(difficulty));
  ui_stage->FocusMission(focus);
  int unlocked = 0;
  if (pve)
    for (const auto& [d, diff] : pve->GetMapDifficulty()) unlocked += diff->IsUnlocked() ? 1 : 0;
  btn_diff_arrow->visible = unlocked > 1;
}

void CPveMainPrefab::OnDiffClicked() {
  const CPveMgr* pve = Pve();
  int unlocked = 0;
  if (pve)
    for (const auto& [d, diff] : pve->GetMapDifficulty()) unlocked += diff->IsUnlocked() ? 1 : 0;
  if (unlocked > 1) Raise(EVTID::PVE_DIFFICULTY_OPEN, difficulty);
}

// ---- the screen

CPveMainUI::CPveMainUI(std::string name) : CUIBaseController(std::move(name)) {
  ui_bg = CreatePrefab<CVanoCommonBgPrefab>(gui_scene, EBgPrefabType::Big_NoTab, std::nullopt,
                                            CVanoCommonBgPrefab::TabSelectedFn{},
                                            [] { CUIManage::Singleton().CloseStack(); },
                                            [] { CUIManage::Singleton().Return(); });
  pve_main = CreatePrefab<CPveMainPrefab>(gui_scene);
  SetEventCallback(EVTID::PVE_MAIN_OPEN, [this](const engine::EventArgs& args) {
    if (args.i == 0)
      Open();
    else
      OnOpen(args.i);
  });
  SetEventCallback(EVTID::MAIN_BASE_BUILDING_SELECTED, [this](const engine::EventArgs& args) {
    if (args.i == static_cast<int>(EMainBaseObjectType::VirtualScreen) && !IsShowing()) Open();
  });
  SetEventCallback(EVTID::PVE_MISSION_UNLOCKED, [this](const engine::EventArgs&) {
    if (!IsShowing()) new_mission = true;
  });
  SetEventCallback(EVTID::PVE_MAIN_SELECT_STAGE, [this](const engine::EventArgs& args) { OnSelectStage(args.i); }, false);
  SetEventCallback(EVTID::PVE_MAIN_SELECT_DIFFICULTY,
                   [this](const engine::EventArgs& args) { OnSelectDifficulty(args.i); }, false);
  SetEventCallback(EVTID::PVE_MAIN_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::PLAYER_ATTRIBUTE_UPDATE,
                   [this](const engine::EventArgs&) { pve_main->Refresh(std::nullopt, std::nullopt, std::nullopt, std::nullopt); },
                   false);
  SetEventCallback(
      EVTID::GE_GAME_STATE_LEAVE,
      [this](const engine::EventArgs& args) {
        if (args.i == static_cast<int>(EGameState::Main) || args.i == static_cast<int>(EGameState::MainBase)) Close();
      },
      false);
}

void CPveMainUI::Open() {
  const CPveMgr* pve = Pve();
  if (!pve) return;
  const CPveMission* latest = pve->GetMission(pve->GetLatestUnlockedMissionId());
  if (!latest) return;
  const CPveDifficulty* newest = pve->GetNewestDifficulty();
  Init(UIContext::Make({{"stage_id", static_cast<int64_t>(latest->GetDifficultyStageId())},
                        {"mission_id", static_cast<int64_t>(latest->GetId())},
                        {"focus_mission_id", static_cast<int64_t>(pve->GetNewestMissionId())},
                        {"difficulty", static_cast<int64_t>(newest ? newest->GetDifficulty() : 1)}}));
}

void CPveMainUI::OnOpen(int mission_id) {
  const CPveMgr* pve = Pve();
  const CPveMission* mission = pve ? pve->GetMission(mission_id) : nullptr;
  if (!mission || !mission->IsUnlocked()) {
    Tip("pve_mission_locked");
    return;
  }
  const CPveStage* stage = mission->GetStage();
  if (!stage || !stage->IsUnlocked()) {
    Tip("pve_stage_locked");
    return;
  }
  Init(UIContext::Make({{"stage_id", static_cast<int64_t>(stage->GetId())},
                        {"mission_id", static_cast<int64_t>(mission_id)},
                        {"focus_mission_id", static_cast<int64_t>(mission_id)}}));
}

UIContextPtr CPveMainUI::GetContext() {
  table_context->values.Set("scroll_position", pve_main->GetScrollListPosition());
  return CUIBaseController::GetContext();
}

void CPveMainUI::VirtualShow() {
  ValueTable& c = table_context->values;
  if (new_mission) {
    if (const CPveMgr* pve = Pve())
      if (const CPveMission* latest = pve->GetMission(pve->GetLatestUnlockedMissionId())) {
        c.Set("stage_id", static_cast<int64_t>(latest->GetDifficultyStageId()));
        c.Set("mission_id", static_cast<int64_t>(latest->GetId()));
        c.Set("focus_mission_id", static_cast<int64_t>(pve->GetNewestMissionId()));
        c.Set("scroll_position", Value());
      }
  }
  new_mission = false;
  ui_bg->ShowBackClick(CUIManage::Singleton().GetReturnableState());
  ui_bg->SetTitle(g_fnStringFormat("pve_title"));
  ui_bg->Visible(true, true);
  pve_main->Visible(true, true);
  RefreshFromContext(c.Get("scroll_position").AsNumber());
}

void CPveMainUI::RefreshFromContext(std::optional<double> scroll) {
  const ValueTable& c = table_context->values;
  pve_main->Refresh(IntOf(c.Get("stage_id")), IntOf(c.Get("mission_id")), IntOf(c.Get("focus_mission_id")), scroll);
}

void CPveMainUI::VirtualHide() {
  ui_bg->Visible(false);
  pve_main->Visible(false);
  Raise(EVTID::MAIN_BASE_BUILDING_CLOSE, static_cast<int>(EMainBaseObjectType::VirtualScreen));
  Raise(EVTID::PVE_MISSION_CLOSE);
}

void CPveMainUI::VirtualManagerReturnableStateChanged(bool returnable) { ui_bg->ShowBackClick(returnable); }

void CPveMainUI::OnSelectStage(int stage_id) {
  const CPveMgr* pve = Pve();
  const CPveStage* stage = pve ? pve->GetStage(stage_id) : nullptr;
  if (!stage || !stage->IsUnlocked()) {
    Tip("pve_stage_locked");
    return;
  }
  if (IntOf(table_context->values.Get("stage_id")) == stage_id) return;
  table_context->values.Set("stage_id", static_cast<int64_t>(stage_id));
  RefreshFromContext(0.0);
}

void CPveMainUI::OnSelectDifficulty(int difficulty) {
  const CPveMgr* pve = Pve();
  if (!pve || !pve->GetDifficultyUnlocked(difficulty)) {
    Tip("pve_difficulty_locked");
    return;
  }
  ValueTable& c = table_context->values;
  if (IntOf(c.Get("difficulty")) == difficulty) return;
  c.Set("difficulty", static_cast<int64_t>(difficulty));
  const CPveStage* current = pve->GetStage(IntOf(c.Get("stage_id")).value_or(1));
  const int64_t order = current ? current->GetStageOrder() : 1;
  const CPveStage* same = pve->GetStage(order + (difficulty - 1) * 10);
  if (!same || !same->IsUnlocked()) same = pve->GetNewestStage();
  if (!same) return;
  c.Set("stage_id", static_cast<int64_t>(same->GetId()));
  RefreshFromContext(0.0);
}

namespace ui_pve_main {
void Init() { g_fnCheckCallUI<CPveMainUI>(); }
}  // namespace ui_pve_main

}  // namespace game
