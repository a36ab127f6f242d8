// The campaign battle's prepare screen, after the scene has loaded and before the start: the
// mission's name, number and icon, its rewards, the two hero slots, the starting energy, start
// and exit.
#pragma once
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"

namespace game {

#define PREFAB_CONTROLS_CBattlePrepareFirePrefab(ONE, ARRAY) ONE(btn_start, Button, 1)
class CBattlePrepareFirePrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CBattlePrepareFirePrefab";
  static constexpr const char* kLayout = "/gui/pve_guanqia_kaizhan.gui";
  explicit CBattlePrepareFirePrefab(engine::Scene* scene);
  PREFAB_CONTROLS(PREFAB_CONTROLS_CBattlePrepareFirePrefab)
};

// The slots: a button, the hero's head and soldier name per slot; the energy label 3.
#define PREFAB_CONTROLS_CBattlePrepareHeroPrefab(ONE, ARRAY) \
  ONE(lb_energy, Label, 3)                                   \
  ARRAY(btn_slot, Button, 11, 2)                             \
  ARRAY(img_head, Image, 21, 2)                              \
  ARRAY(lb_soldier, Label, 31, 2)
class CBattlePrepareHeroPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CBattlePrepareHeroPrefab";
  static constexpr const char* kLayout = "/gui/pve_guanqia_zuoxia.gui";
  explicit CBattlePrepareHeroPrefab(engine::Scene* scene);
  PREFAB_CONTROLS(PREFAB_CONTROLS_CBattlePrepareHeroPrefab)
  void Refresh();
};

#define PREFAB_CONTROLS_CBattlePrepareExitPrefab(ONE, ARRAY) ONE(btn_exit, Button, 1)
class CBattlePrepareExitPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CBattlePrepareExitPrefab";
  static constexpr const char* kLayout = "/gui/pve_guanqia_likai.gui";
  explicit CBattlePrepareExitPrefab(engine::Scene* scene);
  PREFAB_CONTROLS(PREFAB_CONTROLS_CBattlePrepareExitPrefab)
};

#define PREFAB_CONTROLS_CBattlePrepareBonusPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 4)                                     \
  ARRAY(img_bonus, Image, 11, 4)
class CBattlePrepareBonusPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CBattlePrepareBonusPrefab";
  static constexpr const char* kLayout = "/gui/pve_guanqia_jiangli.gui";
  explicit CBattlePrepareBonusPrefab(engine::Scene* scene);
  PREFAB_CONTROLS(PREFAB_CONTROLS_CBattlePrepareBonusPrefab)
  void Init(int mission_id);
};

#define PREFAB_CONTROLS_CBattlePrepareInfoPrefab(ONE, ARRAY) \
  ONE(lb_name, Label, 3)                                     \
  ONE(lb_number, Label, 4)                                   \
  ONE(img_icon, Image, 5)
class CBattlePrepareInfoPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CBattlePrepareInfoPrefab";
  static constexpr const char* kLayout = "/gui/pve_guanqia_xinxi.gui";
  explicit CBattlePrepareInfoPrefab(engine::Scene* scene);
  PREFAB_CONTROLS(PREFAB_CONTROLS_CBattlePrepareInfoPrefab)
  void Init(int mission_id);
};

class CBattlePrepareUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CBattlePrepareUI";
  explicit CBattlePrepareUI(std::string name);

  CBattlePrepareFirePrefab* ui_main = nullptr;
  CBattlePrepareHeroPrefab* ui_hero = nullptr;
  CBattlePrepareExitPrefab* ui_exit = nullptr;
  CBattlePrepareBonusPrefab* ui_bonus = nullptr;
  CBattlePrepareInfoPrefab* ui_info = nullptr;

 protected:
  void VirtualShow() override;
  void VirtualHide() override;
};

namespace ui_battle_prepare {
// The module's load: registers CBattlePrepareUI.
void Init();
}  // namespace ui_battle_prepare

}  // namespace game
