/*
 * Lets the player pick a hero for one army slot. InitHeroList remembers army and slot and fills
 * the lines with cells; a chosen cell raises the details event, whose callback in the screen class
 * runs UpdateHeroDetails, and that reads the choice back from the radio group into hero_id.
 * Confirm and take-out both act on hero_id and change the edit copy held by the army manager, then
 * raise the close event.
 */
#include "game/script/army/ui_building_army_hero_select.h"

#include <algorithm>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/army/army_info_mgr.h"
#include "game/script/army/army_ui_common.h"
#include "game/script/building/building_info.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info_mgr.h"

namespace game {

using game_client::Armies;
using game_client::Heroes;

// The base is initialised before the members, so hero is still filled when its id is read here and
// is moved from afterwards. The id becomes part of the cell's name, by which InitHeroList finds
// the cell again.
CBuildingArmyHeroSelectPrefab::CBuildingArmyHeroSelectPrefab(CGameRadioBoxManager* group, HeroSnapshot hero,
                                                             bool selected)
    : CArmyPickCellPrefab(kTypeName, group, hero->GetId()), hero_info(std::move(hero)), is_selected(selected) {}

void CBuildingArmyHeroSelectPrefab::VirtualScrollListInitFinish() {
  army_ui::ShowHeroFace(*hero_info, img_head, img_quality);
  BindPick(btn_select, img_selected);
  // A hero without a place in an army shows neither mark; with a place, either the home mark or
  // the marching marks show.
  const CArmyHeroSlotInfo* place = Armies().GetAdjustHeroSlotInfoById(hero_info->GetId());
  const bool marching = place && Armies().CheckArmyIsMarching(place->army_id);
  img_home->visible = place && !marching;
  img_march->visible = marching;
  img_march_bg->visible = marching;
  if (is_selected) OnSelected();
}

void CBuildingArmyHeroSelectPrefab::VirtualChosen() { Raise(EVTID::BUILDING_ARMY_HERO_SELECT_DETAILS_CHANGE); }

// CreatItemPrefab passes the list's count from before the line is added, so after a clear the
// names end in 0, 1, 2 and stay distinct.
CBuildingArmyHeroLinePrefab::CBuildingArmyHeroLinePrefab(int line_index) : CPrefabGui(kTypeName) {
  SetName(std::string(kTypeName) + std::to_string(line_index));
}

void CBuildingArmyHeroLinePrefab::VirtualScrollListInitFinish() {
  scl_cell->list()->SetTemplate(0, kCellLayout);
  // This list sits inside the outer hero list, so touches are passed on instead of ending here.
  scl_cell->touch_through = true;
}

void CBuildingArmyHeroLinePrefab::AddInfo(HeroSnapshot hero, CGameRadioBoxManager* group, bool selected) {
  AddScrollListNode<CBuildingArmyHeroSelectPrefab>(scl_cell, 0, group, std::move(hero), selected);
}

// skill_index counts from 1 and is also the quality that unlocks the skill, as UpdateHeroDetails
// compares the two. x and y are half the design size and serve to shift the point at which the
// skill tip opens.
CBuildingArmyHeroSkillPrefab::CBuildingArmyHeroSkillPrefab(int64_t skill, bool unlocked, HeroSnapshot hero,
                                                           int skill_index, double x, double y)
    : CPrefabGui(kTypeName),
      hero_skill(skill),
      skill_unlock(unlocked ? 1 : 0),
      hero_info(std::move(hero)),
      index(skill_index),
      offset_x(x),
      offset_y(y) {}

void CBuildingArmyHeroSkillPrefab::VirtualScrollListInitFinish() {
  // The battlefield skill names itself in its own label.
  engine::Control* name = index == 1 ? lb_field_name : lb_name;
  (index == 1 ? lb_name : lb_field_name)->visible = false;
  name->visible = true;
  name->text = hero_info->GetSkillName(index);
  img_icon->image = CHeroInfo::GetSkillIcon(hero_skill);
  lb_desc->text = Heroes().GetSkillDescById(hero_skill, hero_info->GetSoldierName());
  const engine::TextMetrics& metrics = Eng().gui().metrics();
  // The text is shortened before its height is measured, so the row is sized for what is shown in
  // the end.
  if (metrics.LineCount(*lb_desc) > 1) lb_desc->text = g_fnGetSimpleContent(*lb_desc, 1, 22);
  // Text taller than its label stretches the row: a height of 60 in a label of 40 gives 20, so a
  // row of 101 becomes 121 and the bottom image's y grows by 20. Shorter text gives 0, and the row
  // does not fall below kMinHeight.
  const double extra = std::max(0.0, metrics.TextHeight(*lb_desc) - lb_desc->height);
  const auto [width, height] = GetSize();
  SetSize(width, std::max(kMinHeight, height + extra));
  img_bottom->y += extra;
  const bool locked = skill_unlock == 0;
  img_lock->visible = locked;
  img_lock_border->visible = locked;
  btn_lock->visible = locked;
  img_border->visible = !locked;
  for (engine::Control* c : {img_icon, name, lb_desc}) c->grey = locked;
  SetButton(btn_lock, [this](const engine::ControlInput&) { OnLockClick(); }, EBtnSoundType::Normal);
  SetButton(btn_skill, [this](const engine::ControlInput&) { OnSkillClick(); }, EBtnSoundType::Normal);
}

// The quality's name is looked up first and then put into the sentence: index 3 reads
// "hero_quality_3", the quality from which that skill is unlocked.
void CBuildingArmyHeroSkillPrefab::OnLockClick() {
  g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("skill_unlock_conditions",
                                                       g_fnStringFormat("hero_quality_" + std::to_string(index))));
}

void CBuildingArmyHeroSkillPrefab::OnSkillClick() {
  const auto [x, y] = GetPosition();
  const auto [width, height] = GetSize();
  (void)width;
  // The tip's place is sent as one "x,y" text at the row's lower edge, with fractions cut off. A
  // row at -200, 50 with height 101 and offsets 640, 360 gives "440,511".
  const std::string at = std::to_string(static_cast<int64_t>(x + offset_x)) + "," +
                         std::to_string(static_cast<int64_t>(y + offset_y + height));
  Raise(EVTID::HERO_SKILL_TIP_OPEN,
                       engine::Args(static_cast<int>(hero_info->GetId()), at, std::to_string(hero_skill),
                                    std::to_string(hero_info->GetStrengthenLv()), std::to_string(index),
                                    hero_info->GetSoldierName()));
}

// The path is built from the id alone, so group members the player does not own can be shown too.
void CBuildingArmyHeroSkillGroupPrefab::VirtualScrollListInitFinish() {
  img_head->image = "/image/icon/hero_head/head_" + std::to_string(hero_id) + ".png";
}

// The layout is loaded first because the lists and buttons used below come from it. The templates
// have to be set before InitHeroList or UpdateHeroDetails adds nodes, which name template 0.
CBuildingArmyHeroSelectMainPrefab::CBuildingArmyHeroSelectMainPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  scl_hero->list()->SetTemplate(0, kLineLayout);
  scl_skill->list()->SetTemplate(0, kSkillLayout);
  scl_group->list()->SetTemplate(0, kGroupLayout);
  back_btn = CPimBackBtnPrefab::Closing(scene, kTypeName, EVTID::BUILDING_ARMY_HERO_SELECT_CLOSE);
  SetButton(btn_confirm, [this](const engine::ControlInput&) { ChangeHero(); }, EBtnSoundType::Normal);
  SetButton(btn_outgoing, [this](const engine::ControlInput&) { Outgoing(); }, EBtnSoundType::Normal);
  SetButton(btn_close, [this](const engine::ControlInput&) { OnCloseClick(); }, EBtnSoundType::Normal);
}

// Packs the heroes two to a line. line starts out null in each call, so a new list begins on a new
// line even after a half-filled one: lists of 3 and 2 heroes give lines of 2, 1 and 2.
// first_chosen is kept by the caller across the calls, so just the first cell of the whole screen
// is built as selected.
void CBuildingArmyHeroSelectMainPrefab::CreatItemPrefab(const std::vector<CHeroInfo*>& heroes, bool& first_chosen) {
  CBuildingArmyHeroLinePrefab* line = nullptr;
  for (const CHeroInfo* hero : heroes) {
    if (!line || line->Count() == 2) {
      const int index = GetScrollListItemCount(scl_hero);
      line = AddScrollListNode<CBuildingArmyHeroLinePrefab>(scl_hero, 0, index);
    }
    line->AddInfo(std::make_shared<const CHeroInfo>(*hero), &box_hero_manager, !first_chosen);
    first_chosen = true;
  }
}

// A hero of 0 means the slot is empty, and the first cell then stays the chosen one. Otherwise the
// given hero's cell is selected after the lists are built.
void CBuildingArmyHeroSelectMainPrefab::InitHeroList(int64_t hero, int64_t army, int slot_number) {
  hero_id = hero;
  army_id = army;
  slot = slot_number;
  ClearScrollList(scl_hero);
  bool first_chosen = false;
  for (const std::vector<CHeroInfo*>& list : Armies().GetAdjustDifferentSituationtHeroArr())
    CreatItemPrefab(list, first_chosen);
  if (hero != 0) {
    for (int i = 0; i < GetScrollListItemCount(scl_hero); ++i) {
      CPrefabGui* line = GetScrollListItem(scl_hero, i);
      // Rebuilds the cell's name from type name and hero id. A line without that cell yields null
      // and the search goes on.
      if (auto* cell = dynamic_cast<CGameRadioBox*>(line->FindPrefab(std::string(CBuildingArmyHeroSelectPrefab::kTypeName) +
                                                                      std::to_string(hero)))) {
        cell->OnSelected();
        // Scrolls to the line's own y, so that a hero far down the list comes into view.
        scl_hero->list()->offset = line->GetPosition().second;
        break;
      }
    }
  } else if (!first_chosen) {
    // Without a cell nothing raises the details event, so what an earlier opening left in the
    // skills, group and picture has to be cleared here.
    ClearScl();
    ControlHeroShow(false);
    Tip(g_fnStringFormat("building_please_select_hero"));
  }
}

// The cast relies on the group holding hero cells alone, and CreatItemPrefab hands it to no other
// kind. The returned pointer shares ownership, so the record outlives its cell if the list is
// cleared.
HeroSnapshot CBuildingArmyHeroSelectMainPrefab::SelectedHero() const {
  for (const CGameRadioBox* box : box_hero_manager.com_list)
    if (box->IsSelected()) return static_cast<const CBuildingArmyHeroSelectPrefab*>(box)->hero_info;
  return nullptr;
}

void CBuildingArmyHeroSelectMainPrefab::ClearScl() {
  ClearScrollList(scl_skill);
  ClearScrollList(scl_group);
}

void CBuildingArmyHeroSelectMainPrefab::ControlHeroShow(bool visible) {
  for (engine::Control* c : {img_bust, img_card_top, img_rank, lb_hp, lb_atk, lb_name, lb_level, img_soldier})
    c->visible = visible;
  for (engine::Control* c : img_deco) c->visible = visible;
}

void CBuildingArmyHeroSelectMainPrefab::UpdateHeroDetails() {
  ControlHeroShow(true);
  ClearScl();
  if (const HeroSnapshot hero = SelectedHero()) {
    // From here on confirm and take-out act on the selected hero instead of the one the screen was
    // opened with.
    hero_id = hero->GetId();
    const double x = Eng().gui().DesignWidth() / 2, y = Eng().gui().DesignHeight() / 2;
    const std::vector<int64_t> skills = hero->GetSkills();
    // n starts at 1 so that it can be compared with the quality: a hero of quality 3 with 5 skills
    // gets the first three unlocked and the last two locked.
    for (std::size_t n = 1; n <= skills.size(); ++n)
      AddScrollListNode<CBuildingArmyHeroSkillPrefab>(scl_skill, 0, skills[n - 1],
                                                      hero->GetQuality() >= static_cast<int64_t>(n), hero,
                                                      static_cast<int>(n), x, y);
    // A hero without a group leaves the group list empty, as ClearScl emptied it above.
    if (const SHeroGroup* group = Heroes().GetHeroGroupById(hero->GetGroupId()))
      for (int64_t member : group->group_hero_id)
        AddScrollListNode<CBuildingArmyHeroSkillGroupPrefab>(scl_group, 0, member, group->group_id);
    HeroAttribute(*hero);
  }
  // Exactly one of the two buttons shows. Take-out appears when the edited slot already holds the
  // shown hero; an empty slot, another hero in it or a hero placed elsewhere gives confirm.
  const CArmyHeroInfo* edited = Armies().GetAdjustArmyHeroInfoByArmyIdAndSlot(army_id, slot);
  const bool own = edited && edited->HaveHero() && edited->hero_id == hero_id;
  btn_outgoing->visible = own;
  btn_confirm->visible = !own;
}

void CBuildingArmyHeroSelectMainPrefab::HeroAttribute(const CHeroInfo& hero) {
  img_soldier->image = hero.GetActorImg();
  img_bust->image = hero.GetBustImg();
  lb_name->text = hero.GetName();
  lb_level->text = g_fnStringFormat("lang_common_level_short") + std::to_string(hero.GetLevel());
  img_rank->image = hero.GetRankImg();
  img_card_top->image = hero.GetBoardIcon()[0];
  // The colour parts run up to 255 while engine::Color takes 0 to 1, so 51 becomes 0.2. A quality
  // without a colour leaves the background untouched.
  if (const std::optional<SHeroQualityColor> colour = EHeroQualityColor(static_cast<int>(hero.GetQuality())))
    lb_name->background = engine::Color{colour->background[0] / 255.0, colour->background[1] / 255.0,
                                        colour->background[2] / 255.0, 1};
  const auto [hp, atk] = hero.GetHpAndAtk();
  lb_hp->text = std::to_string(hp);
  lb_atk->text = std::to_string(atk);
}

bool CBuildingArmyHeroSelectMainPrefab::IsHaveBattle(int64_t hero) const {
  const CArmyHeroSlotInfo* place = Armies().GetAdjustHeroSlotInfoById(hero);
  return place && Armies().CheckArmyIsMarching(place->army_id);
}

void CBuildingArmyHeroSelectMainPrefab::ChangeHero() {
  if (hero_id == 0) return;
  // A hero whose army is out cannot be moved to another slot, so the edit copy stays as it is and
  // the screen remains open.
  if (IsHaveBattle(hero_id)) {
    Tip(g_fnStringFormat("hero_have_went_to_battle"));
    return;
  }
  // The edit copy is changed before the event is raised, so that a handler reading it finds the
  // new hero.
  Armies().ChangeAdjustArmyInfo(army_id, slot, hero_id);
  Raise(EVTID::BUILDING_ARMY_MANAGE_UPDATE_HERO);
  OnCloseClick();
}

void CBuildingArmyHeroSelectMainPrefab::Outgoing() {
  const CArmyHeroSlotInfo* place = hero_id != 0 ? Armies().GetAdjustHeroSlotInfoById(hero_id) : nullptr;
  if (!place) {
    Tip(g_fnStringFormat("no_battle_hero"));
    return;
  }
  if (Armies().CheckArmyIsMarching(place->army_id)) {
    Tip(g_fnStringFormat("hero_have_went_to_battle"));
    return;
  }
  // Works on a copy because place points into the manager's data, which the next call changes. The
  // slot cleared is the one the hero stands in, looked up by hero and not taken from the
  // remembered army_id and slot.
  const CArmyHeroSlotInfo where = *place;
  Armies().ClearOneAdjustArmyInfo(where.army_id, where.slot);
  OnCloseClick();
}

void CBuildingArmyHeroSelectMainPrefab::OnCloseClick() {
  Raise(EVTID::BUILDING_ARMY_HERO_SELECT_CLOSE);
}

CBuildingArmyHeroSelectUI::CBuildingArmyHeroSelectUI(std::string name)
    : CArmyPickUI(std::move(name), EVTID::BUILDING_ARMY_HERO_SELECT_OPEN, EVTID::BUILDING_ARMY_HERO_SELECT_CLOSE) {
  // This event is the link from a cell to the details: the cell does not know the main prefab and
  // just announces that the choice changed.
  SetEventCallback(EVTID::BUILDING_ARMY_HERO_SELECT_DETAILS_CHANGE,
                   [this](const engine::EventArgs&) { ui_main->UpdateHeroDetails(); }, false);
}

void CBuildingArmyHeroSelectUI::VirtualShow() {
  CArmyPickUI::VirtualShow();
  ui_main->lb_title->text = g_fnStringFormat("building_hero_change");
  ui_main->btn_confirm->text = g_fnStringFormat("confirm");
  ui_main->btn_outgoing->text = g_fnStringFormat("building_outgoing");
  ui_main->back_btn->EnableThis();
}

// Mirrors VirtualShow: the back button is enabled after the base has shown the screen and disabled
// before the base hides it.
void CBuildingArmyHeroSelectUI::VirtualHide() {
  ui_main->back_btn->DisableThis();
  CArmyPickUI::VirtualHide();
}

SCREEN_MODULE_SETUP(ui_building_army_hero_select, CBuildingArmyHeroSelectUI)

}  // namespace game
