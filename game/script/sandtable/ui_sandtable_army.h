// The army pick before a march: the idle armies on the left, what the picked army carries and how
// long it marches on the right, and March, for gathering at a resource point, attacking a base or
// attacking the nest. Beside it the army detail sub-screen of the popups' army buttons.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/login_res/common/uibase/radio_box.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/army/army_info_mgr.h"
#include "game/script/common/common_prefab.h"
#include "game/script/sandtable/sandtable_framed_ui.h"
#include "game/script/sandtable/sandtable_march_info.h"
#include "layouts/sandtable_main.h"
#include "layouts/sandtable_main_item01.h"
#include "layouts/sandtable_main_item02.h"
#include "layouts/sandtable_xiangqing.h"

namespace game {

class CHexaObject;

// Whole-percent march figures: percents are whole numbers, factors their products.
namespace sandtable_army {
// ceil(100 x (product of (1 + p/100)) - 100) for the given percents.
int64_t ShownPercent(std::initializer_list<int64_t> percents);
// floor(w x product of (1 + p/100)).
int64_t Scaled(int64_t w, std::initializer_list<int64_t> percents);
// ceil(t / (1 + g/100)); t itself for g = -100 or below.
int64_t ShownTime(int64_t t, int64_t group_percent);
}  // namespace sandtable_army

#define PREFAB_CONTROLS_CSandtableArmyLeftPrefab LAYOUT_sandtable_main_item02
class CSandtableArmyLeftPrefab final : public CGameRadioBox {
  PREFAB_PIECE(CSandtableArmyLeftPrefab)
  static constexpr const char* kSlotLayout = "/gui/sandtable_main_item03.gui";
  CSandtableArmyLeftPrefab(CGameRadioBoxManager* group, const SArmyInfo* army, std::optional<int64_t> empty = std::nullopt);
  std::optional<SArmyInfo> army_info;
  std::optional<int64_t> empty_index;

  void UpdateScrollList();
  bool IsMarching() const;
  void OnAdjust();

 protected:
  void VirtualScrollListInitFinish() override;
  void VirtualOnSelected() override;
  void VirtualOnUnSelected() override;
};

#define PREFAB_CONTROLS_CSandtableArmyRight LAYOUT_sandtable_main_item01
class CSandtableArmyRight final : public CPrefabGui {
  PREFAB_PIECE(CSandtableArmyRight)
  CSandtableArmyRight(std::optional<std::string> title, std::string text, std::optional<std::string> image,
                      double offset_x = 0)
      : CPrefabGui(kTypeName), title(std::move(title)), text(std::move(text)), image(std::move(image)),
        offset_x(offset_x) {}
  std::optional<std::string> title;
  std::string text;
  std::optional<std::string> image;
  double offset_x;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CSandtableArmyPrefab LAYOUT_sandtable_main
class CSandtableArmyPrefab : public CPrefabGui {
 public:
  static constexpr const char* kLayout = "/gui/sandtable_main.gui";
  CSandtableArmyPrefab(std::string_view type_name, engine::Scene* scene);
  PREFAB_CONTROLS(PREFAB_CONTROLS_CSandtableArmyPrefab)

  CGameRadioBoxManager box_army_manager;
  std::optional<SArmyInfo> army_info;
  int64_t army_weight = 0;
  std::map<int64_t, double> table_group_buff;
  int grid_x = 0, grid_y = 0;
  std::string function_id;
  int hostility = 0;
  std::weak_ptr<CHexaObject> selected_object;

  void Init();
  void InitInfo(int x, int y, std::string target_id, int hostility_flag);
  void UpdateLeft();
  void UpdateRight(int64_t army_id);
  void OnMarch();

 protected:
  void VirtualShowed() override;
  virtual void VirtualInitInfo() {}
  virtual void VirtualOnMarch() {}
  // Fills the kind's rows; army id 0 writes only the destination.
  virtual void VirtualUpdateRight(int64_t army_id) = 0;
  // The player property's percent and the army's group-skill percent of a property.
  int64_t P(int property) const;
  int64_t G(int property) const;
  void AddRight(std::optional<std::string> title, std::string text, std::optional<std::string> image);
  void SetDestination(const std::string& name);
  // The load and speed rows from a base march time; collection adds the gathering speed factor.
  void AddMarchRows(int64_t march_time, bool collection, bool load);
  // The load the March keeps: floor(W x L), W without a load factor.
  int64_t kept_weight = 0;
};

class CSandtableArmyResourcePrefab final : public CSandtableArmyPrefab {
  PREFAB_TYPE(CSandtableArmyResourcePrefab)
  explicit CSandtableArmyResourcePrefab(engine::Scene* scene) : CSandtableArmyPrefab(kTypeName, scene) {}
  std::shared_ptr<CSandtablePlayerCollection> check_collection;

 protected:
  void VirtualInitInfo() override;
  void VirtualOnMarch() override;
  void VirtualUpdateRight(int64_t army_id) override;
};

class CSandtableArmyBasePrefab final : public CSandtableArmyPrefab {
  PREFAB_TYPE(CSandtableArmyBasePrefab)
  explicit CSandtableArmyBasePrefab(engine::Scene* scene) : CSandtableArmyPrefab(kTypeName, scene) {}

 protected:
  void VirtualOnMarch() override;
  void VirtualUpdateRight(int64_t army_id) override;
};

class CSandtableArmyNestPrefab final : public CSandtableArmyPrefab {
  PREFAB_TYPE(CSandtableArmyNestPrefab)
  explicit CSandtableArmyNestPrefab(engine::Scene* scene) : CSandtableArmyPrefab(kTypeName, scene) {}

 protected:
  void VirtualOnMarch() override;
  void VirtualUpdateRight(int64_t army_id) override;
};

class CSandtableArmyUI final : public CFramedScreen {
  PREFAB_SCREEN(CSandtableArmyUI)
  std::map<EHexaObjectType, CSandtableArmyPrefab*> ui_main;
  EHexaObjectType des_type = EHexaObjectType::None;
  CSandtableArmyPrefab* Current() const;

 protected:
  SCREEN_SHOW_HIDE
};

#define PREFAB_CONTROLS_CSandtableArmyInfoPrefab LAYOUT_sandtable_xiangqing
class CSandtableArmyInfoPrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CSandtableArmyInfoPrefab, "/gui/sandtable_xiangqing.gui")
  static constexpr const char* kItemLayout = "/gui/building_zhujunsuo_item_2.gui";
  void OpenWithHeroList(const std::map<int, CArmyHeroInfo>& heroes);
};

class CSandtableArmyInfoUI final : public CSandtableFramedUI<CSandtableArmyInfoPrefab> {
  PREFAB_SCREEN(CSandtableArmyInfoUI)
  // Fills the detail list and opens the sub-screen.
  static void OpenWithArmyInfo(const std::map<int, CArmyHeroInfo>& heroes);
  void OnOpen() { Init(); }
};

SCREEN_MODULE(ui_sandtable_army)

}  // namespace game
