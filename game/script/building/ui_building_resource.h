// The resource building screen: one slot's building section with its description, hourly output
// and storage capacity, and the demolition, which goes to the server after a confirmation.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/script/building/building_prefab.h"
#include "game/script/building/ui_building_upgrade.h"

namespace game {

// Hands the base this class's own type name and moves the text in, so a caller's string is
// consumed only if it was passed with std::move.
class CBuildingResContentDescPrefab : public CBuildingContentDescPrefab {
  PREFAB_TYPE(CBuildingResContentDescPrefab)
  explicit CBuildingResContentDescPrefab(std::string text) : CBuildingContentDescPrefab(kTypeName, std::move(text)) {}
};

// A number of the building's resource, with its icon; the add and go buttons hidden.
class CBuildingNeedResItemPrefab : public CBuildingRequireRowPrefab {
  PREFAB_TYPE(CBuildingNeedResItemPrefab)
  CBuildingNeedResItemPrefab(int32_t building_kind, int64_t number)
      : CBuildingRequireRowPrefab(kTypeName), kind(building_kind), num(number) {}
  // Holds a building kind, not a resource kind, so it must not be used directly to look up a held
  // amount.
  int32_t kind;
  int64_t num;

 protected:
  void VirtualScrollListInitFinish() override;
};

class CBuildingResLinePrefab : public CBuildingComLinePrefab {
  PREFAB_TYPE(CBuildingResLinePrefab)
  CBuildingResLinePrefab() : CBuildingComLinePrefab(kTypeName) {}
};

// Each entry gives a control's name, its type and a number that is distinct within the list, 10 to
// 17. The ONE and ARRAY macros come from whoever expands the list; it has no ARRAY entries because
// each control here is single.
#define PREFAB_CONTROLS_CBuildingResourceMainPrefab(ONE, ARRAY) \
  ONE(lb_building_desc, Label, 10)                              \
  ONE(lb_output, Label, 11)                                     \
  ONE(lb_total, Label, 12)                                      \
  ONE(btn_pull_down, Button, 13)                                \
  ONE(btn_pull_down_max, Button, 14)                            \
  ONE(scl_resource, ScrollList, 15)                             \
  ONE(lb_output_caption, Label, 16)                             \
  ONE(lb_total_caption, Label, 17)
class CBuildingResourceMainPrefab : public CBuildingBasicsPrefab {
  PREFAB_SCENE_PIECE(CBuildingResourceMainPrefab, "/gui/building_ziyuantian.gui")

  void CBuildingResourceMainPrefab_UpdateAll(BuildingPtr info, std::optional<std::string> gained = std::nullopt,
                                             std::optional<int32_t> kind = std::nullopt,
                                             std::optional<std::string> slot = std::nullopt);
  void CBuildingResourceMainPrefab_UpdateBuildingContent();
  void CBuildingResourceMainPrefab_UpdateResourceEffect();
  // Has no timing logic of its own; the level-up part of the base does the work, and the screen
  // calls this on each tick.
  void CBuildingResourceMainPrefab_RefreshTime() { CBuildingBasicsPrefab_UpdateLvUp(); }
  void CBuildingResourceMainPrefab_OnDelClick();
  void CBuildingResourceMainPrefab_OnDetailsClick();
};

class CBuildingResourceMainUI final : public CBuildingFramedScreen {
  PREFAB_SCREEN(CBuildingResourceMainUI)

  CBuildingResourceMainPrefab* building_resource_main = nullptr;
  std::optional<int32_t> building_id;
  std::optional<int32_t> building_position;

  // The three extra values are optional, and a plain redraw passes none of them, so the body has
  // to cope with each one being empty.
  void CBuildingResourceMainUI_UpdateUI(std::optional<std::string> gained = std::nullopt,
                                        std::optional<int32_t> kind = std::nullopt,
                                        std::optional<std::string> slot = std::nullopt);

 protected:
  std::string Title() const override;
  void Redraw() override { CBuildingResourceMainUI_UpdateUI(); }
  // Dereferences the prefab pointer without a test, so the prefab must exist before the screen
  // first ticks. It starts as nullptr.
  void Tick() override { building_resource_main->CBuildingResourceMainPrefab_RefreshTime(); }
  void VirtualHide() override;

 private:
  void Open();
};

SCREEN_MODULE(ui_building_resource)

}  // namespace game
