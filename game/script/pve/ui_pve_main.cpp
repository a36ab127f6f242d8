/*
 * Turns campaign progress into a scrollable map of missions and keeps that map in step with the
 * player's choices. The screen's context table is the shared state: opening it, picking a stage or
 * picking a difficulty writes ids there, and RefreshFromContext passes them to the panel's
 * Refresh. Refresh in turn has the stage piece place its nodes with InitStage, sets the scroll and
 * then places the focus mark, which depends on the nodes being in position. Presses on the map and
 * the selectors leave as events, and the selectors' answers come back as events that the screen
 * checks against the unlock state before it redraws.
 */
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

// Empty for a missing or non-integer context value, so callers can tell "not set" from 0.
std::optional<int> IntOf(const Value& v) {
  if (const auto i = v.AsInt()) return static_cast<int>(*i);
  return std::nullopt;
}

}  // namespace

// ---- the map

CPveStagePrefab::CPveStagePrefab() : CPrefabGui(kTypeName) {}

// The order must stay the same between calls, since offsets_ is indexed by position in this array.
std::array<engine::Control*, 9> CPveStagePrefab::Node(std::size_t i) const {
  return {btn_face[i], img_title_plate[i], img_name_plate[i], lb_title[i],   lb_name[i],
          btn_face_bg[i], img_lock[i],     img_passed[i],     img_frame[i]};
}

// Each handler keeps the node's index, not its mission. OnMissionClick looks the id up at the
// press, so these handlers stay right when InitStage puts another stage on the same nodes.
void CPveStagePrefab::VirtualScrollListInitFinish() {
  par_focus->visible = false;
  for (std::size_t i = 0; i < kNodes; ++i)
    SetButton(btn_face_bg[i], [this, i](const engine::ControlInput& in) { OnMissionClick(i, in); }, EBtnSoundType::Normal);
}

// Puts a stage on the reused nodes: each node is filled from the mission at its place or hidden,
// then the connectors are drawn between the placed name plates. An unknown stage hides every node
// and connector and sets all mission_ids to 0.
void CPveStagePrefab::InitStage(int stage_id) {
  // Measured once, before the first placement, because the loop below moves node 0 itself;
  // measuring again would read moved positions. Each control keeps its distance from the point
  // (70, 81) of the layout, so one laid out at x 100 has offset 30 and lands at 430 for a mission
  // whose x is 400.
  if (!measured_) {
    measured_ = true;
    const auto first = Node(0);
    for (std::size_t c = 0; c < first.size(); ++c) offsets_[c] = {first[c]->x - 70, first[c]->y - 81};
    plate_w_ = img_name_plate[0]->width, plate_h_ = img_name_plate[0]->height;
    line_w_ = img_line_across[0]->height;
    dot_w_ = img_dot_start[0]->width, dot_h_ = img_dot_start[0]->height;
  }
  const CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve);
  const CPveStage* stage = pve ? pve->GetStage(stage_id) : nullptr;
  for (std::size_t i = 0; i < kNodes; ++i) {
    // Missions are counted from 1 and nodes from 0, so node 0 asks for mission 1.
    const CPveMission* mission = stage ? stage->GetMissionAt(static_cast<int>(i) + 1) : nullptr;
    mission_ids[i] = mission ? mission->GetId() : 0;
    const auto node = Node(i);
    // Shows or hides the whole node first; the lock and passed marks are then set on their own
    // below, so this has to come before them.
    for (engine::Control* k : node) k->visible = mission != nullptr;
    if (!mission) continue;
    const auto [mx, my] = mission->GetCoordinate();
    const bool open = mission->IsUnlocked();
    for (std::size_t c = 0; c < node.size(); ++c) {
      node[c]->x = offsets_[c].first + static_cast<double>(mx);
      node[c]->y = offsets_[c].second + static_cast<double>(my);
    }
    lb_title[i]->text = mission->GetTitle();
    lb_name[i]->text = mission->GetName();
    btn_face[i]->image = btn_face[i]->pressed_image = mission->GetIcon();
    img_lock[i]->visible = !open;
    img_passed[i]->visible = false;
    for (engine::Control* k : {btn_face[i], btn_face_bg[i], img_title_plate[i], img_name_plate[i], img_frame[i]})
      k->grey = !open;
    for (engine::Control* k : {lb_title[i], lb_name[i]}) k->background = open ? kUnlockedBg : kLockedBg;
  }
  for (std::size_t i = 0; i + 1 < kNodes; ++i) {
    // Connector i joins node i to node i + 1, which hold missions i + 1 and i + 2. It is drawn
    // when both exist and the later one is unlocked, so the path ends at the last open mission.
    const CPveMission* next = stage ? stage->GetMissionAt(static_cast<int>(i) + 2) : nullptr;
    const bool shown = next && next->IsUnlocked() && stage->GetMissionAt(static_cast<int>(i) + 1);
    engine::Control* start = img_dot_start[i];
    engine::Control* end = img_dot_end[i];
    engine::Control* across = img_line_across[i];
    engine::Control* upright = img_line_upright[i];
    for (engine::Control* k : {start, end, across, upright}) k->visible = shown;
    if (!shown) continue;
    const engine::Control* a = img_name_plate[i];
    const engine::Control* b = img_name_plate[i + 1];
    // A smaller y is higher on the screen, so this is true when the next plate lies below the
    // current one. The end dot then sits 30 above the next plate; otherwise it sits 20 below that
    // plate's bottom edge.
    const bool down = a->y < b->y;
    start->x = a->x + plate_w_, start->y = a->y + 10;
    end->x = b->x + (plate_w_ - dot_w_) / 2;
    end->y = down ? b->y - 30 : b->y + plate_h_ + 20;
    // The horizontal line leaves the start dot's right edge, centred on the dot's height. Its
    // width includes one extra line_w_ so that it reaches the far edge of the upright and the
    // corner is filled.
    across->x = start->x + dot_w_, across->y = start->y + (dot_h_ - line_w_) / 2;
    across->height = line_w_;
    across->width = (end->x + (dot_w_ - line_w_) / 2) - across->x + line_w_;
    // The upright meets the end dot on the side facing the horizontal line: the dot's top when
    // going down, its bottom when going up.
    const double ax = end->x + (dot_w_ - line_w_) / 2, ay = end->y + (down ? 0 : dot_h_);
    // The signed distance from the end dot to the horizontal line, turned into a top edge and a
    // positive height. Going down with across->y 113 and ay 270, e is -157, so the upright starts
    // at 113 and is 157 high. Going up, e is positive and the upright starts at ay.
    const double e = across->y - ay;
    upright->x = ax, upright->width = line_w_;
    upright->y = e >= 0 ? ay : ay + e;
    upright->height = e >= 0 ? e : -e;
  }
}

// Marks the node that holds the mission, or none if it is not on this stage. It copies the
// position of the node's face button, so InitStage has to run first when the stage changes.
void CPveStagePrefab::FocusMission(std::optional<int> mission_id) {
  par_focus->visible = false;
  if (!mission_id) return;
  // An id of 0 stands for an empty node, and the first test keeps a focus id of 0 from matching
  // one.
  for (std::size_t i = 0; i < kNodes; ++i)
    if (mission_ids[i] != 0 && mission_ids[i] == *mission_id) {
      par_focus->x = btn_face[i]->x, par_focus->y = btn_face[i]->y;
      par_focus->visible = true;
    }
}

// Sends the mission id with the press position as two whole-number texts; the mission popup reads
// them back to place itself.
void CPveStagePrefab::OnMissionClick(std::size_t node, const engine::ControlInput& input) {
  Raise(EVTID::PVE_MISSION_OPEN, engine::EventArgs{mission_ids[node], 0,
                                                   {std::to_string(static_cast<int>(input.x)),
                                                    std::to_string(static_cast<int>(input.y))}});
}

// ---- the panel

CPveMainPrefab::CPveMainPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_map->list()->SetTemplate(0, kStageLayout);
  // Reads stage_id and difficulty at the press, so the selector is told what the panel shows at
  // that moment.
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

// Lays the map out again when both stage and mission are given; without them the nodes and the
// scroll stay put while the stamina and the labels are updated. A given scroll wins over the
// mission, which otherwise sets the scroll.
void CPveMainPrefab::Refresh(std::optional<int> stage, std::optional<int> mission, std::optional<int> focus,
                             std::optional<double> scroll) {
  CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve);
  if (stage && mission) {
    stage_id = *stage;
    if (const CPveStage* s = pve ? pve->GetStage(*stage) : nullptr) difficulty = static_cast<int>(s->GetDifficulty());
    ui_stage->InitStage(*stage);
    if (scroll) {
      scl_map->list()->offset = *scroll;
    } else if (const CPveMission* m = pve ? pve->GetMission(*mission) : nullptr) {
      // Puts the mission in the middle of the view: at x 900 in a view 600 wide, the offset
      // becomes 600.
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
  // With a single unlocked difficulty there is nothing to choose; OnDiffClicked applies the same
  // count before it opens the selector.
  btn_diff_arrow->visible = unlocked > 1;
}

void CPveMainPrefab::OnDiffClicked() {
  const CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve);
  int unlocked = 0;
  if (pve)
    for (const auto& [d, diff] : pve->GetMapDifficulty()) unlocked += diff->IsUnlocked() ? 1 : 0;
  if (unlocked > 1) Raise(EVTID::PVE_DIFFICULTY_OPEN, difficulty);
}

// ---- the screen

CPveMainUI::CPveMainUI(std::string name) : CFramedScreen(std::move(name)) {
  MakeFrame({.kind = EBgPrefabType::Big_NoTab, .close = CloseStack(), .back = ReturnBack(),
             .back_shown = BackButton::WhileReturnable, .title = "pve_title"});
  pve_main = CreateFramed<CPveMainPrefab>(gui_scene);
  // An argument of 0 opens the map at the latest progress, any other value at that mission.
  SetEventCallback(EVTID::PVE_MAIN_OPEN, [this](const engine::EventArgs& args) {
    if (args.i == 0)
      Open();
    else
      OnOpen(args.i);
  });
  SetEventCallback(EVTID::MAIN_BASE_BUILDING_SELECTED, [this](const engine::EventArgs& args) {
    if (args.i == static_cast<int>(EMainBaseObjectType::VirtualScreen) && !IsShowing()) Open();
  });
  // While the map is hidden the unlock is just remembered; the next VirtualShow uses it to move
  // the context to the new mission.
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

// Opens at the latest unlocked mission, which gives the stage and the scroll target, while the
// focus mark takes the newest mission id. Without campaign data or such a mission, nothing opens.
void CPveMainUI::Open() {
  const CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve);
  if (!pve) return;
  const CPveMission* latest = pve->GetMission(pve->GetLatestUnlockedMissionId());
  if (!latest) return;
  const CPveDifficulty* newest = pve->GetNewestDifficulty();
  Init(UIContext::Make({{"stage_id", static_cast<int64_t>(latest->GetDifficultyStageId())},
                        {"mission_id", static_cast<int64_t>(latest->GetId())},
                        {"focus_mission_id", static_cast<int64_t>(pve->GetNewestMissionId())},
                        {"difficulty", static_cast<int64_t>(newest ? newest->GetDifficulty() : 1)}}));
}

// Opens at one given mission. Both the mission and its stage have to be unlocked; otherwise the
// player gets a tip and the screen's context is left as it was.
void CPveMainUI::OnOpen(int mission_id) {
  const CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve);
  const CPveMission* mission = pve ? pve->GetMission(mission_id) : nullptr;
  if (!mission || !mission->IsUnlocked()) {
    Tip(g_fnStringFormat("pve_mission_locked"));
    return;
  }
  const CPveStage* stage = mission->GetStage();
  if (!stage || !stage->IsUnlocked()) {
    Tip(g_fnStringFormat("pve_stage_locked"));
    return;
  }
  Init(UIContext::Make({{"stage_id", static_cast<int64_t>(stage->GetId())},
                        {"mission_id", static_cast<int64_t>(mission_id)},
                        {"focus_mission_id", static_cast<int64_t>(mission_id)}}));
}

// Saves the current scroll into the context before handing it out, so that showing the screen
// again from this context restores the position.
UIContextPtr CPveMainUI::GetContext() {
  table_context->values.Set("scroll_position", pve_main->GetScrollListPosition());
  return CUIBaseController::GetContext();
}

void CPveMainUI::VirtualShow() {
  ValueTable& c = table_context->values;
  if (new_mission) {
    if (const CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve))
      if (const CPveMission* latest = pve->GetMission(pve->GetLatestUnlockedMissionId())) {
        c.Set("stage_id", static_cast<int64_t>(latest->GetDifficultyStageId()));
        c.Set("mission_id", static_cast<int64_t>(latest->GetId()));
        c.Set("focus_mission_id", static_cast<int64_t>(pve->GetNewestMissionId()));
        // Clears the saved scroll, which belonged to the earlier view, so that Refresh centres the
        // map on the new mission.
        c.Set("scroll_position", Value());
      }
  }
  new_mission = false;
  ShowFrame();
  RefreshFromContext(c.Get("scroll_position").AsNumber());
}

void CPveMainUI::RefreshFromContext(std::optional<double> scroll) {
  const ValueTable& c = table_context->values;
  pve_main->Refresh(IntOf(c.Get("stage_id")), IntOf(c.Get("mission_id")), IntOf(c.Get("focus_mission_id")), scroll);
}

void CPveMainUI::VirtualHide() {
  HideFrame();
  Raise(EVTID::MAIN_BASE_BUILDING_CLOSE, static_cast<int>(EMainBaseObjectType::VirtualScreen));
  // Takes the mission popup down together with the map it was opened from.
  Raise(EVTID::PVE_MISSION_CLOSE);
}

void CPveMainUI::OnSelectStage(int stage_id) {
  const CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve);
  const CPveStage* stage = pve ? pve->GetStage(stage_id) : nullptr;
  if (!stage || !stage->IsUnlocked()) {
    Tip(g_fnStringFormat("pve_stage_locked"));
    return;
  }
  if (IntOf(table_context->values.Get("stage_id")) == stage_id) return;
  table_context->values.Set("stage_id", static_cast<int64_t>(stage_id));
  // The old mission_id stays in the context: Refresh needs one to lay out the map but does not
  // look it up when a scroll is given. The 0.0 is such a scroll and starts the new stage at its
  // beginning.
  RefreshFromContext(0.0);
}

// Moves to the stage of the same order in the chosen difficulty, or to the newest stage if that
// one is missing or locked. Picking the difficulty already in the context changes nothing.
void CPveMainUI::OnSelectDifficulty(int difficulty) {
  const CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve);
  if (!pve || !pve->GetDifficultyUnlocked(difficulty)) {
    Tip(g_fnStringFormat("pve_difficulty_locked"));
    return;
  }
  ValueTable& c = table_context->values;
  if (IntOf(c.Get("difficulty")) == difficulty) return;
  c.Set("difficulty", static_cast<int64_t>(difficulty));
  const CPveStage* current = pve->GetStage(IntOf(c.Get("stage_id")).value_or(1));
  const int64_t order = current ? current->GetStageOrder() : 1;
  // Stage ids advance by 10 per difficulty: order 3 is looked up as 3 in difficulty 1 and as 13 in
  // difficulty 2.
  const CPveStage* same = pve->GetStage(order + (difficulty - 1) * 10);
  if (!same || !same->IsUnlocked()) same = pve->GetNewestStage();
  if (!same) return;
  c.Set("stage_id", static_cast<int64_t>(same->GetId()));
  RefreshFromContext(0.0);
}

SCREEN_MODULE_SETUP(ui_pve_main, CPveMainUI)

}  // namespace game
