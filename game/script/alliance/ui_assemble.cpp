/*
 * Runs two screens on top of the rally roles owned by the war manager. The sponsor dialog collects
 * a waiting time and a power limit, hands them to the rally sponsor and then opens the troop
 * selection through an event carrying 0. That event's number decides which role war_member_type
 * points to; the page reads the pointer for the target, the figures and the confirm, and the close
 * event clears it. The role must therefore be set before the page is shown.
 */
#include "game/script/alliance/ui_assemble.h"

#include <cmath>

#include "engine/core/wide_int.h"
#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_war_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"
#include "game/script/sandtable/sandtable_player_mgr.h"
#include "game/script/scene/hexagon_map_content/hexa_alliance_object.h"
#include "game/script/utils/utils_gui.h"

namespace game {

using game_client::Find;

namespace {

// The role the troop selection works for, shared by the screen and its page.
CRallyMember* war_member_type = nullptr;

// The parameter rows of the four waiting times; they have no key.
constexpr int64_t kTimeRows[] = {711, 712, 713, 714};

// Whole figures of the rally march: percents (P), per-mille group skills (s), exact in integers.
int64_t CeilDiv(engine::Int128 a, engine::Int128 b) { return b <= 0 ? 0 : static_cast<int64_t>((a + b - 1) / b); }
// Rounds toward zero, which is a floor only while the dividend is not negative; like CeilDiv it
// gives 0 for a divisor of zero or less.
int64_t FloorDiv(engine::Int128 a, engine::Int128 b) { return b <= 0 ? 0 : static_cast<int64_t>(a / b); }

}  // namespace

namespace ui_assemble {
// The answer changes with the open and close events of the troop selection, so ask again each time
// instead of keeping the pointer.
CRallyMember* CurrentRole() { return war_member_type; }
}  // namespace ui_assemble

// ---- The sponsor dialog ----

CAssemblePrefab::CAssemblePrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_help, [](const engine::ControlInput&) {}, EBtnSoundType::Normal);
  // The choice comes from the tens of the control's id: an id from 20 to 29 picks the second time.
  // CheckTimeLimit ignores results outside 1 to 4, so the ids in the layout must keep this scheme.
  for (engine::Control* b : {btn_time_1, btn_time_2, btn_time_3, btn_time_4})
    SetButton(b, [this, b](const engine::ControlInput&) { CheckTimeLimit(b->id / 10); }, EBtnSoundType::Normal);
  SetButton(lb_power_limit, [this](const engine::ControlInput&) { OpenKeyboard(); }, EBtnSoundType::Normal);
  SetButton(btn_confirm, [this](const engine::ControlInput&) { OnConfirm(); }, EBtnSoundType::Normal);
}

// Drops the typed power limit so that the next opening starts from 0; the time is set again by
// RefreshInfo when the dialog is shown.
void CAssemblePrefab::VirtualHided() {
  value_time_limit = 1;
  value_power_limit = 0;
}

void CAssemblePrefab::RefreshInfo() {
  lb_title->text = g_fnStringFormat("jijie_sponsor_title");
  lb_time_caption->text = g_fnStringFormat("jijie_sponsor_time_limit");
  lb_power_caption->text = g_fnStringFormat("jijie_sponsor_power_limit");
  lb_power_limit->text = g_fnNumberToSeparatorString(value_power_limit);
  engine::Control* labels[] = {lb_time_1, lb_time_2, lb_time_3, lb_time_4};
  for (int i = 1; i <= 4; ++i) {
    labels[i - 1]->text = g_fnStringFormat("jijie_sponsor_time_limit_rank" + std::to_string(i));
    time_limit_rank[static_cast<std::size_t>(i - 1)] = g_fnGetParameterValue(kTimeRows[i - 1], 0).AsInt();
  }
  // Must follow the loop, because it copies the first entry of time_limit_rank into
  // value_time_limit.
  CheckTimeLimit(1);
  const CAllianceWarMgr* war = Find(&CGameClient::alliance_war_mgr);
  if (!war) return;
  const CRallySponsor& sponsor = *war->rally_sponsor;
  const auto name = sponsor.VirtualGetTargetName();
  const auto icon = sponsor.VirtualGetTargetIcon();
  const auto power = sponsor.VirtualGetTargetPower();
  // The target is drawn only when name, icon and power are all known; otherwise these three
  // controls are left as they are.
  if (!name || !icon || !power) return;
  img_icon->image = *icon;
  lb_name->text = *name;
  lb_power->text = *power;
}

// Marks one of the four buttons and stores the waiting time itself, not its index, so
// value_time_limit can be sent as it is.
void CAssemblePrefab::CheckTimeLimit(int index) {
  if (index < 1 || index > 4) return;
  engine::Control* buttons[] = {btn_time_1, btn_time_2, btn_time_3, btn_time_4};
  for (int i = 1; i <= 4; ++i) g_fnUtilsGuiSetButtonImage(buttons[i - 1], i == index ? selected_icon : unselected_icon);
  value_time_limit = time_limit_rank[static_cast<std::size_t>(index - 1)];
}

// The argument is the event the keyboard answers with; CAssembleUI listens for it and passes the
// number to OnConfirmNumericInput.
void CAssemblePrefab::OpenKeyboard() {
  Raise(EVTID::NUMERIC_KEYBOARD_OPEN, engine::Args(EVTID::ASSEMBLE_CONFIRM_NUMERIC_INPUT));
}

void CAssemblePrefab::OnConfirmNumericInput(int64_t value) {
  // Taken as typed, a negative one too: the server judges it.
  value_power_limit = value;
  lb_power_limit->text = g_fnNumberToSeparatorString(value_power_limit);
}

void CAssemblePrefab::OnConfirm() {
  CAllianceWarMgr* war = Find(&CGameClient::alliance_war_mgr);
  if (!war) return;
  CRallySponsor& sponsor = *war->rally_sponsor;
  // Hostility stays 1 for every target but a territory. A territory gets 1 only when it is present
  // and has some relation to the player, else 0.
  int32_t hostility = 1;
  if (sponsor.type == ERallyTargetType::Territory)
    hostility = sponsor.target_territory && sponsor.target_territory->VirtualGetRelation() != ERoleRelation::None ? 1 : 0;
  // The values are handed over before the close event, since hiding the dialog resets them.
  sponsor.ConfirmOperation(value_time_limit, value_power_limit, hostility);
  Raise(EVTID::ASSEMBLE_CLOSE);
  Raise(EVTID::ASSEMBLE_SELECT_TROOP_OPEN, 0);
}

CAssembleUI::CAssembleUI(std::string name) : CFramedScreen(std::move(name)) {
  // Closing by the frame also cancels the sponsor's operation. OnConfirm raises ASSEMBLE_CLOSE on
  // its own, so going on to the troop selection cancels nothing.
  MakeFrame({.kind = EBgPrefabType::None,
             .close = [] {
               Raise(EVTID::ASSEMBLE_CLOSE);
               if (CAllianceWarMgr* war = Find(&CGameClient::alliance_war_mgr))
                 war->rally_sponsor->VirtualCancelOperation();
             },
             .hidden = true});
  ui_main = CreateFramed<CAssemblePrefab>(gui_scene);
  SetEventCallback(EVTID::ASSEMBLE_OPEN, [this](const engine::EventArgs&) { Init(); });
  SetEventCallback(EVTID::ASSEMBLE_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
  SetEventCallback(EVTID::ASSEMBLE_CONFIRM_NUMERIC_INPUT,
                   [this](const engine::EventArgs& a) { ui_main->OnConfirmNumericInput(a.i); }, false);
}

// ---- The troop selection ----

CSelectTroopPrefab::CSelectTroopPrefab(engine::Scene* scene) : CSandtableArmyPrefab(kTypeName, scene) {
  SetButton(btn_march, [this](const engine::ControlInput&) { OnConfirm(); }, EBtnSoundType::Normal);
}

// Forgets the army picked in an earlier opening, so OnConfirm asks for a new pick, then draws the
// target of the current role and the army list.
void CSelectTroopPrefab::VirtualShowed() {
  army_info.reset();
  btn_march->text = g_fnStringFormat("assemble_confirm_sponsor");
  lb_des_title->text = g_fnStringFormat("assemble_target_name_title");
  if (CRallyMember* role = war_member_type) {
    const auto name = role->VirtualGetTargetName();
    const auto grid = role->VirtualGetTargetGridPosition();
    if (name && grid) {
      lb_des_name->text = *name;
      lb_des_pos->text = "(X: " + std::to_string(grid->first) + "  Y: " + std::to_string(grid->second) + ")";
    }
  }
  UpdateLeft();
}

// Fills the figures for the picked army; an id of 0 means none is picked, and then the group
// skills and the load count as 0. The rows shown depend on which role is at work, found by
// comparing pointers with the war manager's.
void CSelectTroopPrefab::VirtualUpdateRight(int64_t army_id) {
  CRallyMember* role = war_member_type;
  if (!role) return;
  namespace P_ = ZPlayerProperties;
  const CAllianceWarMgr* war = Find(&CGameClient::alliance_war_mgr);
  const bool supporter = war && role == war->rally_support.get();
  const bool sponsor = war && role == war->rally_sponsor.get();
  AddRight(g_fnStringFormat("jun_dui_gui_mo"),
           std::to_string(role->troop_count.value_or(0)) + g_fnStringFormat("lang_common_slash") +
               std::to_string(role->troop_limit.value_or(0)),
           std::string("/image/gui_2/gcz_icon_2.png"));
  if (!supporter)
    AddRight(g_fnStringFormat("jijie_sponsor_power_limit"), g_fnConvertUnitByDigit(role->power_limit.value_or(0), 10),
             std::string("/image/gui_2/wanjiaxinxi_icon_5.png"));
  const CPlayerAttribute& player = game_client::Player();
  const auto P = [&](int id) -> engine::Int128 { return player.GetPropertiesValById(id); };
  // A group skill in thousandths, rounded to a whole number. A missing or non-finite table value
  // counts as 0, as rounding it would give no meaningful number.
  const auto S = [&](int id) -> engine::Int128 {
    const auto it = table_group_buff.find(id);
    return army_id != 0 && it != table_group_buff.end() && std::isfinite(it->second) ? std::llround(it->second) : 0;
  };
  const engine::Int128 group = sponsor ? P(P_::speed_buff_group) : 0;
  if (role->type == ERallyTargetType::Player) {
    // With 20 percent and a skill of 50, carry is 120 * 1050 = 126000: a weight of 5000 loads
    // 6300, and the label shows 126 - 100 = 26%. The wide type keeps the product with the weight
    // from overflowing.
    const engine::Int128 carry = (100 + P(P_::capacity_loot)) * (1000 + S(P_::capacity_loot));  // x 100000
    const int64_t load = FloorDiv(static_cast<engine::Int128>(army_id != 0 ? army_weight : 0) * carry, 100000);
    AddRight(g_fnStringFormat("army_weight", std::to_string(CeilDiv(carry, 1000) - 100) + "%"),
             g_fnConvertUnitByDigit(load, 10), g_fnGetSandtableIcon(static_cast<int>(ESandtableIcon::Weight)));
  }
  // The shown percentage multiplies all three bonuses: 10 percent, a skill of 50 and a group bonus
  // of 20 give 110 * 1050 * 120 = 13860000, rounded up to 139, so 39%.
  const engine::Int128 speed = (100 + P(P_::march_speed_buff)) * (1000 + S(P_::march_speed_buff)) * (100 + group);
  // Only the skill and the group bonus shorten the time here: 600 with a skill of 50 and a group
  // bonus of 20 becomes 60000000 / 126000, rounded up to 477.
  const int64_t time = CeilDiv(static_cast<engine::Int128>(role->VirtualGetMarchTime()) * 100000,
                               (1000 + S(P_::march_speed_buff)) * (100 + group));
  AddRight(g_fnStringFormat("march_buff", std::to_string(CeilDiv(speed, 100000) - 100) + "%"),
           g_convert_time_to_str(static_cast<double>(time)), g_fnGetSandtableIcon(static_cast<int>(ESandtableIcon::Move)));
}

// Refuses a missing pick, an army without soldiers and, for a responder, an army below the power
// limit; an army exactly at the limit passes. A sponsor may have to answer the shield dialog
// first, the other roles commit at once.
void CSelectTroopPrefab::OnConfirm() {
  CRallyMember* role = war_member_type;
  if (!army_info || !role) return Tip(g_fnStringFormat("select_army"));
  const int64_t id = army_info->army_id;
  if (game_client::Armies().CheckSoldierIsEmpty(id)) return Tip(g_fnStringFormat("empty_army"));
  CAllianceWarMgr* war = Find(&CGameClient::alliance_war_mgr);
  if (!war) return;
  // Captures the role and army id by value, because the dialog may run this after OnConfirm has
  // returned.
  const auto commit = [role, id] {
    role->VirtualTroopSelected(id);
    CUIManage::Singleton().CloseStack();
  };
  if (role == war->rally_responder.get() && role->power_limit.value_or(0) > army_info->battle_point)
    return Tip(g_fnStringFormat("EAssembleErr.LimitPowerErr"));
  if (role != war->rally_sponsor.get()) return commit();
  if (role->type == ERallyTargetType::Player) return g_fnSheildDialog(commit);
  const CGameStateMain* main = g_fnGetMainState();
  // The map object is held weakly: if it is gone, the relation counts as None and the target is
  // treated as not hostile.
  const auto selected = main ? main->selected_hexa_object.lock() : nullptr;
  const ERoleRelation relation = selected ? selected->VirtualGetRelation() : ERoleRelation::None;
  if (relation == ERoleRelation::None || relation == ERoleRelation::Self || relation == ERoleRelation::SameAlliance) {
    // The sponsor was told the target is hostile but the relation now says otherwise, so the flag
    // is lowered and the dialog is asked in its other form. With the flag already down there is
    // nothing to ask.
    if (role->hostility.value_or(0) != 1) return commit();
    role->hostility = 0;
    return g_fnSheildDialog(commit, true);
  }
  role->hostility = 1;
  g_fnSheildDialog(commit);
}

CAssembleSelectTroopUI::CAssembleSelectTroopUI(std::string name) : CFramedScreen(std::move(name)) {
  MakeFrame({.kind = EBgPrefabType::Big_NoTab,
             .close = [] {
               Raise(EVTID::ASSEMBLE_SELECT_TROOP_CLOSE);
               if (war_member_type) war_member_type->VirtualCancelOperation();
             },
             .hidden = true});
  ui_main = CreateFramed<CSelectTroopPrefab>(gui_scene);
  SetEventCallback(EVTID::ASSEMBLE_SELECT_TROOP_OPEN, [this](const engine::EventArgs& a) {
    CAllianceWarMgr* war = Find(&CGameClient::alliance_war_mgr);
    // Cleared first, so a number other than 0, 1 or 2, or a missing war manager, leaves no role
    // and the page can confirm nothing.
    war_member_type = nullptr;
    if (war && a.i == 0) war_member_type = war->rally_sponsor.get();
    if (war && a.i == 1) war_member_type = war->rally_responder.get();
    if (war && a.i == 2) war_member_type = war->rally_support.get();
    // Comes after the role is chosen, because showing the page reads it at once.
    Init();
    ui_bg->SetTitle(g_fnStringFormat("assemble_choose_your_troop"));
  });
  SetEventCallback(EVTID::ASSEMBLE_SELECT_TROOP_CLOSE, [this](const engine::EventArgs&) {
    war_member_type = nullptr;
    Close();
  }, false);
  SetEventCallback(EVTID::SANDTABLE_ARMY_SELECT_CHANGE, [this](const engine::EventArgs& a) { RefreshRight(a.i); }, false);
  // The armies may have changed in these building screens, so the list on the left is drawn again.
  for (int refresh : {EVTID::BUILDING_ARMY_CLOSE, EVTID::BUILDING_ARMY_MANAGE_CLOSE, EVTID::BUILDING_ARMY_UPDATE})
    SetEventCallback(refresh, [this](const engine::EventArgs&) { RefreshLeft(); }, false);
}

namespace ui_assemble {
void Init() {
  war_member_type = nullptr;
  g_fnCheckCallUI<CAssembleUI>();
  g_fnCheckCallUI<CAssembleSelectTroopUI>();
}
}  // namespace ui_assemble

}  // namespace game
