// The campaign battle's overlay from the start to the result: the unit bar with the main army
// item (deploy with a tap, then supply soldiers for energy), the energy, the retreat button that
// needs a second press within 5 seconds, and the deployment and battle countdowns.
#pragma once
#include <optional>
#include <string>

#include "game/login_res/common/uibase/radio_box.h"
#include "game/login_res/common/uibase/ui_base_controller.h"

namespace game {

class CHeroInfo;
class CBattleUnitData;

#define PREFAB_CONTROLS_CBattleHeroItemPrefab(ONE, ARRAY) \
  ONE(img_bar, Image, 0)                                  \
  ONE(btn_item, Button, 1)                                \
  ONE(img_soldier, Image, 2)                              \
  ONE(img_head, Image, 3)                                 \
  ONE(lb_reserve, Label, 4)                               \
  ONE(lb_count, Label, 5)                                 \
  ONE(pb_count, Progress, 6)                              \
  ONE(img_reserve_bg, Image, 7)                           \
  ONE(lb_energy, Label, 8)                                \
  ONE(lb_name, Label, 10)                                 \
  ONE(img_energy, Image, 11)                              \
  ONE(img_count_bg, Image, 12)                            \
  ONE(img_frame, Image, 13)                               \
  ONE(img_selected, Image, 14)                            \
  ONE(img_bg, Image, 15)                                  \
  ONE(img_soldier_mask, Image, 17)                        \
  ONE(img_empty, Image, 20)                               \
  ONE(img_hero_mask, Image, 100)                          \
  ONE(pb_mask, Progress, 101)                             \
  ONE(img_energy_mask, Image, 102)                        \
  ONE(img_reserve_mask, Image, 103)                       \
  ONE(par_energy, Particle, 110)
// One army slot of the unit bar: 1 the main army, 2 the sub army.
class CBattleHeroItemPrefab : public CGameRadioBox {
 public:
  CBattleHeroItemPrefab(std::string_view type_name, CGameRadioBoxManager* group, int index);
  PREFAB_CONTROLS(PREFAB_CONTROLS_CBattleHeroItemPrefab)

  int index;
  double width = 0, height = 0;

  void VirtualScrollListInitFinish() override;
  virtual void Refresh();
  virtual void RefreshHero();
  virtual void RefreshSoldier();
  CHeroInfo* GetHero() const;

 protected:
  void VirtualOnSelected() override;
  void VirtualOnUnSelected() override;
  // The derived items act here.
  virtual void VirtualHeroOnSelected() {}
  virtual void VirtualHeroOnUnSelected() {}
  void HideMasks();
};

class CBattleHeroMainItemPrefab final : public CBattleHeroItemPrefab {
 public:
  static constexpr const char* kTypeName = "CBattleHeroMainItemPrefab";
  explicit CBattleHeroMainItemPrefab(CGameRadioBoxManager* group);

  void VirtualScrollListInitFinish() override;
  void Refresh() override;
  void RefreshHero() override;
  void RefreshSoldier() override;
  void Tick();

  // When the last supply was queued; none before the first, which no cooldown holds back.
  std::optional<double> supply_time;

 protected:
  void VirtualHeroOnSelected() override;
  void VirtualHeroOnUnSelected() override;

 private:
  CBattleUnitData* UnitData() const;
  bool Sent() const;
  void Supply();
};

#define PREFAB_CONTROLS_CBattleStartPvePrefab(ONE, ARRAY) \
  ONE(scl_items, ScrollList, 1)                           \
  ONE(lb_energy, Label, 3)                                \
  ARRAY(btn_slots, Button, 11, 2)                         \
  ARRAY(img_heads, Image, 21, 2)                          \
  ARRAY(lb_soldiers, Label, 31, 2)
class CBattleStartPvePrefab final : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CBattleStartPvePrefab";
  static constexpr const char* kLayout = "/gui/pve_guanqia_zuoxia.gui";
  explicit CBattleStartPvePrefab(engine::Scene* scene);
  PREFAB_CONTROLS(PREFAB_CONTROLS_CBattleStartPvePrefab)

  void Build();
  void Refresh();
  CBattleHeroMainItemPrefab* main_hero = nullptr;
  CGameRadioBoxManager radio;
};

#define PREFAB_CONTROLS_CBattleStartPveExitPrefab(ONE, ARRAY) ONE(btn_exit, Button, 1)
class CBattleStartPveExitPrefab final : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CBattleStartPveExitPrefab";
  static constexpr const char* kLayout = "/gui/pve_guanqia_likai.gui";
  enum class EExitState { None = 1, Confirming = 2, Confirmed = 3 };
  explicit CBattleStartPveExitPrefab(engine::Scene* scene);
  PREFAB_CONTROLS(PREFAB_CONTROLS_CBattleStartPveExitPrefab)

  void Reset();
  void Update();
  EExitState exit_state = EExitState::None;
  double exit_cancel_time = 0;
};

#define PREFAB_CONTROLS_CBattleStartCountdownPrefab(ONE, ARRAY) \
  ONE(rlb_time, RichLabel, 1)                                   \
  ONE(lb_title, Label, 3)
class CBattleStartCountdownPrefab final : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CBattleStartCountdownPrefab";
  static constexpr const char* kLayout = "/gui/pve_guanqia_time.gui";
  CBattleStartCountdownPrefab(engine::Scene* scene, const std::string& suffix, std::string title_key);
  PREFAB_CONTROLS(PREFAB_CONTROLS_CBattleStartCountdownPrefab)

  // Shown with t seconds left, or hidden without a running timer.
  void Update(std::optional<double> seconds);
  std::string title_key;
};

class CBattleStartPveUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CBattleStartPveUI";
  explicit CBattleStartPveUI(std::string name);

  CBattleStartPvePrefab* ui_main = nullptr;
  CBattleStartPveExitPrefab* ui_exit = nullptr;
  CBattleStartCountdownPrefab* ui_timer_prepare = nullptr;
  CBattleStartCountdownPrefab* ui_timer_battle = nullptr;

 protected:
  void VirtualShow() override;
  void VirtualHide() override;
  void VirtualTimer(engine::TimerId id, double, double, double, double) override;

 private:
  void UpdateCountdowns();
  std::optional<engine::TimerId> timer_, countdown_timer_;
};

namespace ui_battle_start_pve {
// The module's load: registers CBattleStartPveUI.
void Init();
}  // namespace ui_battle_start_pve

}  // namespace game
