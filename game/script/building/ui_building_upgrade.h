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
#include "game/script/common/common_prefab.h"

namespace game {

// The four controls of a requirement row.
class CBuildingRequireRowPrefab : public CPrefabGui {
 public:
  using CPrefabGui::CPrefabGui;
  engine::Control* rlb_text = nullptr;  // 1
  engine::Control* img_icon = nullptr;  // 2
  engine::Control* btn_add = nullptr;   // 3
  engine::Control* btn_go = nullptr;    // 4

 protected:
  void VirtualScrollListInitFinish() override;
};

class CBuildingContentDescPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CBuildingContentDescPrefab";
  explicit CBuildingContentDescPrefab(std::string text) : CBuildingContentDescPrefab(kTypeName, std::move(text)) {}
  std::string desc;

 protected:
  CBuildingContentDescPrefab(std::string_view type_name, std::string text)
      : CPrefabGui(type_name), desc(std::move(text)) {}
  void VirtualScrollListInitFinish() override;
};

class CBuildingNeedBuildingPrefab : public CBuildingRequireRowPrefab {
 public:
  static constexpr const char* kTypeName = "CBuildingNeedBuildingPrefab";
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
 public:
  static constexpr const char* kTypeName = "CBuildingExpediteBuildingPrefab";
  explicit CBuildingExpediteBuildingPrefab(BuildingPtr building)
      : CBuildingRequireRowPrefab(kTypeName), building_info(std::move(building)) {}
  BuildingPtr building_info;
  void Update();
  void CBuildingExpediteBuildingPrefab_EnterExpedite();

 protected:
  void VirtualScrollListInitFinish() override;
};

class CBuildingNeedMsgItemPrefab : public CBuildingRequireRowPrefab {
 public:
  static constexpr const char* kTypeName = "CBuildingNeedMsgItemPrefab";
  CBuildingNeedMsgItemPrefab(int kind, int64_t need, bool simple, std::vector<int64_t> needs);
  int type;
  int64_t num;
  bool is_simple;
  std::vector<int64_t> arr_have_type;
  void CBuildingNeedMsgItemPrefab_UpdateRes();
  std::string CBuildingNeedMsgItemPrefab_GetHave() const;
  std::string CBuildingNeedMsgItemPrefab_GetNeed() const;

 protected:
  void VirtualScrollListInitFinish() override;
};

class CBuildingNeedUpItemPrefab : public CBuildingRequireRowPrefab {
 public:
  static constexpr const char* kTypeName = "CBuildingNeedUpItemPrefab";
  explicit CBuildingNeedUpItemPrefab(int64_t need) : CBuildingRequireRowPrefab(kTypeName), num(need) {}
  int64_t num;

 protected:
  void VirtualScrollListInitFinish() override;
};

class CBuildingComUpgradePrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CBuildingComUpgradePrefab";
  static constexpr const char* kLayout = "/gui/building_upgrade.gui";
  static constexpr const char* kCaptionLayout = "/gui/building_upgrade_item01.gui";
  static constexpr const char* kRequireLayout = "/gui/building_upgrade_item02.gui";
  static constexpr const char* kLineLayout = "/gui/building_upgrade_item03.gui";
  explicit CBuildingComUpgradePrefab(engine::Scene* scene);

  BuildingPtr building_info;
  std::optional<int> cur_expedite_building_idx;

  engine::Control* scl_list = nullptr;        // 1
  engine::Control* lb_time = nullptr;         // 2
  engine::Control* btn_details = nullptr;     // 3
  engine::Control* lb_jewel_num = nullptr;    // 4
  engine::Control* img_jewel = nullptr;       // 5
  engine::Control* lb_upgrade_now = nullptr;  // 6
  engine::Control* btn_upgrade_now = nullptr; // 7
  engine::Control* btn_upgrade = nullptr;     // 8
  engine::Control* lb_upgrade = nullptr;      // 9
  engine::Control* img_building = nullptr;    // 10
  engine::Control* img_line = nullptr;        // 11
  engine::Control* lb_name = nullptr;         // 12
  engine::Control* lb_level = nullptr;        // 13
  engine::Control* lb_cur_effect = nullptr;   // 14
  engine::Control* lb_next_effect = nullptr;  // 15
  engine::Control* lb_next_caption = nullptr; // 16
  engine::Control* lb_desc = nullptr;         // 17
  engine::Control* lb_development = nullptr;  // 18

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

class CBuildingComUpgradeUI : public CBuildingFramedScreen {
 public:
  // kind: a base building's kind, or 0 with the resource slot.
  CBuildingComUpgradeUI(std::string name, int32_t kind, int32_t slot);

  CBuildingComUpgradePrefab* building_upgrade_main = nullptr;
  std::optional<int32_t> building_id;
  std::optional<int32_t> building_position;

 protected:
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
