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
#include "game/script/building/building_prefab.h"
#include "game/script/hero/hero_info.h"

namespace game {

#define ENUM_EArmyUnlockItemType(X) X(EditArmy, 1) X(Research, 2)
GAME_DECLARE_ENUM(EArmyUnlockItemType, ENUM_EArmyUnlockItemType)

// The technologies that raise the army count.
inline constexpr int32_t kArmyCountTechs[] = {2000, 3100, 2100, 3200, 2300, 4300};

// One hero slot of an army: a slot of the player's own army or another player's hero as the
// world map has it.
class CBuildingArmyMainItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CBuildingArmyMainItemPrefab";
  using Slot = std::variant<std::monostate, CProtoFullArmyHero, CArmyHeroInfo>;
  CBuildingArmyMainItemPrefab(int slot_index, bool with_hero, Slot slot = {});

  int index = 0;
  bool unlock = false;
  std::optional<CProtoFullArmyHero> full_army_hero;
  std::optional<CHeroInfo> hero_info;
  SoldierPtr soldier_info;

  engine::Control* img_soldier = nullptr;        // 1
  engine::Control* img_soldier_level = nullptr;  // 2
  engine::Control* pro_soldier = nullptr;        // 3
  engine::Control* img_head = nullptr;           // 4
  engine::Control* img_lock = nullptr;           // 5
  engine::Control* img_plus = nullptr;           // 6
  engine::Control* img_soldier_bg = nullptr;     // 7
  engine::Control* img_decoration = nullptr;     // 8
  engine::Control* img_quality = nullptr;        // 9

 protected:
  void VirtualScrollListInitFinish() override;
};

// The item that leads to the barracks or to the research of more armies.
class CBuildingArmyUnlockItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CBuildingArmyUnlockItemPrefab";
  explicit CBuildingArmyUnlockItemPrefab(EArmyUnlockItemType kind) : CPrefabGui(kTypeName), btn_type(kind) {}
  EArmyUnlockItemType btn_type;
  void OnClick();

  engine::Control* lb_text = nullptr;  // 1
  engine::Control* img_bg = nullptr;   // 2
  engine::Control* btn_go = nullptr;   // 3

 protected:
  void VirtualScrollListInitFinish() override;
};

// The research of more armies: the army-count technology whose next level needs the lowest
// research-centre level (equal needs: the higher id) among those below their maximum; none when
// all are at it.
std::optional<int32_t> g_fnNextArmyCountTech();

// One army row, or a free army place when no army is given.
class CBuildingArmyMainRowItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CBuildingArmyMainRowItemPrefab";
  CBuildingArmyMainRowItemPrefab(const SArmyInfo* army, int64_t free_id, std::optional<int64_t> out);

  std::optional<SArmyInfo> army_info;
  int64_t empty_index = 0;
  std::optional<int64_t> is_out;

  engine::Control* lb_battle_point = nullptr;   // 1
  engine::Control* img_battle_point = nullptr;  // 2
  engine::Control* img_auto_supply = nullptr;   // 3
  engine::Control* lb_marching = nullptr;       // 4
  engine::Control* scl_slot = nullptr;          // 5
  engine::Control* btn_open = nullptr;          // 6
  engine::Control* img_bg = nullptr;            // 7
  engine::Control* btn_adjust = nullptr;        // 8

  void UpdateScrollList();
  void OnClick();

 protected:
  void VirtualScrollListInitFinish() override;
};

class CBuildingArmyMainPrefab : public CBuildingBasicsPrefab {
 public:
  static constexpr const char* kTypeName = "CBuildingArmyMainPrefab";
  static constexpr const char* kLayout = "/gui/building_zhujunsuo.gui";
  static constexpr const char* kRowLayout = "/gui/building_zhujunsuo_item_1.gui";
  static constexpr const char* kSlotLayout = "/gui/building_zhujunsuo_item_2.gui";
  static constexpr const char* kUnlockLayout = "/gui/building_zhujunsuo_item_3.gui";
  explicit CBuildingArmyMainPrefab(engine::Scene* scene);

  std::optional<int64_t> is_out;

  engine::Control* lb_effect_1 = nullptr;      // 10
  engine::Control* lb_effect_2 = nullptr;      // 11
  engine::Control* lb_effect_3 = nullptr;      // 12
  engine::Control* scl_army = nullptr;         // 13
  engine::Control* pro_reserve = nullptr;      // 14
  engine::Control* lb_reserve = nullptr;       // 15
  engine::Control* btn_reserve_add = nullptr;  // 17

  void Init();
  void Update(std::optional<std::string> gained = std::nullopt, std::optional<int32_t> kind = std::nullopt,
              std::optional<std::string> slot = std::nullopt);
  void TimeUpdate() { Update(); }
  void UpdateScrollList();
  void ReserveAdd();

 protected:
  void VirtualShowed() override;
};

class CBuildingArmyMainUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "CBuildingArmyMainUI";
  explicit CBuildingArmyMainUI(std::string name);

  CBuildingArmyMainPrefab* ui_main = nullptr;
  CVanoCommonBgPrefab* building_bg = nullptr;
  engine::TimerId timer = -1;

  void OnOpen(std::optional<int64_t> flag);
  void OnClose();
  void OnRefresh(const engine::EventArgs& args);

 protected:
  void VirtualShow() override;
  void VirtualHide() override;
  void VirtualTimer(engine::TimerId timer_id, double, double, double, double) override;
  void VirtualManagerReturnableStateChanged(bool returnable) override;
};

namespace ui_building_army_main {
// The module's load: registers the barracks screen.
void Init();
}  // namespace ui_building_army_main

}  // namespace game
