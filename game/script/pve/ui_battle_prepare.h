// The campaign battle's prepare screen, after the scene has loaded and before the start: the
// mission's name, number and icon, its rewards, its reconnaissance objectives, the two hero slots
// with their field skills, the starting energy, start and exit.
#pragma once
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/radio_box.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/battle/client/battle_mission.h"
#include "game/script/battle/client/battle_overlay_ui.h"
#include "game/script/pve/ui_battle_common.h"
#include "game/script/pve/ui_battle_mission.h"
#include "layouts/pve_guanqia_jiangli.h"
#include "layouts/pve_guanqia_xinxi.h"

namespace game {

#define PREFAB_CONTROLS_CBattlePrepareFirePrefab(ONE, ARRAY) ONE(btn_start, Button, 1)
class CBattlePrepareFirePrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CBattlePrepareFirePrefab, "/gui/pve_guanqia_kaizhan.gui")
};

// One hero slot: pressing it opens the hero picker for the slot.
class CBattlePrepareHeroItemPrefab final : public CBattleHeroItemPrefab {
  PREFAB_TYPE(CBattlePrepareHeroItemPrefab)
  CBattlePrepareHeroItemPrefab(CGameRadioBoxManager* group, int index);
  void Refresh() override;

 protected:
  void VirtualOnClick() override;
};

// One slot's field skill, shown only.
class CBattlePrepareSkillItemPrefab final : public CBattleSkillItemPrefab {
  PREFAB_TYPE(CBattlePrepareSkillItemPrefab)
  CBattlePrepareSkillItemPrefab(CGameRadioBoxManager* group, int index);
  void VirtualScrollListInitFinish() override;

 protected:
  void VirtualOnClick() override {}
  void VirtualOnSelected() override {}
  void VirtualOnUnSelected() override {}
};

// The slot list (hero items of slots 1 and 2, then their skill items) and the energy label 3.
#define PREFAB_CONTROLS_CBattlePrepareHeroPrefab(ONE, ARRAY) \
  ONE(scl_items, ScrollList, 1)                              \
  ONE(lb_energy, Label, 3)
class CBattlePrepareHeroPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CBattlePrepareHeroPrefab, "/gui/pve_guanqia_zuoxia.gui")
  void Build();
  void Refresh();
  // The sub army's unlock: the slot-2 items grow back, then their bursts fire.
  void RevealSubArmy();
  CGameRadioBoxManager radio;
};

#define PREFAB_CONTROLS_CBattlePrepareTargetItemPrefab(ONE, ARRAY) \
  ONE(rlb_desc, RichLabel, 1)                                      \
  ONE(img_state, Image, 2)                                         \
  ONE(par_completed, Particle, 3)                                  \
  ONE(par_failed, Particle, 4)                                     \
  ONE(lb_progress, Label, 5)
// One reconnaissance objective: its description only.
class CBattlePrepareTargetItemPrefab final : public CPrefabGui {
  PREFAB_PIECE(CBattlePrepareTargetItemPrefab)
  explicit CBattlePrepareTargetItemPrefab(const CBattleMissionStep* step);
  void VirtualScrollListInitFinish() override;
  const CBattleMissionStep* step;
};

class CBattlePrepareTargetPrefab final : public CBattleObjectivesPanel {
  PREFAB_TYPE(CBattlePrepareTargetPrefab)
  explicit CBattlePrepareTargetPrefab(engine::Scene* scene) : CBattleObjectivesPanel(kTypeName, scene) {}
  // The battle's reconnaissance steps; nothing without a mission board.
  void Build();
};

#define PREFAB_CONTROLS_CBattlePrepareExitPrefab(ONE, ARRAY) ONE(btn_exit, Button, 1)
class CBattlePrepareExitPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CBattlePrepareExitPrefab, "/gui/pve_guanqia_likai.gui")
};

class CBonus;
#define PREFAB_CONTROLS_CBattlePrepareBonusItemPrefab(ONE, ARRAY) ONE(img_icon, Image, 1)
// One reward icon: slot n of the mission's reward row.
class CBattlePrepareBonusItemPrefab final : public CPrefabGui {
  PREFAB_PIECE(CBattlePrepareBonusItemPrefab)
  CBattlePrepareBonusItemPrefab(CBonus* bonus, int n) : CPrefabGui(kTypeName), bonus(bonus), n(n) {}
  void VirtualScrollListInitFinish() override;
  CBonus* bonus;
  int n;
};

#define PREFAB_CONTROLS_CBattlePrepareBonusPrefab LAYOUT_pve_guanqia_jiangli
class CBattlePrepareBonusPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CBattlePrepareBonusPrefab, "/gui/pve_guanqia_jiangli.gui")
  void Init(int mission_id);
};

#define PREFAB_CONTROLS_CBattlePrepareInfoPrefab LAYOUT_pve_guanqia_xinxi
class CBattlePrepareInfoPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CBattlePrepareInfoPrefab, "/gui/pve_guanqia_xinxi.gui")
  void Init(int mission_id);
};

class CBattlePrepareUI final : public CBattleOverlayUI {
  PREFAB_SCREEN(CBattlePrepareUI)

  CBattlePrepareFirePrefab* ui_main = nullptr;
  CBattlePrepareHeroPrefab* ui_hero = nullptr;
  CBattlePrepareExitPrefab* ui_exit = nullptr;
  CBattlePrepareBonusPrefab* ui_bonus = nullptr;
  CBattlePrepareInfoPrefab* ui_info = nullptr;
  CBattlePrepareTargetPrefab* ui_target = nullptr;

 protected:
  SCREEN_SHOW_HIDE
};

SCREEN_MODULE(ui_battle_prepare)

}  // namespace game
