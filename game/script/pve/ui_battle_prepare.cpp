/*
 * Builds and runs the screen before a campaign battle, where the player fills army and skill
 * slots, sees rewards and objectives, and starts or leaves. PVE_MISSION_START carries the mission
 * id, and its handler fills the pieces before Init opens the screen. Choices are not kept here: a
 * click on an army slot raises an event with the current hero, and BATTLE_PREPARE_SELECT_REFRESH
 * makes the slots refresh. The start button sends its request through the battle state, and
 * BATTLE_MAIN_CLOSE or BATTLE_START closes the screen. Managers, battle state and mission are
 * looked up when needed and may be null.
 */
#include "game/script/pve/ui_battle_prepare.h"

#include <fmt/format.h>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/bonus/bonus_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_state_battle.h"
#include "game/script/hero/hero_info.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/pve/pve_battle_mgr.h"
#include "game/script/pve/pve_mgr.h"
#include "game/script/pve/ui_battle_mission.h"
#include "game/login_res/common/guide_function.h"

namespace game {

namespace {

// Gives null both when the campaign manager is absent and when it knows no such mission, so
// callers test once.
const CPveMission* Mission(int id) {
  const CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve);
  return pve ? pve->GetMission(id) : nullptr;
}

}  // namespace

CBattlePrepareFirePrefab::CBattlePrepareFirePrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_start, [](const engine::ControlInput&) {
    const CPveBattleMgr* battles = game_client::Find(&CGameClient::pve_battle_mgr);
    // Only slot 1, the main army, is required; a battle may start with slot 2 or the skill slots
    // empty.
    if (!battles || !battles->GetSelectedHeroId(1)) {
      Tip(g_fnStringFormat("need_to_select_main_army"));
      return;
    }
    // A start not sent (the last one's answer is still owed) leaves the screen for another try.
    if (CGameStateBattle* state = g_fnGetBattleState(); state && !state->ManualStartBattleRequest()) return;
    // This event closes the whole screen through the handler in CBattlePrepareUI, so it must
    // follow the request: raised earlier, it would take the button away even when the request was
    // not sent.
    Raise(EVTID::BATTLE_MAIN_CLOSE);
    Raise(EVTID::GUIDE_INDICATOR_CLOSE);
  }, EBtnSoundType::Normal);
  Visible(false);
}

// ---- the slots

CBattlePrepareHeroItemPrefab::CBattlePrepareHeroItemPrefab(CGameRadioBoxManager* group, int slot)
    : CBattleHeroItemPrefab(kTypeName, group, slot) {
  // The slot number keeps the names of items of the same type apart, so the second one ends in
  // "_2".
  SetName(std::string(kTypeName) + "_" + std::to_string(slot));
}

void CBattlePrepareHeroItemPrefab::Refresh() {
  // The base goes first, or anything it shows during its refresh would undo the hiding below.
  CBattleHeroItemPrefab::Refresh();
  // The in-battle soldier count has no meaning before the start.
  lb_count->visible = pb_count->visible = img_count_bg->visible = false;
}

// Opens the hero choice for this slot, but only if the player owns a hero at all; otherwise a tip
// explains why nothing opens.
void CBattlePrepareHeroItemPrefab::VirtualOnClick() {
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  if (!heroes || heroes->GetMyAllHeroHaveGot().empty()) {
    Tip(g_fnStringFormat("no_hero_to_battle_in_pve"));
    return;
  }
  const CPveBattleMgr* battles = game_client::Find(&CGameClient::pve_battle_mgr);
  const std::optional<int64_t> id = battles ? battles->GetSelectedHeroId(index) : std::nullopt;
  // The event carries the slot number and, as text, the hero now in the slot. An empty slot sends
  // "-1", so the receiver can tell it from a real id.
  Raise(EVTID::BATTLE_PREPARE_SELECT_OPEN, engine::EventArgs{index, 0, {std::to_string(id.value_or(-1))}});
}

CBattlePrepareSkillItemPrefab::CBattlePrepareSkillItemPrefab(CGameRadioBoxManager* group, int slot)
    : CBattleSkillItemPrefab(kTypeName, group, slot) {
  SetName(std::string(kTypeName) + "_" + std::to_string(slot));
}

void CBattlePrepareSkillItemPrefab::VirtualScrollListInitFinish() {
  // The mask is hidden after the base has set the item up, since energy does not limit a choice
  // made before the battle.
  CBattleSkillItemPrefab::VirtualScrollListInitFinish();
  img_energy_mask->visible = false;
}

CBattlePrepareHeroPrefab::CBattlePrepareHeroPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // Template 0 is used for the army slots and template 1 for the skill slots; Build passes the
  // matching number with each item type.
  scl_items->list()->SetTemplate(0, "/gui/pve_guanqia_item_2.gui");
  scl_items->list()->SetTemplate(1, "/gui/pve_guanqia_item_3.gui");
  Visible(false);
}

// Rebuilds the list from nothing, so repeated mission starts do not pile up items. The order is
// fixed: armies at positions 0 and 1, skills at 2 and 3. RevealSubArmy looks up positions 1 and 3,
// so a change here must be made there too. All four share one radio group.
void CBattlePrepareHeroPrefab::Build() {
  ClearScrollList(scl_items);
  AddScrollListNode<CBattlePrepareHeroItemPrefab>(scl_items, 0, &radio, 1);
  AddScrollListNode<CBattlePrepareHeroItemPrefab>(scl_items, 0, &radio, 2);
  AddScrollListNode<CBattlePrepareSkillItemPrefab>(scl_items, 1, &radio, 1);
  AddScrollListNode<CBattlePrepareSkillItemPrefab>(scl_items, 1, &radio, 2);
  const CGameStateBattle* state = g_fnGetBattleState();
  const auto& data = state ? state->battle_data() : nullptr;
  // Shows the energy the battle begins with, or 0 when there is no battle data or it names no
  // starting energy.
  lb_energy->text = std::to_string(data ? data->energy_init.value_or(0) : 0);
}

void CBattlePrepareHeroPrefab::Refresh() { RefreshScrollList(scl_items); }

// Plays the unlocking of the second army and second skill: both items grow to their initial size
// while the list is updated, then control 111 of each is shown and fired. Nothing plays unless
// both positions hold the expected item types.
void CBattlePrepareHeroPrefab::RevealSubArmy() {
  const auto* hero = dynamic_cast<CBattleHeroItemPrefab*>(GetScrollListItem(scl_items, 1));
  const auto* skill = dynamic_cast<CBattleSkillItemPrefab*>(GetScrollListItem(scl_items, 3));
  if (!hero || !skill) return;
  const auto grow = [](const CPrefabGui& item, std::pair<double, double> size) {
    return engine::DramaNode{item.GetHandle(), -1, 0, "resize_to",
                             fmt::format("{};{};1.0", size.first, size.second)};
  };
  PlayUIDrama({grow(*hero, hero->GetInitSize()),
               grow(*skill, skill->GetInitSize()),
               {GetHandle(), scl_items->id, 0, "scrolllist_update", "1.0"},
               {GetHandle(), -1, 1.0, "empty", ""},
               {hero->GetHandle(), 111, 0, "visible", "1"},
               {hero->GetHandle(), 111, 0, "par_fire", ""},
               {skill->GetHandle(), 111, 0, "visible", "1"},
               {skill->GetHandle(), 111, 0, "par_fire", ""}},
              [] {
                // Both events are raised from the callback given to PlayUIDrama rather than here.
                // The refresh event comes back to this screen and makes the slots draw themselves
                // with the ability now announced.
                Raise(EVTID::GUIDE_ABILITY_ENABLED, static_cast<int>(EAbility::SubArmy));
                Raise(EVTID::BATTLE_PREPARE_SELECT_REFRESH);
              });
}

// ---- the reconnaissance objectives

CBattlePrepareTargetItemPrefab::CBattlePrepareTargetItemPrefab(const CBattleMissionStep* mission_step)
    : CPrefabGui(kTypeName), step(mission_step) {}

// Before the battle an objective has no result or progress, so those controls are hidden and only
// the text is fitted. The returned measurements are ignored because there is no visible mark to
// move to the end of the text.
void CBattlePrepareTargetItemPrefab::VirtualScrollListInitFinish() {
  img_state->visible = par_completed->visible = par_failed->visible = lb_progress->visible = false;
  ui_battle_mission::FitDescription(*this, *rlb_desc, step->GetDesc());
}

// Lists the steps the mission names for the preparation phase and shows the panel itself. Without
// a mission it returns before touching anything, so a panel that was hidden stays hidden.
void CBattlePrepareTargetPrefab::Build() {
  const CGameStateBattle* state = g_fnGetBattleState();
  const CBattleMission* mission = state ? state->GetBattleMission() : nullptr;
  if (!mission) return;
  ClearScrollList(scl);
  // An index that leads to no step is skipped rather than given an empty row.
  for (int64_t index : mission->GetPrepareStepIndexArray())
    if (const CBattleMissionStep* step = mission->GetStep(index))
      AddScrollListNode<CBattlePrepareTargetItemPrefab>(scl, 0, step);
  // Must follow the loop, because the panel's height is the sum of the rows just added.
  FitToRows();
  Visible(true, true);
  lb_title->text = g_fnStringFormat("battle_mission_title");
}

CBattlePrepareExitPrefab::CBattlePrepareExitPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  btn_exit->text = g_fnStringFormat("exit");
  SetButton(btn_exit, [](const engine::ControlInput&) { game_client::Client().ReturnLastGameState(); },
            EBtnSoundType::Normal);
  Visible(false);
}

void CBattlePrepareBonusItemPrefab::VirtualScrollListInitFinish() { img_icon->image = bonus->GetItemImage(n); }

CBattlePrepareBonusPrefab::CBattlePrepareBonusPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_bonus->list()->SetTemplate(0, "/gui/pve_guanqia_jiangli_item.gui");
  Visible(false);
}

void CBattlePrepareBonusPrefab::Init(int mission_id) {
  // Cleared before the mission is looked up, so a mission without a bonus shows an empty list and
  // not the rewards of the one before.
  ClearScrollList(scl_bonus);
  lb_title->text = g_fnStringFormat("pve_bonus");
  const CPveMission* mission = Mission(mission_id);
  CBonus* bonus = mission ? mission->GetBonus() : nullptr;
  const int count = bonus ? bonus->GetCount() : 0;
  // Rewards are numbered from 1: a count of 3 adds items for 1, 2 and 3, and a count of 0 adds
  // none.
  for (int n = 1; n <= count; ++n) AddScrollListNode<CBattlePrepareBonusItemPrefab>(scl_bonus, 0, bonus, n);
}

CBattlePrepareInfoPrefab::CBattlePrepareInfoPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  Visible(false);
}

// A missing mission writes empty texts and an empty icon, which removes what an earlier mission
// left behind.
void CBattlePrepareInfoPrefab::Init(int mission_id) {
  const CPveMission* mission = Mission(mission_id);
  lb_name->text = mission ? mission->GetName() : std::string();
  lb_number->text = mission ? mission->GetTitle() : std::string();
  img_icon->image = mission ? mission->GetIcon() : std::string();
}

CBattlePrepareUI::CBattlePrepareUI(std::string name) : CBattleOverlayUI(std::move(name)) {
  ui_main = CreatePrefab<CBattlePrepareFirePrefab>(gui_scene);
  ui_hero = CreatePrefab<CBattlePrepareHeroPrefab>(gui_scene);
  ui_exit = CreatePrefab<CBattlePrepareExitPrefab>(gui_scene);
  ui_bonus = CreatePrefab<CBattlePrepareBonusPrefab>(gui_scene);
  ui_info = CreatePrefab<CBattlePrepareInfoPrefab>(gui_scene);
  ui_target = CreatePrefab<CBattlePrepareTargetPrefab>(gui_scene);
  // The pieces are filled before Init, so the screen does not open with the previous mission's
  // contents. The objectives are not built here but in VirtualShow.
  SetEventCallback(EVTID::PVE_MISSION_START, [this](const engine::EventArgs& args) {
    ui_main->btn_start->text = g_fnStringFormat("pve_battle_start");
    ui_hero->Build();
    ui_bonus->Init(args.i);
    ui_info->Init(args.i);
    Init();
  });
  // One handler serves two events, so the screen closes both after the player's own start request
  // and when the battle begins by another way.
  const auto close = [this](const engine::EventArgs&) { Close(); };
  SetEventCallback(EVTID::BATTLE_MAIN_CLOSE, close, false);
  SetEventCallback(EVTID::BATTLE_START, close, false);
  // A changed selection affects only the slots, so they are refreshed in place and the rewards and
  // mission details are left alone.
  SetEventCallback(EVTID::BATTLE_PREPARE_SELECT_REFRESH, [this](const engine::EventArgs&) {
    ui_main->btn_start->text = g_fnStringFormat("pve_battle_start");
    ui_hero->Refresh();
  }, false);
  // The objectives may arrive after the screen is already open; this builds them then, replacing
  // any rows that VirtualShow added.
  SetEventCallback(EVTID::BATTLE_MISSION_NEW, [this](const engine::EventArgs&) { ui_target->Build(); }, false);
  SetEventCallback(EVTID::PVE_ENABLE_SUB_ARMY, [this](const engine::EventArgs&) { ui_hero->RevealSubArmy(); }, false);
}

void CBattlePrepareUI::VirtualShow() {
  // The list type is spelled out because the pointers have different types, from which a braced
  // list cannot deduce a common one.
  for (CPrefabGui* piece : std::initializer_list<CPrefabGui*>{ui_main, ui_hero, ui_exit, ui_bonus, ui_info})
    piece->Visible(true, true);
  // The objectives panel is left out of the loop above because it must appear only if there is a
  // mission, which Build decides.
  ui_target->Build();
}

void CBattlePrepareUI::VirtualHide() {
  // Here ui_target is in the list, since hiding it is right whether or not Build ever showed it.
  for (CPrefabGui* piece : std::initializer_list<CPrefabGui*>{ui_main, ui_hero, ui_exit, ui_bonus, ui_info, ui_target})
    piece->Visible(false);
}

SCREEN_MODULE_SETUP(ui_battle_prepare, CBattlePrepareUI)

}  // namespace game
