// The campaign battle's overlay from the start to the result: the unit bar with the main army
// item (deploy with a tap, then supply soldiers for energy), the sub army item (mercenaries), the
// field-skill items, the energy, the retreat button that needs a second press within 5 seconds,
// and the deployment and battle countdowns.
#pragma once
#include <optional>
#include <string>

#include "game/login_res/common/uibase/radio_box.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/battle/client/battle_overlay_ui.h"
#include "game/script/pve/ui_battle_common.h"
#include "game/script/pve/ui_battle_hud_items.h"
#include "layouts/pve_guanqia_time.h"

namespace game {

class CBattleUnitData;

class CBattleHeroMainItemPrefab : public CBattleHeroItemPrefab {
  PREFAB_TYPE(CBattleHeroMainItemPrefab)
  explicit CBattleHeroMainItemPrefab(CGameRadioBoxManager* group) : CBattleHeroMainItemPrefab(kTypeName, group) {}

  void VirtualScrollListInitFinish() override;
  void Refresh() override;
  void RefreshHero() override;
  void RefreshSoldier() override;
  void Tick();
  // The unlock of supplying: the energy effect, then the energy icon and cost.
  void EnableSupplyArmy();

  // When the last supply was queued; none before the first, which no cooldown holds back.
  std::optional<double> supply_time;

 protected:
  CBattleHeroMainItemPrefab(std::string_view type_name, CGameRadioBoxManager* group);
  void VirtualHeroOnSelected() override;
  void VirtualHeroOnUnSelected() override;

 private:
  CBattleUnitData* UnitData() const;
  bool Sent() const;
  void Supply();
};

#define PREFAB_CONTROLS_CBattleStartPvePrefab(ONE, ARRAY) \
  ONE(scl_items, ScrollList, 1)                           \
  ONE(lb_energy, Label, 3)
class CBattleStartPvePrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CBattleStartPvePrefab, "/gui/pve_guanqia_zuoxia.gui")

  void Build();
  void Refresh();
  // The heal skill's unlock on the first skill item.
  void RevealHealSkill();
  CBattleHeroMainItemPrefab* main_hero = nullptr;
  CBattleHeroSubItemPrefab* sub_hero = nullptr;  // only with a second unit
  CBattleSkillItemPvePrefab* main_skill = nullptr;
  CGameRadioBoxManager radio;
};

// The retreat: the second press retreats the player's teams.
class CBattleStartPveExitPrefab final : public CBattleExitPrefab {
  PREFAB_TYPE(CBattleStartPveExitPrefab, "/gui/pve_guanqia_likai.gui")
  explicit CBattleStartPveExitPrefab(engine::Scene* scene);
};

#define PREFAB_CONTROLS_CBattleStartCountdownPrefab LAYOUT_pve_guanqia_time
class CBattleStartCountdownPrefab final : public CPrefabGui {
  PREFAB_PIECE(CBattleStartCountdownPrefab, "/gui/pve_guanqia_time.gui")
  CBattleStartCountdownPrefab(engine::Scene* scene, const std::string& suffix, std::string title_key);

  // Shown with t seconds left, or hidden without a running timer.
  void Update(std::optional<double> seconds);
  std::string title_key;
};

class CBattleStartPveUI final : public CBattleOverlayUI {
  PREFAB_SCREEN(CBattleStartPveUI)

  CBattleStartPvePrefab* ui_main = nullptr;
  CBattleStartPveExitPrefab* ui_exit = nullptr;
  CBattleStartCountdownPrefab* ui_timer_prepare = nullptr;
  CBattleStartCountdownPrefab* ui_timer_battle = nullptr;

 protected:
  SCREEN_SHOW_HIDE
  // The frames drive the army items and the retreat button; a second timer the countdowns.
  void Frame() override;
  void VirtualTimer(engine::TimerId id, double, double, double, double) override;

 private:
  void UpdateCountdowns();
  std::optional<engine::TimerId> countdown_timer_;
};

SCREEN_MODULE(ui_battle_start_pve)

}  // namespace game
