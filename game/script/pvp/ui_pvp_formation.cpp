/*
 * Shows the troops of the edited PvP formation as a radio list, next to a button that saves and
 * leaves. The screen opens itself when a battle of the formation type starts, and each showing
 * rebuilds the list from the army the formation manager holds. Selecting an item hands its hero id
 * to that manager as the focused team; deselecting clears the focus. The manager is looked up at
 * each use, so without one the list stays empty and an exit press does nothing.
 */
#include "game/script/pvp/ui_pvp_formation.h"

#include "game/launch_res/string_format.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/army/army_info_mgr.h"
#include "game/script/battle/battle_enum.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/pvp/pvp_formation_mgr.h"

namespace game {

CPvpFormationArmyItemPrefab::CPvpFormationArmyItemPrefab(CGameRadioBoxManager* group, const CArmyHeroInfo& troop)
    : CGameRadioBox(kTypeName, group), hero_id(troop.GetHeroId()), soldier_num(troop.GetMaxSoldierNum()) {}

// The constructor only keeps the hero id and the maximum soldier count; the controls are filled
// here. A hero without a record leaves both pictures as the layout has them, while the count still
// shows.
void CPvpFormationArmyItemPrefab::VirtualScrollListInitFinish() {
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  if (const CHeroInfo* hero = heroes ? heroes->GetHeroMaxInfoById(hero_id) : nullptr) {
    img_head->image = hero->GetHeadImg();
    img_soldier->image = hero->GetActorImg();
  }
  lb_count->text = std::to_string(soldier_num);
  img_selected->visible = false;
  SetButton(btn_select, [this](const engine::ControlInput&) { ToggleSelected(); }, EBtnSoundType::Normal);
}

void CPvpFormationArmyItemPrefab::VirtualOnSelected() {
  img_selected->visible = true;
  if (CPvpFormationMgr* editor = game_client::Find(&CGameClient::pvp_formation_mgr)) editor->SetFocusTeam(hero_id);
}

void CPvpFormationArmyItemPrefab::VirtualOnUnSelected() {
  if (CPvpFormationMgr* editor = game_client::Find(&CGameClient::pvp_formation_mgr)) editor->SetFocusTeam(std::nullopt);
  img_selected->visible = false;
}

CPvpFormationArmyPrefab::CPvpFormationArmyPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_army->list()->SetTemplate(0, kItemLayout);
  // Touches that hit no control reach the battle field.
  scl_army->touch_through = true;
  gui->SetTouchThrough(true);
  Visible(false);
}

// Slots without a hero or without soldier info get no item, so the list can be shorter than the
// army's slots.
void CPvpFormationArmyPrefab::Init() {
  ClearScrollList(scl_army);
  const CPvpFormationMgr* editor = game_client::Find(&CGameClient::pvp_formation_mgr);
  if (const SAdjustArmy* army = editor ? editor->GetArmyInfo() : nullptr)
    for (const auto& [slot, troop] : army->army_hero)
      if (troop.HaveHero() && troop.GetSoldierInfo())
        AddScrollListNode<CPvpFormationArmyItemPrefab>(scl_army, 0, &radio_manager, troop);
  // Selecting comes last because it needs the items; the selected one then gives the manager its
  // first focused team.
  radio_manager.Select(1);
}

CPvpFormationExitPrafab::CPvpFormationExitPrafab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // Builds a press handler for either button. The flag is captured by value because the handler
  // outlives this constructor.
  const auto exit = [](bool save) {
    return [save](const engine::ControlInput&) {
      if (CPvpFormationMgr* editor = game_client::Find(&CGameClient::pvp_formation_mgr)) editor->Exit(save);
    };
  };
  SetButton(btn_save_exit, exit(true), EBtnSoundType::Normal);
  SetButton(btn_exit, exit(false), EBtnSoundType::Normal);
  // The player leaves only by saving.
  btn_exit->visible = false;
  Visible(false);
}

void CPvpFormationExitPrafab::SetLabels() {
  btn_save_exit->text = g_fnStringFormat("save_exit");
  btn_exit->text = g_fnStringFormat("exit");
}

CPvpFormationUI::CPvpFormationUI(std::string name) : CBattleOverlayUI(std::move(name)) {
  army_prefab = CreatePrefab<CPvpFormationArmyPrefab>(gui_scene);
  exit_prefab = CreatePrefab<CPvpFormationExitPrafab>(gui_scene);
  // Battles of other types raise the same event, so the type in the argument decides whether this
  // overlay opens.
  SetEventCallback(EVTID::BATTLE_START, [this](const engine::EventArgs& args) {
    if (args.i == static_cast<int>(EBattleType::PvpFormation)) Init();
  });
}

void CPvpFormationUI::VirtualShow() {
  army_prefab->Init();
  army_prefab->Visible(true, true);
  exit_prefab->SetLabels();
  exit_prefab->Visible(true, true);
}

void CPvpFormationUI::VirtualHide() {
  army_prefab->Visible(false);
  exit_prefab->Visible(false);
}

SCREEN_MODULE_SETUP(ui_pvp_formation, CPvpFormationUI)

}  // namespace game
