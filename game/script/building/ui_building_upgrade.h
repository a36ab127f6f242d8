// The building upgrade screen: one building's next level with what it adds, the buildings it
// waits for, the building under upgrade, its costs and time, and the upgrade, upgrade-now and
// speed-up actions, all sent through the building manager. One screen per base building and per
// resource slot, all of one class.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/building/building_info.h"
#include "game/script/building/building_prefab.h"
#include "game/script/building/upgrade_screens.h"
#include "game/script/common/common_prefab.h"
#include "layouts/building_upgrade.h"
#include "layouts/building_upgrade_item02.h"

namespace game {

// The four controls of a requirement row.
#define PREFAB_CONTROLS_CBuildingRequireRowPrefab LAYOUT_building_upgrade_item02
class CBuildingRequireRowPrefab : public CPrefabGui {
 public:
  using CPrefabGui::CPrefabGui;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CBuildingRequireRowPrefab)
};

class CBuildingNeedBuildingPrefab : public CBuildingRequireRowPrefab {
  PREFAB_TYPE(CBuildingNeedBuildingPrefab)
  explicit CBuildingNeedBuildingPrefab(const CNeedBuildingInfo& need);
  int32_t need_building_id = 0;
  int32_t building_position = 0;
  BuildingPtr building_info;
  bool unmet = false;
  void CBuildingNeedBuildingPrefab_EnterBuilding();

 protected:
  void VirtualScrollListInitFinish() override;
};

class CBuildingExpediteBuildingPrefab : public CBuildingRequireRowPrefab {
  PREFAB_TYPE(CBuildingExpediteBuildingPrefab)
  explicit CBuildingExpediteBuildingPrefab(BuildingPtr building)
      : CBuildingRequireRowPrefab(kTypeName), building_info(std::move(building)) {}
  BuildingPtr building_info;
  void Update();
  void CBuildingExpediteBuildingPrefab_EnterExpedite();

 protected:
  void VirtualScrollListInitFinish() override;
};

// Named after its resource kind, which the refresh finds it by.
class CBuildingNeedMsgItemPrefab : public CBuildingRequireRowPrefab {
  PREFAB_TYPE(CBuildingNeedMsgItemPrefab)
  explicit CBuildingNeedMsgItemPrefab(CResourceCost resource);
  CResourceCost cost;
  void CBuildingNeedMsgItemPrefab_UpdateRes();

 protected:
  void VirtualScrollListInitFinish() override;
};

class CBuildingNeedUpItemPrefab : public CBuildingRequireRowPrefab {
  PREFAB_TYPE(CBuildingNeedUpItemPrefab)
  explicit CBuildingNeedUpItemPrefab(int64_t need) : CBuildingRequireRowPrefab(kTypeName), num(need) {}
  int64_t num;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CBuildingComUpgradePrefab LAYOUT_building_upgrade
class CBuildingComUpgradePrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CBuildingComUpgradePrefab, "/gui/building_upgrade.gui")
  static constexpr const char* kCaptionLayout = "/gui/building_upgrade_item01.gui";
  static constexpr const char* kRequireLayout = "/gui/building_upgrade_item02.gui";
  static constexpr const char* kLineLayout = "/gui/building_upgrade_item03.gui";

  BuildingPtr building_info;
  std::optional<int> cur_expedite_building_idx;

  void CBuildingComUpgradePrefab_UpdateAll(BuildingPtr building = nullptr);
  void CBuildingComUpgradePrefab_RefreshTime();
  void CBuildingComUpgradePrefab_UpdateIsExpedite();
  void CBuildingComUpgradePrefab_UpdateBuildingContent();
  void CBuildingComUpgradePrefab_UpdateBuildingRequire();
  // None when the price tables cannot price it: then nothing may be bought.
  std::optional<int64_t> CBuildingComUpgradePrefab_GetJewelNum() const;
  std::vector<int64_t> CBuildingComUpgradePrefab_GetResNeed() const;
  bool CBuildingComUpgradePrefab_IsPreconditionUnsatisfactory() const;
  bool CBuildingComUpgradePrefab_BuildiingLevelMaxToClose();
  void CBuildingComUpgradePrefab_Upgrade();
  void CBuildingComUpgradePrefab_UpgradeImmediately();
  void CBuildingComUpgradePrefab_EnterExpedite();
  void CBuildingComUpgradePrefab_OpenBuildingDetails();

 private:
  bool Running() const { return building_info && building_info->GetRemainTime() > 0; }
};

class CBuildingComUpgradeUI : public CUpgradeScreenUI {
 public:
  // kind: a base building's kind, or 0 with the resource slot.
  CBuildingComUpgradeUI(std::string name, int32_t kind, int32_t slot);

  CBuildingComUpgradePrefab* building_upgrade_main = nullptr;
  std::optional<int32_t> building_id;
  std::optional<int32_t> building_position;

 protected:
  // The kind, or the slot, of the event is this screen's.
  void OnOpen(const engine::EventArgs& args) override;
  // The close names this screen's slot, or without a slot its kind.
  bool ClosedBy(const engine::EventArgs& args) const override;
  // An update of this screen's building redraws it.
  void OnUpdate(const engine::EventArgs& args) override;
  std::string Title() const override;
  void Redraw() override;
  void Tick() override;

 private:
  BuildingPtr Read(int32_t kind, std::optional<int32_t> slot) const;
};

// The screens' class names: the base name followed by the key.
inline constexpr const char* kMainBuildingComUpgradeUI = "CMainBuildingComUpgradeUI";
inline constexpr const char* kResBuildingComUpgradeUI = "CResBuildingComUpgradeUI";

namespace ui_building_upgrade {
// The module's load: makes and registers the nine screens.
void Init();
}  // namespace ui_building_upgrade

}  // namespace game
