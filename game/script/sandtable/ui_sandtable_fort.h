// The fortress screen: one fort outside the war with its status and countdown, occupant, position
// and buff lines, share, bookmark and rules; the central fort's page adds the notice, title and
// contribution-rank buttons.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/alliance/alliance_fort_mgr.h"
#include "game/script/sandtable/sandtable_fort_frame.h"
#include "layouts/sandtable_xiaoyaosai_item.h"

namespace game {

// An ARRAY entry gives a first number and a length: lb_res starts at 11 with 3 labels and img_atk
// follows at 14, so lengthening it would run into a number already in use. The numbers do not
// follow the names either: lb_soldier1 is 15 while lb_soldier3 is 29.
#define PREFAB_CONTROLS_CSandtableFortPrefab(ONE, ARRAY)                                                  \
  ONE(img_status, Image, 1) ONE(lb_status, Label, 2) ONE(lb_countdown, Label, 3) ONE(btn_help, Button, 4) \
  ONE(lb_chairman, Label, 5) ONE(lb_alliance, Label, 6) ONE(lb_position, Label, 7) ONE(scl_list, ScrollList, 8) \
  ONE(lb_res_title, Label, 9) ONE(lb_soldier_title, Label, 10) ARRAY(lb_res, Label, 11, 3) ARRAY(img_res, Image, 31, 3) \
  ONE(lb_soldier1, Label, 15) ONE(lb_soldier2, Label, 17) ONE(lb_soldier3, Label, 29) ONE(img_soldier1, Image, 18)     \
  ONE(img_soldier2, Image, 19) ONE(img_soldier3, Image, 28) ARRAY(img_soldier_bg, Image, 40, 3) ONE(img_atk, Image, 14) \
  ONE(img_hp, Image, 16) ONE(img_face, Image, 20) ONE(img_face_bg, Image, 302) ONE(btn_share, Button, 21)            \
  ONE(btn_bookmark, Button, 22) ARRAY(img_flag, Image, 23, 3) ONE(lb_no_alliance, Label, 26)
class CSandtableFortPrefab : public CPrefabGui {
  PREFAB_PIECE(CSandtableFortPrefab, "/gui/sandtable_xiaoyaosai.gui")
  static constexpr const char* kItemLayout = "/gui/sandtable_xiaoyaosai_item.gui";
  // The name is a parameter so that the central page, which shares these controls, can pass its
  // own type name.
  explicit CSandtableFortPrefab(engine::Scene* scene, const char* name = kTypeName);

  // Remembers the fort and hides the occupant block.
  void PrepareData(int64_t building_id);
  void Init();
  void UpdateTimer();

  int64_t map_building_id = 0;
  int grid_x = 0, grid_y = 0;

 protected:
  void VirtualShowed() override {}
  // Left empty so the plain fort page adds nothing here. A call from this class's constructor
  // would reach this body even for a central page, because the derived part does not exist yet.
  virtual void VirtualInitScrollList() {}

 private:
  void ShowOccupant(bool shown);
  void FillOccupant(const CAllianceFortInfo& info);
  void FillBuff(const CAllianceFortInfo& info);
  void Share(const engine::ControlInput& input);
  // Carries no data: a weak_ptr taken from it expires when the page is destroyed, so a callback
  // that outlives the page can tell before it touches the object.
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

class CSandtableCentralFortPrefab final : public CSandtableFortPrefab {
  PREFAB_TYPE(CSandtableCentralFortPrefab)
  explicit CSandtableCentralFortPrefab(engine::Scene* scene) : CSandtableFortPrefab(scene, kTypeName) {}

 protected:
  void VirtualInitScrollList() override;
};

#define PREFAB_CONTROLS_CSandtableCentralFortItemPrefab LAYOUT_sandtable_xiaoyaosai_item
class CSandtableCentralFortItemPrefab final : public CPrefabGui {
  PREFAB_PIECE(CSandtableCentralFortItemPrefab)
  explicit CSandtableCentralFortItemPrefab(int64_t building_id) : CPrefabGui(kTypeName), map_building_id(building_id) {}
  int64_t map_building_id;

 protected:
  void VirtualScrollListInitFinish() override;
};

class CSandtableFortUI final : public CSandtableFortFramedUI {
  PREFAB_SCREEN(CSandtableFortUI)
  // Opens the fort screen while the war is closed, else asks for the war rank and opens it.
  void Open(int64_t building_id, const std::string& fortress_id, EFortType type);

  // Stays null until a page is assigned; PageOf hands the null on without a check.
  CSandtableFortPrefab* ui_fort = nullptr;
  CSandtableCentralFortPrefab* ui_central = nullptr;
  EFortType tab = EFortType::Fort;
  // -1 means that no timer is held.
  engine::TimerId timer = -1;

 protected:
  // The answer follows tab at the moment of the call, so the old page has to be hidden before tab
  // changes.
  CPrefabGui* Page() override { return PageOf(tab); }
  SCREEN_SHOW_HIDE_TIMER

 private:
  // Any type other than CentralFort maps to ui_fort, so a new enum value would show the plain
  // page.
  CSandtableFortPrefab* PageOf(EFortType type) {
    return type == EFortType::CentralFort ? static_cast<CSandtableFortPrefab*>(ui_central) : ui_fort;
  }
};

SCREEN_MODULE(ui_sandtable_fort)

}  // namespace game
