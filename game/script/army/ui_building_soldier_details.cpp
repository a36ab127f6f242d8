/*
 * Lets the player pick a level for the soldiers in one army slot and writes the choice into the
 * edited army. Opening stores the army id and slot, showing fills the list from them, and choosing
 * a cell raises a change event that the screen routes to the panel's detail labels. The level
 * cells share one radio box manager, which is walked both to preselect the slot's present soldier
 * and to find the choice on confirm. The list must be filled before the texts are set, because the
 * fill is what finds the slot's soldier.
 */
#include "game/script/army/ui_building_soldier_details.h"

#include <map>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/army/army_ui_common.h"
#include "game/script/building/building_info.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"
#include "game/script/tech/tech_mgr.h"

namespace game {

using game_client::Armies;
using game_client::Player;
using army_ui::OwnedHero;

std::vector<int32_t> g_fnSoldierResearchTechs(int64_t soldier_kind) {
  // Built on the first call and kept for later ones. The keys are enum values widened to int64_t,
  // so a soldier's type_id can be looked up as it is.
  static const std::map<int64_t, std::vector<int32_t>> kTechs = {
      {static_cast<int>(ESoldierType::Stronghold), {3002, 3101, 3103, 4002, 4310}},
      {static_cast<int>(ESoldierType::Mecha), {3012, 3111, 3113, 4012, 4320}},
      {static_cast<int>(ESoldierType::Warrior), {3022, 3121, 3123, 4022, 4330}},
      {static_cast<int>(ESoldierType::Trooper), {3032, 3131, 3133, 4032, 4340}},
      {static_cast<int>(ESoldierType::Reaper), {3042, 3141, 3143, 4042, 4350}},
      {static_cast<int>(ESoldierType::SpiderCannon), {3052, 3151, 3153, 4052, 4360}},
  };
  auto it = kTechs.find(soldier_kind);
  return it == kTechs.end() ? std::vector<int32_t>{} : it->second;
}

// The base is initialised before the members, so actor_id is read while the parameter still holds
// the soldier; the move into soldier_info comes after. The soldier must not be null.
CBuildingSoldierDetailsItemPrefab::CBuildingSoldierDetailsItemPrefab(CGameRadioBoxManager* group, SoldierPtr soldier,
                                                                     int64_t hero)
    : CArmyPickCellPrefab(kTypeName, group, soldier->actor_id), soldier_info(std::move(soldier)), hero_id(hero) {}

void CBuildingSoldierDetailsItemPrefab::VirtualScrollListInitFinish() {
  army_ui::ShowSoldier(*soldier_info, img_bg, img_level, img_soldier);
  BindPick(btn_select, img_selected);
}

// The cell does not touch the panel itself: the event carries its actor id, and
// CBuildingSoldierDetailsUI passes that on to Update.
void CBuildingSoldierDetailsItemPrefab::VirtualChosen() {
  Raise(EVTID::BUILDING_ARMY_SOLDIER_SELECT_CHANGE, static_cast<int>(soldier_info->actor_id));
}

void CBuildingSoldierDetailsTechPrefab::VirtualScrollListInitFinish() {
  lb_text->text = g_fnStringFormat("research_more_soldier");
  SetButton(btn_research, [this](const engine::ControlInput&) { OnClick(); }, EBtnSoundType::Normal, {lb_text->id});
}

// Opens the first technology of the kind that still has a level to gain. With 3002 at its maximum
// and 3101 below it, 3101 is opened. Ids the manager lacks are passed over, and if none is left
// the click does nothing.
void CBuildingSoldierDetailsTechPrefab::OnClick() {
  const CTechMgr* techs = game_client::Find(&CGameClient::mgr_tech);
  if (!techs) return;
  for (int32_t id : g_fnSoldierResearchTechs(soldier_type_id)) {
    const TechPtr tech = techs->GetItem(id);
    if (!tech || tech->GetLevel() >= tech->GetMaxLevel()) continue;
    army_ui::OpenResearch(id);
    return;
  }
}

CBuildingArmySoldierSelectPrefab::CBuildingArmySoldierSelectPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // The template numbers must match those given to AddScrollListNode in InitScrollList: 0 for a
  // level cell, 1 for the research cell.
  scl_soldier->list()->SetTemplate(0, kCellLayout);
  scl_soldier->list()->SetTemplate(1, kTechLayout);
  SetButton(btn_close, [this](const engine::ControlInput&) { OnCloseClick(); }, EBtnSoundType::Close);
  SetButton(btn_confirm, [this](const engine::ControlInput&) { OnConfirmClick(); }, EBtnSoundType::Normal);
}

const CArmyHeroInfo* CBuildingArmySoldierSelectPrefab::ArmyHeroInfo() const {
  return Armies().GetAdjustArmyHeroInfoByArmyIdAndSlot(army_id, slot);
}

// Called with a pair when the screen is shown, and without one after a technology update, when
// army_id and slot keep their values and the same slot is listed again. A slot without a soldier
// gives 0 for both soldier ids.
void CBuildingArmySoldierSelectPrefab::InitScrollList(std::optional<std::pair<int64_t, int>> army_and_slot) {
  if (army_and_slot) std::tie(army_id, slot) = *army_and_slot;
  const CArmyHeroInfo* info = ArmyHeroInfo();
  soldier_actor_id = info && info->soldier_info ? info->soldier_info->actor_id : 0;
  soldier_type_id = info && info->soldier_info ? info->soldier_info->type_id : 0;
  ClearScrollList(scl_soldier);
  // The property value is the highest unlocked level. A kind without such a property counts as 0,
  // so no level cell is added.
  const std::optional<int> property = g_fnSoldierPropertyId(ZPlayerProperties::soldier_lv, static_cast<int>(soldier_type_id));
  const int64_t unlocked = property ? Player().GetPropertiesValById(*property) : 0;
  const int64_t hero = info ? info->hero_id : 0;
  int cells = 0;
  // Highest level first: with 4 unlocked, 15 to 5 are skipped and 4, 3, 2, 1 are added. A soldier
  // id is the kind times 1000 plus the level, so kind 2 at level 4 is 2004.
  for (int64_t level = kMaxLevel; level >= 1; --level) {
    if (level > unlocked) continue;
    AddScrollListNode<CBuildingSoldierDetailsItemPrefab>(
        scl_soldier, 0, &box_soldier_manager, CArmyInfoMgr::GetSoldierInfoById(soldier_type_id * 1000 + level), hero);
    ++cells;
  }
  // The research cell stays at the end while any level is still locked: 14 level cells get one, 15
  // do not.
  if (cells < kMaxLevel) AddScrollListNode<CBuildingSoldierDetailsTechPrefab>(scl_soldier, 1, soldier_type_id);
  if (soldier_actor_id == 0) return;
  for (CGameRadioBox* box : box_soldier_manager.com_list) {
    // Only level cells are handed this manager, the research cell gets none, so the downcast holds
    // for each box in the list.
    auto* cell = static_cast<CBuildingSoldierDetailsItemPrefab*>(box);
    if (cell->soldier_info->actor_id == soldier_actor_id) {
      cell->OnSelected();
      break;
    }
  }
}

// The texts and costs come from the soldier row, but the picture is that of the slot's hero, and
// is emptied when there is no owned hero there.
void CBuildingArmySoldierSelectPrefab::Update(int64_t actor_id) {
  const SoldierPtr soldier = CArmyInfoMgr::GetSoldierInfoById(actor_id);
  lb_desc->text = g_fnStringFormat(soldier->desc);
  lb_level->text = g_fnStringFormat("lang_common_level_short") + std::to_string(soldier->level);
  const CArmyHeroInfo* info = ArmyHeroInfo();
  const CHeroInfo* hero = info ? OwnedHero(info->hero_id) : nullptr;
  img_soldier->image = hero ? hero->GetActorImg() : std::string();
  lb_cost_gas->text = convertUnit(soldier->cost_1);
  lb_cost_crystal->text = convertUnit(soldier->cost_2);
  lb_cost_metal->text = convertUnit(soldier->cost_3);
  lb_cost_reserve->text = convertUnit(soldier->cost_4);
  lb_hp->text = g_fnNumberToSeparatorString(soldier->hp);
  lb_atk->text = g_fnNumberToSeparatorString(soldier->atk);
}

void CBuildingArmySoldierSelectPrefab::Init() {
  lb_cost_caption->text = g_fnStringFormat("building_stronghold_resources");
  lb_title->text = g_fnStringFormat("soldier_detail");
  lb_strength_caption->text = g_fnStringFormat("building_stronghold_strength");
  // soldier_actor_id was set by InitScrollList; with 0 there is no soldier to look up, so the
  // detail labels are left alone.
  if (soldier_actor_id != 0) Update(soldier_actor_id);
}

void CBuildingArmySoldierSelectPrefab::OnConfirmClick() {
  for (CGameRadioBox* box : box_soldier_manager.com_list)
    if (box->IsSelected()) {
      const auto* cell = static_cast<CBuildingSoldierDetailsItemPrefab*>(box);
      // The level alone is passed, since the list holds one soldier kind. With no cell selected
      // the screen closes without a change.
      Armies().ChangeAdjustArmySoldierInfo(army_id, slot, cell->soldier_info->level);
      break;
    }
  OnCloseClick();
}

void CBuildingArmySoldierSelectPrefab::OnCloseClick() { Raise(EVTID::BUILDING_ARMY_SOLDIER_SELECT_CLOSE); }

CBuildingSoldierDetailsUI::CBuildingSoldierDetailsUI(std::string name)
    : CArmyPickUI(std::move(name), EVTID::BUILDING_ARMY_SOLDIER_SELECT_OPEN, EVTID::BUILDING_ARMY_SOLDIER_SELECT_CLOSE) {
  SetEventCallback(EVTID::BUILDING_ARMY_SOLDIER_SELECT_CHANGE,
                   [this](const engine::EventArgs& args) { ui_main->Update(args.i); });
  // A finished research can unlock levels, so the list is built again for the stored slot, and the
  // preselection again follows the soldier in the edited army.
  SetEventCallback(EVTID::TECH_ITEM_UPDATE, [this](const engine::EventArgs&) { ui_main->InitScrollList(); }, false);
}

void CBuildingSoldierDetailsUI::VirtualOpen(int64_t, int64_t army, int slot_number) {
  army_id = army;
  slot = slot_number;
}

void CBuildingSoldierDetailsUI::VirtualShow() {
  // Must come before Init, which shows the details of the soldier found here.
  ui_main->InitScrollList(std::pair(army_id, slot));
  CArmyPickUI::VirtualShow();
  ui_main->Init();
}

SCREEN_MODULE_SETUP(ui_building_soldier_details, CBuildingSoldierDetailsUI)

}  // namespace game
