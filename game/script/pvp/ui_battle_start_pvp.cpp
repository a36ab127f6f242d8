/*
 * Shows a running PvP replay: a panel and a troop list for up to two sides, the exit button and a
 * countdown. BATTLE_START stores the roles and the duration and then opens the screen, whose
 * VirtualShow fills the pieces from them; BATTLE_END closes it. While it is open, role and
 * alliance events refill the panels, actor births and deaths refresh the troop counts, and Frame
 * drives the exit button and the clock. The pieces hold role and unit ids and look the battle data
 * up again at each refresh.
 */
#include "game/script/pvp/ui_battle_start_pvp.h"

#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/other_alliance_info.h"
#include "game/script/other_role_info.h"
#include "game/script/player/player_attribute.h"
#include "game/script/pvp/pvp_mgr.h"
#include "game/script/alliance/alliance_flag_mgr.h"

namespace game {

namespace {

CHeroInfo* HeroOf(int64_t hero_id) {
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  return heroes ? heroes->GetHeroMaxInfoById(hero_id) : nullptr;
}

}  // namespace

// --- a side's panel ---

CBattlePvpRolePrefab::CBattlePvpRolePrefab(engine::Scene* scene, const char* name, const char* layout)
    : CPrefabGui(kTypeName) {
  Load(scene, layout, name);
  Visible(false);
}

void CBattlePvpRolePrefab::Init(const std::string& role) {
  role_id = role;
  RefreshInfo();
}

void CBattlePvpRolePrefab::Refresh() {
  // RefreshInfo makes the panel visible, so without this test an update event would bring up the
  // panel of a side the battle lacks, or one hidden for role "0".
  if (GetVisible()) RefreshInfo();
}

void CBattlePvpRolePrefab::SetPower() {
  const CPvpMgr* pvp = game_client::Find(&CGameClient::mgr_pvp);
  lb_power->text = g_fnConvertUnitByDigit(pvp ? pvp->GetRolePower(role_id) : int64_t{0}, 10);
}

void CBattlePvpRolePrefab::RefreshInfo() {
  Visible(true, true);
  SetPower();
  const CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  const auto units = field ? field->GetUnitDataArray(role_id) : std::vector<CBattleUnitData*>{};
  // The panel names the hero of the role's first unit; a role without units, or a hero that is not
  // found, leaves the name empty.
  const CHeroInfo* hero = units.empty() ? nullptr : HeroOf(units.front()->GetHeroId());
  lb_hero_name->text = hero ? hero->GetName() : "";
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  const CPvpMgr* pvp = game_client::Find(&CGameClient::mgr_pvp);
  // The sources are tried in a fixed order: the report's own entry, then role "0", which hides the
  // panel, then the player, then the other roles. An entry from the report therefore wins even for
  // the player's own role, and can also show a role "0".
  if (const CVideoBattlePlayerInfo* info = pvp ? pvp->GetCurBattleVideoPlayerInfo(role_id) : nullptr) {
    lb_name->text = info->name;
    lb_level->text = info->level;
    UpdateFlag(info->alliance_id);
  } else if (role_id == "0") {
    Visible(false);
  } else if (player && player->GetRoleIdString() == role_id) {
    lb_name->text = player->GetRoleName();
    lb_level->text = std::to_string(const_cast<CPlayerAttribute*>(player)->GetLevel());
    SetPower();
    UpdateFlag(player->GetAllianceUid().value_or("0"));
  } else {
    COtherPlayerRoleInfoMgr* roles = game_client::Find(&CGameClient::mgr_other_role_info);
    // Until the role's info is there the panel shows an empty name and level 0; ROLE_INFO_UPDATE
    // runs this again through Refresh and fills them in.
    const auto info = roles ? roles->GetInfo(role_id) : nullptr;
    lb_name->text = info ? info->GetRoleName() : "";
    lb_level->text = info && info->base_level ? std::to_string(*info->base_level) : "0";
    UpdateFlag(info ? info->GetAllianceUid() : "0");
  }
}

void CBattlePvpRolePrefab::UpdateFlag(const std::string& alliance_id) {
  const bool has = g_fnIsU64Id(alliance_id);
  // Set both ways, since the same panel serves one battle after another and a flag from the last
  // role must not stay on a role without an alliance.
  for (engine::Control* image : img_flag) image->visible = has;
  if (!has) return;
  COtherAllianceBaseMgr* alliances = game_client::Find(&CGameClient::mgr_other_alliance_info);
  // An alliance whose info is not there yet gets flag id 0 for now; ALLIANCE_BASE_INFO_UPDATE
  // leads back here through Refresh.
  const auto base = alliances ? alliances->GetInfo(alliance_id) : nullptr;
  if (CAllianceFlagMgr* flags = game_client::Find(&CGameClient::mgr_alliance_flag))
    flags->SetFlagImgByFlagId(img_flag[0], img_flag[1], img_flag[2], base ? base->GetAllianceFlagId() : 0);
}

// --- a side's troops ---

CBattlePvpArmyPrefab::CBattlePvpArmyPrefab(engine::Scene* scene, const char* name, const char* layout)
    : CPrefabGui(kTypeName) {
  Load(scene, layout, name);
  // Both row templates are registered on both lists, because Init picks one by whose troops the
  // list holds and not by whether it stands left or right.
  scl_army->list()->SetTemplate(kRed, kRedLayout);
  scl_army->list()->SetTemplate(kBlue, kBlueLayout);
  // Touches that hit no control reach the battle field.
  scl_army->touch_through = true;
  gui->SetTouchThrough(true);
  Visible(false);
}

void CBattlePvpArmyPrefab::Init(const std::string& role) {
  // Cleared before the field is looked up, so rows of the previous battle go even when there is no
  // field to fill the list from.
  ClearScrollList(scl_army);
  role_id = role;
  const CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  // Blue marks the role whose id the field gives as its player; any other role, or a missing
  // field, gets red.
  template_index = field && field->GetPlayerId() == role_id ? kBlue : kRed;
  if (!field) return;
  for (const CBattleUnitData* unit : field->GetUnitDataArray(role_id))
    AddScrollListNode<CBattlePvpArmyItemPrefab>(scl_army, template_index, role_id, unit->GetUnitId());
}

// Rewrites only the counts and keeps the rows, as the events that lead here, a birth or a death,
// leave the portraits unchanged. A list without rows is left alone.
void CBattlePvpArmyPrefab::Refresh() {
  const auto* rows = Rows(scl_army->id);
  if (!rows) return;
  for (const auto& row : *rows)
    if (auto* item = dynamic_cast<CBattlePvpArmyItemPrefab*>(row.get())) item->ShowCount();
}

CBattlePvpArmyItemPrefab::CBattlePvpArmyItemPrefab(std::string role, int64_t unit)
    : CPrefabGui(kTypeName), role_id(std::move(role)), unit_id(unit) {}

void CBattlePvpArmyItemPrefab::VirtualScrollListInitFinish() {
  const CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  const CBattleUnitData* unit = field ? field->GetUnitDataByUnitId(role_id, unit_id) : nullptr;
  const CHeroInfo* hero = unit ? HeroOf(unit->GetHeroId()) : nullptr;
  // Set once when the row is ready; a missing unit or hero gives empty images, and later refreshes
  // touch only the count.
  img_head->image = hero ? hero->GetHeadImg() : "";
  img_soldier->image = hero ? hero->GetActorImg() : "";
  // The own side's row shares the formation editor's layout; its select area picks nothing here.
  if (btn_select) btn_select->visible = false;
  ShowCount();
}

void CBattlePvpArmyItemPrefab::ShowCount() {
  const CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  const CBattleUnitData* unit = field ? field->GetUnitDataByUnitId(role_id, unit_id) : nullptr;
  // A unit that is no longer found counts 0 survivors.
  lb_count->text = std::to_string(unit ? unit->GetSurvivingCount() : 0);
}

// --- exit and countdown ---

CBattleStartPvpExitPrefab::CBattleStartPvpExitPrefab(engine::Scene* scene)
    : CBattleExitPrefab(kTypeName, scene, kLayout, {"exit", "exit_confirming", "exit"},
                        [] { game_client::Client().ReturnLastGameState(); }) {}

CBattlePvpTimePrefab::CBattlePvpTimePrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  Visible(false);
}

void CBattlePvpTimePrefab::Update(double seconds) {
  // Rounds up, so 74.8 seconds left reads as 75 and 0 appears only when the time is over. The
  // small subtraction keeps a rounding error from adding a second: 60.0000000001 stays 60 and does
  // not become 61. Time past the end is held at 0.
  lb_time->text = g_convert_time_to_str(std::max(0.0, std::ceil(seconds - 1e-9)));
}

// --- the screen ---

CBattleStartPvpUI::CBattleStartPvpUI(std::string name) : CBattleOverlayUI(std::move(name)) {
  // The two sides share their classes and differ only in the name and layout passed here.
  left_role_prefab = CreatePrefab<CBattlePvpRolePrefab>(gui_scene, "CBattlePvpRolePrefabLeft", "/gui/pvp_role_info_left.gui");
  right_role_prefab =
      CreatePrefab<CBattlePvpRolePrefab>(gui_scene, "CBattlePvpRolePrefabRight", "/gui/pvp_role_info_right.gui");
  left_army_prefab = CreatePrefab<CBattlePvpArmyPrefab>(gui_scene, "CBattlePvpArmyPrefabLeft", "/gui/pvp_troops_left.gui");
  right_army_prefab =
      CreatePrefab<CBattlePvpArmyPrefab>(gui_scene, "CBattlePvpArmyPrefabRight", "/gui/pvp_troops_right.gui");
  exit_prefab = CreatePrefab<CBattleStartPvpExitPrefab>(gui_scene);
  time_prefab = CreatePrefab<CBattlePvpTimePrefab>(gui_scene);
  SetEventCallback(EVTID::BATTLE_START, [this](const engine::EventArgs& args) {
    if (args.i != static_cast<int>(EBattleType::Pvp)) return;
    const CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
    // Stored before Init because VirtualShow reads roles_ and duration_; the first role goes to
    // the left side and the second to the right.
    roles_ = field ? field->GetRoles() : std::vector<std::string>{};
    const CPvpMgr* pvp = game_client::Find(&CGameClient::mgr_pvp);
    const std::optional<int64_t> duration = pvp ? pvp->GetDuration() : std::nullopt;
    // A duration of 0 is turned into none, so VirtualShow and Frame need only one test to leave
    // the countdown out.
    duration_ = duration && *duration != 0 ? duration : std::nullopt;
    Init();
  });
  // Closes on the end of any battle type, unlike the start, which is filtered.
  SetEventCallback(EVTID::BATTLE_END, [this](const engine::EventArgs&) { Close(); }, false);
  const auto refresh_roles = [this](const engine::EventArgs&) {
    left_role_prefab->Refresh();
    right_role_prefab->Refresh();
  };
  SetEventCallback(EVTID::ROLE_INFO_UPDATE, refresh_roles, false);
  SetEventCallback(EVTID::ALLIANCE_BASE_INFO_UPDATE, refresh_roles, false);
  const auto refresh_troops = [this](const engine::EventArgs&) {
    left_army_prefab->Refresh();
    right_army_prefab->Refresh();
  };
  SetEventCallback(EVTID::BATTLE_ACTOR_BORN, refresh_troops, false);
  SetEventCallback(EVTID::BATTLE_ACTOR_DEAD, refresh_troops, false);
}

void CBattleStartPvpUI::VirtualShow() {
  // A side the battle lacks (a battle of one role) shows neither panel nor list.
  const auto side = [this](std::size_t i, CBattlePvpRolePrefab* role, CBattlePvpArmyPrefab* army) {
    // With one role in the battle, index 0 passes and index 1 hides the right side; a third role
    // would have no place on the screen.
    if (i >= roles_.size()) {
      role->Visible(false);
      army->Visible(false);
      return;
    }
    role->Init(roles_[i]);
    army->Init(roles_[i]);
    // The list has to be shown here, whereas the role panel decides its own visibility inside Init
    // and may have hidden itself.
    army->Visible(true, true);
  };
  side(0, left_role_prefab, left_army_prefab);
  side(1, right_role_prefab, right_army_prefab);
  exit_prefab->Visible(true, true);
  exit_prefab->Reset();
  if (duration_) {
    time_prefab->Visible(true, true);
    // Writes the full duration at once, so the clock does not show the last battle's time until
    // the first frame.
    time_prefab->Update(static_cast<double>(*duration_));
  }
  StartFrames(0.03, false);
}

void CBattleStartPvpUI::VirtualHide() {
  // The time piece is hidden even if this battle had no countdown, which is why VirtualShow has no
  // need to hide it.
  for (CPrefabGui* piece : std::initializer_list<CPrefabGui*>{left_role_prefab, right_role_prefab, left_army_prefab,
                                                               right_army_prefab, exit_prefab, time_prefab})
    piece->Visible(false);
  StopFrames();
}

void CBattleStartPvpUI::Frame() {
  exit_prefab->Update();
  // The time left is worked out anew from the battle's running time and not counted down step by
  // step, so late or skipped frames add no drift: 120 seconds at a running time of 45.2 leaves
  // 74.8.
  if (duration_) time_prefab->Update(static_cast<double>(*duration_) - g_fnGetLogicRunningTime());
}

SCREEN_MODULE_SETUP(ui_battle_start_pvp, CBattleStartPvpUI)

}  // namespace game
