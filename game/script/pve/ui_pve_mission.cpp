/*
 * Shows a mission's details in a popup beside the pressed map node and leads on to the battle or
 * the sweep. The open event checks the unlock and stores the mission id and press position in the
 * context; VirtualShow then fills the piece, places it and requests fresh details. A later detail
 * event redraws the same piece. The enter button goes through an event of its own, whose handler
 * closes the popup before starting the battle.
 */
#include "game/script/pve/ui_pve_mission.h"

#include <algorithm>
#include <cstdlib>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/backpack/item_one.h"
#include "game/script/bonus/bonus_mgr.h"
#include "game/script/common/abstract_item.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/pve/pve_battle_mgr.h"
#include "game/script/pve/pve_mgr.h"
#include "game/script/utils/utils_gui.h"

namespace game {

namespace {

constexpr double kDesignWidth = 1280, kDesignHeight = 720;

}  // namespace

// Fills a row of reward slots from a bonus and hides the slots left over; a null bonus hides them
// all. The icons set the number of slots, so rewards beyond them are not drawn, and bgs and counts
// may be shorter than icons.
void g_fnPveShowBonusSlots(CPrefabGui& piece, CBonus* bonus, std::span<engine::Control* const> bgs,
                           std::span<engine::Control* const> icons, std::span<engine::Control* const> counts) {
  const int count = bonus ? bonus->GetCount() : 0;
  for (std::size_t s = 0; s < icons.size(); ++s) {
    // Bonus entries are counted from 1 and slots from 0: with two rewards, slots 0 and 1 show
    // entries 1 and 2 and slot 2 is hidden.
    const int n = static_cast<int>(s) + 1;
    const bool shown = n <= count;
    if (s < bgs.size()) bgs[s]->visible = shown;
    icons[s]->visible = shown;
    if (s < counts.size()) counts[s]->visible = shown;
    if (!shown) continue;
    icons[s]->image = bonus->GetItemImage(n);
    icons[s]->tag = n;
    if (s < counts.size()) {
      // Slots are reused between missions, so the old text goes first; a reward that is neither an
      // item nor a resource keeps an empty count.
      counts[s]->text.clear();
      const int64_t type = bonus->GetType(n);
      if (type == static_cast<int64_t>(EBonusType::Item)) {
        const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
        const ItemPtr item = pack ? pack->FindItemById(bonus->GetItemId(n)) : nullptr;
        counts[s]->text = item ? item->GetItemConnerMark() : std::string();
      } else if (type == static_cast<int64_t>(EBonusType::Resource)) {
        counts[s]->text = convertUnit(bonus->GetCurCount(n));
      }
    }
    // Copied into the handler so that a later press does not need the bonus object, which this
    // function does not own.
    const std::optional<int> kind = bonus->GetItemRewardType(n);
    const int64_t id = bonus->GetItemId(n);
    piece.SetButton(
        icons[s],
        [kind, id](const engine::ControlInput& in) {
          if (kind) g_fnOptenItemTip(*kind, id, in.x, in.y);
        },
        EBtnSoundType::Normal);
  }
}

CPveMissionPrefab::CPveMissionPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_enter, [this](const engine::ControlInput&) {
    // The mission is looked up again at the press, because whether it can be entered may have
    // changed since the popup was drawn.
    const CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve);
    const CPveMission* mission = pve ? pve->GetMission(mission_id) : nullptr;
    if (mission && mission->CheckCanEnter()) Raise(EVTID::PVE_MISSION_ENTER, mission_id);
  }, EBtnSoundType::Normal);
  SetButton(btn_sweep, [this](const engine::ControlInput&) {
    Raise(EVTID::PVE_MISSION_CLOSE);
    Raise(EVTID::PVE_SWEEP_OPEN, mission_id);
  }, EBtnSoundType::Normal);
  Visible(false);
}

void CPveMissionPrefab::Init(int id) {
  mission_id = id;
  btn_enter->text = g_fnStringFormat("pve_mission_enter");
  lb_sweep->text = g_fnStringFormat("pve_mission_sweep");
  Refresh();
}

// Redraws from the mission's current data, on opening and again on a detail event. If the mission
// is not found, the piece keeps what it showed.
void CPveMissionPrefab::Refresh() {
  CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve);
  CPveMission* mission = pve ? pve->GetMission(mission_id) : nullptr;
  if (!mission) return;
  img_icon->image = mission->GetIcon();
  lb_name->text = mission->GetName();
  lb_order->text = mission->GetTitle();
  lb_times->text = g_fnStringFormat("pve_mission_times", mission->GetLeftPassTimes(), mission->GetMaxPassTimes());
  lb_tili->text = std::to_string(mission->GetTili());
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  const int64_t vip_needed = game_client::Client().parameter["VANO_PARM_ID_PVE_SWEEP_LIMIT_VIP_LV"].AsInt();
  // Sweeping needs a mission already passed and a VIP level at or above the limit: with a limit of
  // 3, level 3 is enough and level 2 is not.
  const bool can_sweep = player && player->GetVipLevel() >= vip_needed && mission->IsPassed();
  btn_sweep->grey = !can_sweep;
  const GuiColor& look = can_sweep ? EColorType::BLUE3 : EColorType::GRAY1;
  lb_sweep->background = engine::Color{look[0], look[1], look[2], look[3]};
  g_fnPveShowBonusSlots(*this, mission->GetBonus(), img_bonus_bg, btn_bonus, lb_bonus);
}

CPveMissionUI::CPveMissionUI(std::string name) : CCommonPopupUI(std::move(name), EVTID::PVE_MISSION_CLOSE) {
  ui_mission = CreatePopupPiece<CPveMissionPrefab>();
  SetEventCallback(EVTID::PVE_MISSION_OPEN, [this](const engine::EventArgs& args) {
    const CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve);
    const CPveMission* mission = pve ? pve->GetMission(args.i) : nullptr;
    if (!mission || !mission->IsUnlocked()) {
      g_fnToolTipTitle(2, g_fnStringFormat("pve_mission_locked"));
      return;
    }
    // The map sends the position as text, x first and y second; text that is not a number reads as
    // 0.
    const auto number = [&](int k) { return std::strtod(args.Text(k).c_str(), nullptr); };
    Init(UIContext::Make({{"mission_id", static_cast<int64_t>(args.i)},
                          {"x", number(1)},
                          {"y", number(2)}}));
  });
  SetEventCallback(EVTID::PVE_MISSION_DETAIL, [this](const engine::EventArgs&) { ui_mission->Refresh(); }, false);
  SetEventCallback(EVTID::PVE_MISSION_ENTER, [this](const engine::EventArgs& args) {
    Close();
    // The popup is closed by now, and without a battle manager no battle starts.
    if (CPveBattleMgr* battles = game_client::Find(&CGameClient::pve_battle_mgr)) battles->StartBattle(args.i);
  }, false);
}

void CPveMissionUI::VirtualShow() {
  const ValueTable& c = table_context->values;
  const int id = static_cast<int>(c.Get("mission_id").AsInt().value_or(-1));
  // Filled before it is measured and placed, from the data already at hand; the request below asks
  // for newer details.
  ui_mission->Init(id);
  const auto [w, h] = ui_mission->GetSize();
  // Puts the left edge at the press and centres the popup's height on it, then keeps it within
  // 1280 by 720. A popup 300 wide and 400 high pressed at (1200, 100) goes to x 980 and y 0. The
  // inner max keeps the upper bound from dropping below 0 for an oversized popup, since std::clamp
  // requires ordered bounds.
  const double x = std::clamp(c.Get("x").AsNumber().value_or(0), 0.0, std::max(0.0, kDesignWidth - w));
  const double y = std::clamp(c.Get("y").AsNumber().value_or(0) - h / 2, 0.0, std::max(0.0, kDesignHeight - h));
  ui_mission->SetPosition(x, y);
  if (CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve))
    if (const CPveMission* mission = pve->GetMission(id)) pve->SendRequestMissionDetail(*mission);
  CCommonPopupUI::VirtualShow();
}

SCREEN_MODULE_SETUP(ui_pve_mission, CPveMissionUI)

}  // namespace game
