// The world overview map: the whole map as one picture in perspective with markers for the base,
// the forts, a typed coordinate and the camera, whose taps move the world camera; the go-to-
// coordinate input and the location tip beside a typed coordinate's mark.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "game/script/sandtable/sandtable_framed_ui.h"
#include "layouts/sandtable_dingwei02.h"
#include "layouts/sandtable_dingwei_tip.h"

namespace game {

// Only the ends of the place numbers are named, 1 and 9. The seven numbers between them, 2 to 8,
// are the places whose grids fort_grids holds.
#define ENUM_EImportantPlace(X) X(PlyerBase, 1) X(Location, 9)
GAME_DECLARE_ENUM(EImportantPlace, ENUM_EImportantPlace)

// The picture's projection between grids and picture points (origin at its top-left corner).
namespace sandtable_map {
struct SGridRange {
  int min_x = 0, max_x = 1, min_y = 0, max_y = 1;
};
std::pair<double, double> GridToPicture(const SGridRange& range, int x, int y);
// The grid under a picture point; none off the drawn trapezoid.
std::optional<std::pair<int, int>> PictureToGrid(const SGridRange& range, double lx, double ly);
// With both ends counted these bounds span 320 whole values, so the range is not symmetric: it
// reaches 160 below zero but only 159 above.
inline constexpr int kClampMin = -160, kClampMax = 159;
}  // namespace sandtable_map

class CSandtableMapBgPrefab final : public CPrefabGui {
  PREFAB_TYPE(CSandtableMapBgPrefab)
  explicit CSandtableMapBgPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
    Load(scene, "/gui/sandtable_map_background.gui");
  }
};

// In an ARRAY row the last two numbers are the first control number and the count, so the blocks
// must not run into each other: the markers take 11 to 19, the companions 21 to 29, the plates 31
// to 38 and the labels 41 to 48.
#define PREFAB_CONTROLS_CSandtableMapPrefab(ONE, ARRAY) \
  ONE(img_map, Image, 1)                               \
  ONE(btn_res_distribution, Button, 2)                 \
  ONE(btn_position, Button, 3)                         \
  ONE(btn_position_favored, Button, 4)                 \
  ONE(img_cur_position_location, Image, 5)             \
  ARRAY(img_marker, Image, 11, 9)                      \
  ARRAY(img_companion, Image, 21, 9)                   \
  ARRAY(img_plate, Image, 31, 8)                       \
  ARRAY(lb_place, Label, 41, 8)
class CSandtableMapPrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CSandtableMapPrefab, "/gui/sandtable_map.gui")
  double offset_x = 0, offset_y = 0;
  double click_x = 0, click_y = 0;
  bool is_res = false;
  bool is_show_location = false;
  std::vector<std::pair<int, int>> fort_grids;  // of places 2 to 8

  void Init();
  void ShowLocation(int x, int y);
  void HideLocation();
  sandtable_map::SGridRange Range() const;

 private:
  void ImportantPlaceInit(int place, int x, int y);
  void OnMapMouse(const engine::ControlInput& input);
  void Location(int place);
  // These sizes repeat the counts in the control table, 9 for markers and companions and 8 for
  // plates and labels. A count changed in one place has to be changed in the other.
  std::array<std::pair<double, double>, 9> layout_marker_{}, layout_companion_{};
  std::array<std::pair<double, double>, 8> layout_plate_{}, layout_label_{};
};

class CSandtableMapUI final : public CFramedScreen {
  PREFAB_SCREEN(CSandtableMapUI)
  CSandtableMapBgPrefab* ui_map_bg = nullptr;
  CSandtableMapPrefab* ui_sandtable_map_main = nullptr;
};

#define PREFAB_CONTROLS_CSandtableMapLocationPrefab LAYOUT_sandtable_dingwei_tip
class CSandtableMapLocationPrefab final : public CPrefabGui {
  PREFAB_PIECE(CSandtableMapLocationPrefab)
  explicit CSandtableMapLocationPrefab(engine::Scene* scene);
  // Kept in 64 bits, while GridToPicture and ShowLocation take int, so the values need bringing
  // into range before they are passed on as a grid.
  int64_t x = 0, y = 0;

  void Init();
  void UpdatePos(int64_t value, int tag);
  void OnClickLocation();
};

class CSandtableMapLocationUI final : public CSandtableFramedUI<CSandtableMapLocationPrefab> {
  PREFAB_SCREEN(CSandtableMapLocationUI)
};

#define PREFAB_CONTROLS_CSandtableMapLocationTipPrefab LAYOUT_sandtable_dingwei02
class CSandtableMapLocationTipPrefab final : public CPrefabGui {
  PREFAB_PIECE(CSandtableMapLocationTipPrefab)
  explicit CSandtableMapLocationTipPrefab(engine::Scene* scene);
  // Owned by the tip. Both visibility hooks below use it without testing for null, so it has to
  // exist before the tip is first shown or hidden.
  std::unique_ptr<CPimBackBtnPrefab> back_btn;
  int64_t x = 0, y = 0;

  void Init(int64_t tx, int64_t ty, double anchor_x, double anchor_y);
  void OnClickLocation();

 protected:
  void VirtualShowed() override { back_btn->EnableThis(); }
  void VirtualHided() override { back_btn->DisableThis(); }
};

class CSandtableMapLocationTipUI final : public CUIBaseController {
  PREFAB_SCREEN(CSandtableMapLocationTipUI)
  CSandtableMapLocationTipPrefab* ui_main = nullptr;

 protected:
  // ui_main starts as null and is used directly here, so the screen must have its prefab before
  // the first show.
  void VirtualShow() override { ui_main->Visible(true, true); }
  void VirtualHide() override { ui_main->Visible(false); }
};

SCREEN_MODULE(ui_sandtable_map)

}  // namespace game
