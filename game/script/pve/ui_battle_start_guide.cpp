/*
 * Runs the tutorial battle's bar with a single army item and its energy display hidden.
 * BATTLE_START with the Guide type opens the screen, which rebuilds the list and selects the item;
 * the selection puts the landing input callback of CBattleHeroMainItemPrefab in place. Battle
 * events refresh the bar, frames tick the item, and hiding removes the callback again.
 */
#include "game/script/pve/ui_battle_start_guide.h"

#include "game/login_res/common/uimanage.h"
#include "game/script/battle/battle_enum.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_skill_data.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/game_event.h"

namespace game {

CGuideHeroMainItemPrefab::CGuideHeroMainItemPrefab(CGameRadioBoxManager* group)
    : CBattleHeroMainItemPrefab(kTypeName, group) {}

void CGuideHeroMainItemPrefab::RefreshHero() {
  // The base comes first, since it may show energy controls again; hiding them before it could be
  // undone.
  CBattleHeroMainItemPrefab::RefreshHero();
  HideEnergyControl();
}

void CGuideHeroMainItemPrefab::HideEnergyControl() {
  // Ids that the layout lacks are skipped.
  for (int id : kEnergyControls)
    if (engine::Control* control = GetControl(id)) control->visible = false;
}

CBattleStartGuidePrefab::CBattleStartGuidePrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_hero->list()->SetTemplate(0, "/gui/pve_guanqia_item_2.gui");
  // Touches that hit no control reach the battle field; the panel itself takes none.
  scl_hero->touch_through = true;
  gui->SetTouchThrough(true);
  gui->SetInputHandling(false);
  for (int id : kEnergyControls)
    if (engine::Control* control = GetControl(id)) control->visible = false;
  Visible(false);
}

void CBattleStartGuidePrefab::Init() {
  ClearScrollList(scl_hero);
  // The list is cleared just before, so main_hero is replaced at once and does not keep pointing
  // at the old item.
  main_hero = AddScrollListNode<CGuideHeroMainItemPrefab>(scl_hero, 0, &radio_manager);
  Refresh();
  // Selecting comes last because the group has to contain the item; 1 is the first and only one.
  radio_manager.Select(1);
}

void CBattleStartGuidePrefab::Refresh() {
  const CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  // Shows 0 without a battle field or its skill manager.
  lb_energy->text = std::to_string(field && field->mgr_fieldskill ? field->mgr_fieldskill->GetTotalEnergy() : 0);
  RefreshScrollList(scl_hero);
}

void CBattleStartGuidePrefab::Tick() {
  // There is no item until the first Init.
  if (main_hero) main_hero->Tick();
}

CBattleStartGuideUI::CBattleStartGuideUI(std::string name) : CBattleOverlayUI(std::move(name)) {
  ui_main = CreatePrefab<CBattleStartGuidePrefab>(gui_scene);
  SetEventCallback(EVTID::BATTLE_START, [this](const engine::EventArgs& args) {
    // Other battle types start with the same event and are ignored.
    if (args.i == static_cast<int>(EBattleType::Guide)) Init();
  });
  const auto refresh = [this](const engine::EventArgs&) { ui_main->Refresh(); };
  SetEventCallback(EVTID::BATTLE_ENERGY_CHANGE, refresh, false);
  SetEventCallback(EVTID::BATTLE_ACTOR_BORN, refresh, false);
  SetEventCallback(EVTID::BATTLE_ACTOR_DEAD, refresh, false);
}

void CBattleStartGuideUI::VirtualShow() {
  ui_main->Visible(true, true);
  ui_main->Init();
  StartFrames(0.03, false);
}

void CBattleStartGuideUI::VirtualHide() {
  ui_main->Visible(false);
  StopFrames();
  // The callback captures the army item, so it must not stay in place once the screen is hidden.
  g_fnSetBattleStateInputScriptCallback(nullptr);
}

SCREEN_MODULE_SETUP(ui_battle_start_guide, CBattleStartGuideUI)

}  // namespace game
