/*
 * Runs the sweep panel and the screen that lists what the sweeps brought. The panel keeps only a
 * mission id and looks the mission up again for each refresh or tap; a sweep goes out through the
 * campaign manager. The reward screen nests lists: one row per sweep, one cell per reward in the
 * row, and a one-item list in the cell. Rows and cells also carry only ids and numbers, and read
 * the rewards from the mission when they are filled.
 */
#include "game/script/pve/ui_pve_sweep.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/bonus/bonus_mgr.h"
#include "game/script/common/abstract_item.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/pve/pve_mgr.h"
#include "game/script/pve/ui_pve_mission.h"

namespace game {

// ---- the sweep panel

CPveSweepPrefab::CPveSweepPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::PVE_SWEEP_CLOSE); }, EBtnSoundType::Normal);
  SetButton(btn_sweep_1, [this](const engine::ControlInput&) { Sweep(1); }, EBtnSoundType::Normal);
  // The count is worked out at the tap, so it follows the stamina and plays of that moment and not
  // the number last drawn on the button.
  SetButton(btn_sweep_n, [this](const engine::ControlInput&) { Sweep(GetTimes()); }, EBtnSoundType::Normal);
  Visible(false);
}

// Null when the manager is absent or has no such mission; each caller tests it.
CPveMission* CPveSweepPrefab::Mission() const {
  CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve);
  return pve ? pve->GetMission(mission_id) : nullptr;
}

void CPveSweepPrefab::Init(int id) {
  mission_id = id;
  Refresh();
}

// With 8 plays left, 35 stamina and a cost of 6, the division gives 5, so the result is 5; with 3
// plays left it is 3. A cost of zero or less skips the division, and only the plays left and the
// cap of ten count. An unknown mission gives 0.
int64_t CPveSweepPrefab::GetTimes() const {
  const CPveMission* mission = Mission();
  if (!mission) return 0;
  const int64_t left = std::min<int64_t>(mission->GetLeftPassTimes(), 10);
  const int64_t cost = mission->GetTili();
  if (cost <= 0) return left;
  return std::min(left, game_client::Player().GetTili().whole / cost);
}

void CPveSweepPrefab::Refresh() {
  CPveMission* mission = Mission();
  if (!mission) return;
  lb_title->text = g_fnStringFormat("pve_sweep_title");
  img_icon->image = mission->GetIcon();
  lb_name->text = mission->GetName();
  lb_order->text = mission->GetTitle();
  lb_times->text = g_fnStringFormat("pve_mission_times", mission->GetLeftPassTimes(), mission->GetMaxPassTimes());
  // The empty last argument means that no count labels are filled on this panel.
  g_fnPveShowBonusSlots(*this, mission->GetBonus(), img_bonus_bg, btn_bonus, {});
  lb_cost_1->text = std::to_string(mission->GetTili());
  lb_text_1->text = g_fnStringFormat("pve_sweep_times", 1);
  const int64_t n = GetTimes();
  // The cost of the whole batch: 5 sweeps at 6 stamina show 30.
  lb_cost_n->text = std::to_string(mission->GetTili() * n);
  lb_text_n->text = g_fnStringFormat("pve_sweep_times", n);
}

// CheckCanEnter is asked with the full count before anything is sent. The narrowing cast loses
// nothing, as the buttons pass 1 or a GetTimes result capped at ten.
void CPveSweepPrefab::Sweep(int64_t times) {
  CPveMission* mission = Mission();
  if (!mission || !mission->CheckCanEnter(times)) return;
  if (CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve))
    pve->SendSweepMission(*mission, static_cast<int32_t>(times));
}

CPveSweepUI::CPveSweepUI(std::string name) : CCommonPopupUI(std::move(name), EVTID::PVE_SWEEP_CLOSE) {
  ui_main = CreatePopupPiece<CPveSweepPrefab>();
  SetEventCallback(EVTID::PVE_SWEEP_OPEN, [this](const engine::EventArgs& args) {
    const CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve);
    const CPveMission* mission = pve ? pve->GetMission(args.i) : nullptr;
    // The open event is checked in two steps, the passed mission first and the VIP level second,
    // so a player who fails both sees the mission message. Either failure returns before the panel
    // is touched.
    if (!mission || !mission->IsPassed()) {
      g_fnToolTipTitle(2, g_fnStringFormat("EMissionErr.MissionNotUnlock"));
      return;
    }
    const int64_t vip_needed = game_client::Client().parameter["VANO_PARM_ID_PVE_SWEEP_LIMIT_VIP_LV"].AsInt();
    if (game_client::Player().GetVipLevel() < vip_needed) {
      g_fnToolTipTitle(2, g_fnStringFormat("EMissionErr.VipLvErr", vip_needed));
      return;
    }
    ui_main->Init(args.i);
    Init();
  });
  // Stamina limits the batch size, so a change of the player's attributes redraws the count and
  // its cost.
  SetEventCallback(EVTID::PLAYER_ATTRIBUTE_UPDATE, [this](const engine::EventArgs&) { ui_main->Refresh(); }, false);
}

// ---- the sweep rewards

void CPveSweepRewardItemPropPrefab::VirtualScrollListInitFinish() {
  const CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve);
  const CPveMission* mission = pve ? pve->GetMission(mission_id) : nullptr;
  // Sweeps are numbered from 1, so a number equal to the count is still valid; a larger one leaves
  // the item as the layout made it.
  if (!mission || sweep > mission->GetLastSweepBonusTimes()) return;
  const CBonusReward reward = *mission->GetLastSweepBonus(sweep);
  btn_icon->image = reward.GetItemImage(idx);
  lb_count->text = "X" + std::to_string(reward.GetItemNumber(idx));
  const std::optional<int> kind = reward.GetItemRewardType(idx);
  const int64_t id = reward.GetItemId(idx);
  // The handler captures the type and id by value, so a tap does not read the mission's reward
  // data again. A reward without a type opens no tip.
  SetButton(btn_icon, [kind, id](const engine::ControlInput& in) {
    if (kind) g_fnOptenItemTip(*kind, id, in.x, in.y);
  }, EBtnSoundType::Normal);
}

// The cell takes the width worked out by its row and keeps its layout height. The inner list is
// widened first, then given its template, and only then its single item.
void CPveSweepRewardItemPropContainerPrefab::VirtualScrollListInitFinish() {
  scl_item->width = width;
  SetSize(width, GetSize().second);
  scl_item->list()->SetTemplate(0, kPropLayout);
  AddScrollListNode<CPveSweepRewardItemPropPrefab>(scl_item, 0, mission_id, sweep, idx);
}

void CPveSweepRewardItemPrefab::VirtualShowed() {
  lb_title->text = g_fnStringFormat("pve_sweep_reward_wave", idx);
  UpdateScroll();
}

void CPveSweepRewardItemPrefab::UpdateScroll() {
  ClearScrollList(scl_strip);
  const CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve);
  const CPveMission* mission = pve ? pve->GetMission(mission_id) : nullptr;
  if (!mission || idx > mission->GetLastSweepBonusTimes()) return;
  // The strip is shared equally: 600 wide with 4 rewards gives cells of 150. The test for zero
  // also keeps the division below from running without rewards.
  const int n = mission->GetLastSweepBonus(idx)->GetCount();
  if (n <= 0) return;
  const double w = scl_strip->width / n;
  scl_strip->list()->SetTemplate(0, kCellLayout);
  // Reward entries are numbered from 1 here, and j is handed down unchanged as the cell's idx.
  for (int j = 1; j <= n; ++j)
    AddScrollListNode<CPveSweepRewardItemPropContainerPrefab>(scl_strip, 0, mission_id, idx, j, w);
}

CPveSweepRewardPrefab::CPveSweepRewardPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_rows->list()->SetTemplate(0, kRowLayout);
  SetButton(btn_ok, [](const engine::ControlInput&) { Raise(EVTID::PVE_SWEEP_REWARD_CLOSE); }, EBtnSoundType::Close);
  Visible(false);
}

// Old rows are cleared before the lookup, so an unknown mission leaves an empty list and not the
// rewards of an earlier one.
void CPveSweepRewardPrefab::Init(int mission_id) {
  lb_title->text = g_fnStringFormat("pve_sweep_reward_title");
  btn_ok->text = g_fnStringFormat("pve_sweep_reward_ok");
  ClearScrollList(scl_rows);
  const CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve);
  const CPveMission* mission = pve ? pve->GetMission(mission_id) : nullptr;
  const int sweeps = mission ? mission->GetLastSweepBonusTimes() : 0;
  for (int i = 1; i <= sweeps; ++i) AddScrollListNode<CPveSweepRewardItemPrefab>(scl_rows, 0, mission_id, i);
}

CPveSweepRewardUI::CPveSweepRewardUI(std::string name)
    : CCommonPopupUI(std::move(name), EVTID::PVE_SWEEP_REWARD_CLOSE) {
  ui_sweep = CreatePopupPiece<CPveSweepRewardPrefab>();
  SetEventCallback(EVTID::PVE_SWEEP_REWARD_OPEN, [this](const engine::EventArgs& args) {
    const CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve);
    const CPveMission* mission = pve ? pve->GetMission(args.i) : nullptr;
    // With no sweep rewards to list, the screen stays as it is and does not open.
    if (!mission || mission->GetLastSweepBonusTimes() == 0) return;
    ui_sweep->Init(args.i);
    Init();
  });
}

SCREEN_MODULE_SETUP(ui_pve_sweep, CPveSweepUI, CPveSweepRewardUI)

}  // namespace game
