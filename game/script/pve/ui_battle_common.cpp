/*
 * Draws the two army slots' hero and skill items from the hero that the campaign battle manager
 * holds for each slot. Both kinds of item run the same cycle: the list's init hook stores the
 * laid-out size, binds the button and calls Refresh, and later list refreshes call Refresh again.
 * Refresh either collapses a locked slot or restores the stored size, shows every control and then
 * hides what does not apply. The items keep no hero of their own, so a changed selection appears
 * at the next Refresh.
 */
#include "game/script/pve/ui_battle_common.h"

#include <algorithm>

#include "game/login_res/common/uimanage.h"
#include "game/script/battle/battle_parameter.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/hero/hero_info.h"
#include "game/script/pve/pve_battle_mgr.h"
#include "game/login_res/common/guide_function.h"

namespace game {

// Gives null when the game client has no battle manager, so callers need just one null check for
// both a missing manager and an empty slot.
CHeroInfo* g_fnPveSlotHero(int slot) {
  const CPveBattleMgr* battles = game_client::Find(&CGameClient::pve_battle_mgr);
  return battles ? battles->GetSelectedHero(slot) : nullptr;
}

namespace ui_battle_common {

void Init() { g_fnCheckCallUI<CBattleMainUI>(); }

void ShowAllControls(CPrefabGui& piece, bool show) {
  for (std::size_t i = 0; i < piece.GetControlSize(); ++i)
    if (engine::Control* c = piece.GetControlByIndex(i)) c->visible = show;
}

// A slot other than 1 or 2 leaves the bar's image as it was.
void SetSlotBar(engine::Control& bar, int slot) {
  if (slot == 1) bar.image = "/image/gui_2/pve_landeng.png";
  if (slot == 2) bar.image = "/image/gui_2/pve_lvdeng.png";
}

}  // namespace ui_battle_common

namespace {
// No width, the height kept, nothing shown: the slot takes no room in its list.
void Collapse(CPrefabGui& item, double height) {
  item.SetSize(0, height);
  ui_battle_common::ShowAllControls(item, false);
}
}  // namespace

// ---- the hero item

CBattleHeroItemPrefab::CBattleHeroItemPrefab(std::string_view type_name, CGameRadioBoxManager* group, int slot)
    : CGameRadioBox(type_name, group), index(slot) {
  // A selected item may be selected again: its hooks run again (a second supply, a second try).
  SetSelectedCanHandleInput(true);
}

// Slot 1 never collapses here; slot 2 does until SubArmy is enabled.
bool CBattleHeroItemPrefab::Collapsed() const { return index == 2 && !g_fnAbilityEnabled(EAbility::SubArmy); }

void CBattleHeroItemPrefab::HideMasks() {
  // img_bg is hidden along with the masks, and RefreshHero shows it again when the slot has a
  // hero, so this has to run before RefreshHero.
  for (engine::Control* c : {par_energy, img_soldier_mask, pb_mask, img_hero_mask, img_energy_mask, img_reserve_mask, img_bg})
    c->visible = false;
}

void CBattleHeroItemPrefab::VirtualScrollListInitFinish() {
  // The size must be read before the first Refresh: a collapse sets the width to 0, and that 0
  // would then be stored as the width to restore.
  std::tie(width, height) = GetSize();
  ui_battle_common::SetSlotBar(*img_bar, index);
  SetButton(btn_item, [this](const engine::ControlInput&) { VirtualOnClick(); }, EBtnSoundType::Normal);
  HideMasks();
  img_selected->visible = false;
  Refresh();
}

bool CBattleHeroItemPrefab::VirtualRefreshScrollItem(std::span<const Value>) {
  Refresh();
  return true;
}

void CBattleHeroItemPrefab::Refresh() {
  if (Collapsed()) {
    Collapse(*this, height);
    return;
  }
  // Showing everything undoes an earlier collapse but also turns on the masks and the selection
  // frame, so the steps below must follow it to hide them again.
  ui_battle_common::ShowAllControls(*this, true);
  HideMasks();
  SetSize(width, height);
  RefreshHero();
  RefreshSoldier();
  img_selected->visible = IsSelected();
}

CHeroInfo* CBattleHeroItemPrefab::GetHero() const { return g_fnPveSlotHero(index); }

void CBattleHeroItemPrefab::RefreshHero() {
  const CHeroInfo* hero = GetHero();
  img_head->visible = img_frame->visible = hero != nullptr;
  img_empty->visible = !hero;
  img_bg->visible = img_soldier->visible = hero != nullptr;
  if (hero) {
    img_soldier->image = hero->GetActorImg();
    img_head->image = hero->GetHeadImg();
  }
  // Slot 1 shows the supply energy, and only with a hero and both SupplyArmy and Heal enabled; any
  // other slot shows the reserve count instead.
  if (index == 1) {
    const bool energy = hero && g_fnAbilityEnabled(EAbility::SupplyArmy) && g_fnAbilityEnabled(EAbility::Heal);
    lb_energy->visible = img_energy->visible = energy;
    if (energy) lb_energy->text = std::to_string(hero->GetSoldierAddEnergy());
    lb_reserve->visible = img_reserve_bg->visible = false;
  } else {
    lb_reserve->visible = img_reserve_bg->visible = hero != nullptr;
    if (hero) {
      // A reserve that is no whole multiple of the soldier unit rounds down.
      const int64_t unit = std::max<int64_t>(hero->GetSoldierUnit(), 1);
      const auto total = static_cast<int64_t>(ZBattleParameter().VANO_PARM_ID_MERCENARY_TOTAL_NUM.value_or(0));
      // With a total of 1000 and a unit of 300 this shows 3. The unit is held to at least 1, so a
      // unit of 0 cannot divide by zero, and an unset total shows 0.
      lb_reserve->text = std::to_string(total / unit);
    }
    lb_energy->visible = img_energy->visible = false;
  }
}

void CBattleHeroItemPrefab::RefreshSoldier() {
  const CHeroInfo* hero = GetHero();
  lb_name->text = hero ? hero->GetSoldierName() : std::string();
}

void CBattleHeroItemPrefab::VirtualOnSelected() {
  img_selected->visible = true;
  VirtualHeroOnSelected();
}

void CBattleHeroItemPrefab::VirtualOnUnSelected() {
  img_selected->visible = false;
  VirtualHeroOnUnSelected();
}

// ---- the skill item

CBattleSkillItemPrefab::CBattleSkillItemPrefab(std::string_view type_name, CGameRadioBoxManager* group, int slot)
    : CGameRadioBox(type_name, group), index(slot) {
  SetSelectedCanHandleInput(true);
}

bool CBattleSkillItemPrefab::Collapsed() const {
  // Unlike the hero item, slot 1 can collapse here too: its skill waits for Heal.
  return (index == 1 && !g_fnAbilityEnabled(EAbility::Heal)) || (index == 2 && !g_fnAbilityEnabled(EAbility::SubArmy));
}

void CBattleSkillItemPrefab::VirtualScrollListInitFinish() {
  // Read before Refresh, which may set the width to 0.
  std::tie(width, height) = GetSize();
  ui_battle_common::SetSlotBar(*img_bar, index);
  SetButton(btn_item, [this](const engine::ControlInput&) { VirtualOnClick(); }, EBtnSoundType::Normal,
            {img_icon->id});
  Refresh();
  img_selected->visible = false;
}

bool CBattleSkillItemPrefab::VirtualRefreshScrollItem(std::span<const Value>) {
  Refresh();
  return true;
}

CHeroInfo* CBattleSkillItemPrefab::GetHero() const { return g_fnPveSlotHero(index); }

void CBattleSkillItemPrefab::Refresh() {
  if (Collapsed()) {
    Collapse(*this, height);
    return;
  }
  ShowSkill();
}

// Does not test Collapsed, so a direct call shows the item even while its ability is off; the next
// Refresh collapses it again if that still holds.
void CBattleSkillItemPrefab::ShowSkill() {
  SetSize(width, height);
  ui_battle_common::ShowAllControls(*this, true);
  img_energy_mask->visible = false;
  const CHeroInfo* hero = GetHero();
  // Without a hero the icon, name and energy are hidden, while the bar and the button stay
  // visible.
  img_icon->visible = lb_name->visible = lb_energy->visible = img_energy_bg->visible = hero != nullptr;
  if (hero) {
    img_icon->image = hero->GetFieldSkillImg();
    lb_name->text = hero->GetFieldSkillFullName();
    lb_energy->text = std::to_string(hero->GetFieldSkillEnergy());
  }
  img_selected->visible = IsSelected();
}

}  // namespace game
