// The barracks screen: the barracks' level, effects and reserve, and one row per army with its
// five hero slots, then the free army places and the way to the research of more armies. A row
// opens the army manage screen on a fresh edit copy.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/army/army_info_mgr.h"
#include "game/script/army/army_screen.h"
#include "game/script/building/building_prefab.h"
#include "game/script/hero/hero_info.h"
#include "layouts/building_zhujunsuo_item_1.h"
#include "layouts/building_zhujunsuo_item_3.h"

namespace game {

#define ENUM_EArmyUnlockItemType(X) X(EditArmy, 1) X(Research, 2)
GAME_DECLARE_ENUM(EArmyUnlockItemType, ENUM_EArmyUnlockItemType)

// The technologies that raise the army count.
inline constexpr int32_t kArmyCountTechs[] = {2000, 3100, 2100, 3200, 2300, 4300};

// One hero slot of an army: a slot of the player's own army or another player's hero as the
// world map has it.
#define PREFAB_CONTROLS_CBuildingArmyMainItemPrefab(ONE, ARRAY) \
  ONE(img_soldier, Image, 1)                                   \
  ONE(img_soldier_level, Image, 2)                             \
  ONE(pro_soldier, Progress, 3)                                \
  ONE(img_head, Image, 4)                                      \
  ONE(img_lock, Image, 5)                                      \
  ONE(img_plus, Image, 6)                                      \
  ONE(img_soldier_bg, Image, 7)                                \
  ONE(img_decoration, Image, 8)                                \
  ONE(img_quality, Image, 9)
class CBuildingArmyMainItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CBuildingArmyMainItemPrefab)
  using Slot = std::variant<std::monostate, CProtoFullArmyHero, CArmyHeroInfo>;
  CBuildingArmyMainItemPrefab(int slot_index, bool with_hero, Slot slot = {});

  int index = 0;
  bool unlock = false;
  std::optional<CProtoFullArmyHero> full_army_hero;
  std::optional<CHeroInfo> hero_info;
  SoldierPtr soldier_info;

 protected:
  void VirtualScrollListInitFinish() override;
};

// The item that leads to the barracks or to the research of more armies.
#define PREFAB_CONTROLS_CBuildingArmyUnlockItemPrefab LAYOUT_building_zhujunsuo_item_3
class CBuildingArmyUnlockItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CBuildingArmyUnlockItemPrefab)
  explicit CBuildingArmyUnlockItemPrefab(EArmyUnlockItemType kind) : CPrefabGui(kTypeName), btn_type(kind) {}
  EArmyUnlockItemType btn_type;
  void OnClick();

 protected:
  void VirtualScrollListInitFinish() override;
};

// The research of more armies: the army-count technology whose next level needs the lowest
// research-centre level (equal needs: the higher id) among those below their maximum; none when
// all are at it.
std::optional<int32_t> g_fnNextArmyCountTech();

// One army row, or a free army place when no army is given.
#define PREFAB_CONTROLS_CBuildingArmyMainRowItemPrefab LAYOUT_building_zhujunsuo_item_1
class CBuildingArmyMainRowItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CBuildingArmyMainRowItemPrefab)
  CBuildingArmyMainRowItemPrefab(const SArmyInfo* army, int64_t free_id, std::optional<int64_t> out);

  std::optional<SArmyInfo> army_info;
  int64_t empty_index = 0;
  std::optional<int64_t> is_out;

  void UpdateScrollList();
  void OnClick();

 protected:
  void VirtualScrollListInitFinish() override;
};

// img_level_max is the base's level-maximum badge (img_building_max), which this layout holds.
#define PREFAB_CONTROLS_CBuildingArmyMainPrefab(ONE, ARRAY) \
  ONE(lb_effect_1, Label, 10)                              \
  ONE(lb_effect_2, Label, 11)                              \
  ONE(lb_effect_3, Label, 12)                              \
  ONE(scl_army, ScrollList, 13)                            \
  ONE(pro_reserve, Progress, 14)                           \
  ONE(lb_reserve, Label, 15)                               \
  ONE(img_level_max, Image, 16)                            \
  ONE(btn_reserve_add, Button, 17)
class CBuildingArmyMainPrefab : public CBuildingBasicsPrefab {
  PREFAB_SCENE_PIECE(CBuildingArmyMainPrefab, "/gui/building_zhujunsuo.gui")
  static constexpr const char* kRowLayout = "/gui/building_zhujunsuo_item_1.gui";
  static constexpr const char* kSlotLayout = "/gui/building_zhujunsuo_item_2.gui";
  static constexpr const char* kUnlockLayout = "/gui/building_zhujunsuo_item_3.gui";

  std::optional<int64_t> is_out;

  void Init();
  void Update(std::optional<std::string> gained = std::nullopt, std::optional<int32_t> kind = std::nullopt,
              std::optional<std::string> slot = std::nullopt);
  void TimeUpdate() { Update(); }
  void UpdateScrollList();
  void ReserveAdd();

 protected:
  void VirtualShowed() override;
};

// The subject is every army; the flag of an open from outside the barracks goes to the page.
class CBuildingArmyMainUI final : public CArmyScreenUI<CBuildingArmyMainPrefab> {
  PREFAB_SCREEN(CBuildingArmyMainUI)

  void OnOpen(std::optional<int64_t> flag);
  void OnClose();
  void OnRefresh(const engine::EventArgs& args);

 protected:
  void VirtualOpen(const engine::EventArgs& args) override;
  void VirtualClose(const engine::EventArgs&) override { OnClose(); }
  void VirtualRefill(const engine::EventArgs& args) override { OnRefresh(args); }
  void Tick() override;
};

SCREEN_MODULE(ui_building_army_main)

}  // namespace game
