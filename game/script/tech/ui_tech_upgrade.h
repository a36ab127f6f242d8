// The research screen of one technology: its level and effects, what the next level needs with
// a way to each missing part, its time and development points, and the research and
// research-now actions. One controller per technology of the tree, so that the screen of a
// missing precondition opens over the one that needs it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/building/building_prefab.h"
#include "game/script/building/upgrade_screens.h"
#include "game/script/tech/tech_mgr.h"
#include "layouts/tech_xiangqing.h"
#include "layouts/tech_xiangqing_item02.h"

namespace game {

// The controls of a condition row.
#define PREFAB_CONTROLS_CTechConditionRowPrefab LAYOUT_tech_xiangqing_item02
class CTechConditionRowPrefab : public CPrefabGui {
 public:
  using CPrefabGui::CPrefabGui;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CTechConditionRowPrefab)

  virtual void Update() = 0;

 protected:
  // Hides the spare button and, unless kept, the background, then updates.
  void TakeControls(bool keep_background);
  void VirtualScrollListInitFinish() override { TakeControls(false); }
};

class CTechUpgradePreconditionBuildingPrefab : public CTechConditionRowPrefab {
  PREFAB_TYPE(CTechUpgradePreconditionBuildingPrefab)
  explicit CTechUpgradePreconditionBuildingPrefab(int64_t level) : CTechConditionRowPrefab(kTypeName), need_level(level) {}
  int64_t need_level;
  bool met = false;
  void Update() override;
};

class CTechUpgradePreconditionTechPrefab : public CTechConditionRowPrefab {
  PREFAB_TYPE(CTechUpgradePreconditionTechPrefab)
  explicit CTechUpgradePreconditionTechPrefab(CTechNeed need) : CTechConditionRowPrefab(kTypeName), need(std::move(need)) {}
  CTechNeed need;
  bool met = false;
  void Update() override;

 protected:
  void VirtualScrollListInitFinish() override { TakeControls(true); }
};

class CTechUpgradePreconditionUpgradingPrefab : public CTechConditionRowPrefab {
  PREFAB_TYPE(CTechUpgradePreconditionUpgradingPrefab)
  explicit CTechUpgradePreconditionUpgradingPrefab(TechPtr running)
      : CTechConditionRowPrefab(kTypeName), tech(std::move(running)) {}
  TechPtr tech;
  void Update() override;

 protected:
  void VirtualScrollListInitFinish() override { TakeControls(true); }
};

class CTechUpgradeConsumeResourcePrefab : public CTechConditionRowPrefab {
  PREFAB_TYPE(CTechUpgradeConsumeResourcePrefab)
  explicit CTechUpgradeConsumeResourcePrefab(CResourceCost resource);
  CResourceCost cost;
  bool short_of = false;
  void Update() override;
};

class CTechNeedUpItemPrefab : public CTechConditionRowPrefab {
  PREFAB_TYPE(CTechNeedUpItemPrefab)
  explicit CTechNeedUpItemPrefab(int64_t need) : CTechConditionRowPrefab(kTypeName), num(need) {}
  int64_t num;
  void Update() override;
};

#define PREFAB_CONTROLS_CTechUpgradePrefab LAYOUT_tech_xiangqing
class CTechUpgradePrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CTechUpgradePrefab, "/gui/tech_xiangqing.gui")
  static constexpr const char* kHeaderLayout = "/gui/tech_xiangqing_item01.gui";
  static constexpr const char* kRowLayout = "/gui/tech_xiangqing_item02.gui";
  static constexpr const char* kLineLayout = "/gui/tech_xiangqing_item03.gui";

  TechPtr tech;
  int32_t cur_show_level = 0;
  // The running-research rows; none when the list was built without them.
  std::optional<std::vector<CPrefabGui*>> upgrading_items;
  double big_effect_width = 0, big_effect_height = 0;

  void CTechUpgradePrefab_Refresh(std::optional<int32_t> id = std::nullopt);
  void CTechUpgradePrefab_InitConditions();
  void CTechUpgradePreab_OnUpgradeDiamondClicked();
};

class CTechUpgradeUI : public CUpgradeScreenUI {
  PREFAB_TYPE(CTechUpgradeUI)
  // id: the technology this controller serves; none for the base, which never opens.
  CTechUpgradeUI(std::string name, std::optional<int32_t> id);

  CTechUpgradePrefab* ui_main = nullptr;
  TechPtr tech;
  std::optional<int32_t> tech_id;

  void CTechUpgradeUI_OnOpen(int32_t id);
  void CTechUpgradeUI_OnRefresh();

 protected:
  void OnOpen(const engine::EventArgs& args) override { CTechUpgradeUI_OnOpen(args.i); }
  // A tip's close carries a text and leaves this screen open.
  bool ClosedBy(const engine::EventArgs& args) const override { return !args.HasText(1); }
  void OnUpdate(const engine::EventArgs&) override { CTechUpgradeUI_OnRefresh(); }
  std::string Title() const override;
  void Redraw() override { CTechUpgradeUI_OnRefresh(); }
  void Tick() override { CTechUpgradeUI_OnRefresh(); }
};

// The controller names, one per row of the tree table: "CTechUpgradeUI" and the row number.
std::vector<std::string> ETechUiController();

namespace ui_tech_upgrade {
// The module's load: makes and registers the base and one controller per technology.
void Init();
}  // namespace ui_tech_upgrade

}  // namespace game
