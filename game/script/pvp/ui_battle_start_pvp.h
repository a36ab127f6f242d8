// The overlay of a PvP replay: both sides face to face (name, level, alliance flag, power and
// first hero), each side's troops with their surviving soldiers, the recorded battle's countdown
// and an exit button that leaves the replay on a second press within 5 seconds.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/battle/client/battle_overlay_ui.h"

namespace game {

#define PREFAB_CONTROLS_CBattlePvpRolePrefab(ONE, ARRAY) \
  ONE(lb_name, Label, 1)                                 \
  ONE(lb_level, Label, 2)                                \
  ONE(lb_power, Label, 3)                                \
  ARRAY(img_flag, Image, 4, 3)                           \
  ONE(lb_hero_name, Label, 11)
class CBattlePvpRolePrefab : public CPrefabGui {
  PREFAB_PIECE(CBattlePvpRolePrefab)
  // name: CBattlePvpRolePrefabLeft or CBattlePvpRolePrefabRight, each with its layout.
  CBattlePvpRolePrefab(engine::Scene* scene, const char* name, const char* layout);

  void Init(const std::string& role_id);
  // Only a visible panel refreshes.
  void Refresh();
  void RefreshInfo();

  std::string role_id;

 private:
  void UpdateFlag(const std::string& alliance_id);
  void SetPower();
};

#define PREFAB_CONTROLS_CBattlePvpArmyPrefab(ONE, ARRAY) ONE(scl_army, ScrollList, 0)
class CBattlePvpArmyPrefab : public CPrefabGui {
  PREFAB_PIECE(CBattlePvpArmyPrefab)
  static constexpr int kRed = 0, kBlue = 1;
  static constexpr const char* kRedLayout = "/gui/pvp_troops_item_red.gui";
  static constexpr const char* kBlueLayout = "/gui/pvp_troops_item_blue.gui";
  // name: CBattlePvpArmyPrefabLeft or CBattlePvpArmyPrefabRight, each with its layout.
  CBattlePvpArmyPrefab(engine::Scene* scene, const char* name, const char* layout);

  void Init(const std::string& role_id);
  void Refresh();

  std::string role_id;
  int template_index = kRed;
};

#define PREFAB_CONTROLS_CBattlePvpArmyItemPrefab(ONE, ARRAY) \
  ONE(img_head, Image, 0)                                    \
  ONE(img_soldier, Image, 1)                                 \
  ONE(lb_count, Label, 2)                                    \
  ONE(btn_select, Maybe, 3)
class CBattlePvpArmyItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CBattlePvpArmyItemPrefab)
  CBattlePvpArmyItemPrefab(std::string role_id, int64_t unit_id);
  void ShowCount();

  std::string role_id;
  int64_t unit_id;

 protected:
  void VirtualScrollListInitFinish() override;
};

// The second press leaves the replay for the state before it.
class CBattleStartPvpExitPrefab : public CBattleExitPrefab {
  PREFAB_TYPE(CBattleStartPvpExitPrefab, "/gui/pvp_exit.gui")
  explicit CBattleStartPvpExitPrefab(engine::Scene* scene);
};

#define PREFAB_CONTROLS_CBattlePvpTimePrefab(ONE, ARRAY) ONE(lb_time, Label, 1)
class CBattlePvpTimePrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CBattlePvpTimePrefab, "/gui/pvp_exit_time.gui")
  void Update(double seconds);
};

class CBattleStartPvpUI final : public CBattleOverlayUI {
  PREFAB_SCREEN(CBattleStartPvpUI)

  CBattlePvpRolePrefab* left_role_prefab = nullptr;
  CBattlePvpRolePrefab* right_role_prefab = nullptr;
  CBattlePvpArmyPrefab* left_army_prefab = nullptr;
  CBattlePvpArmyPrefab* right_army_prefab = nullptr;
  CBattleStartPvpExitPrefab* exit_prefab = nullptr;
  CBattlePvpTimePrefab* time_prefab = nullptr;

 protected:
  SCREEN_SHOW_HIDE
  void Frame() override;

 private:
  std::vector<std::string> roles_;
  std::optional<int64_t> duration_;
};

SCREEN_MODULE(ui_battle_start_pvp)

}  // namespace game
