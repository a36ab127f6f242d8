// Two overlays of the main screen: the banner that rolls the server's carousel announcements
// across the top one after another at a constant speed, and the coordinate box over the world
// map showing the grid position under the camera, with the ways to the bookmarks and the
// overview map.
#pragma once
#include <optional>
#include <string>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "layouts/main_coordinate.h"
#include "layouts/maincity_msg_top.h"

namespace game {

// Layout units a second.
inline constexpr double kBannerSpeed = 59.5;

#define PREFAB_CONTROLS_CMainCityMsgTopPrefab LAYOUT_maincity_msg_top
class CMainCityMsgTopPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CMainCityMsgTopPrefab, "/gui/maincity_msg_top.gui")

  void RefreshData();
  void RollMsg(const std::string& content);
  void HandleStopMove();
  // Where the label stands now: mid-roll, by the time since the roll began.
  double CurrentX() const;

  double old_x = 0, old_y = 0;
  bool rolling = false;

 protected:
  void VirtualShowed() override;

 private:
  int move_ = 0;
  double roll_from_x_ = 0;
  double roll_started_ = 0;
};

class CMainCityMsgTopUI final : public CUIBaseController {
  PREFAB_SCREEN(CMainCityMsgTopUI)
  CMainCityMsgTopPrefab* maincity_msg_top = nullptr;

 protected:
  SCREEN_SHOW_HIDE
};

#define PREFAB_CONTROLS_CMainCoordinatePrefab LAYOUT_main_coordinate
class CMainCoordinatePrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CMainCoordinatePrefab, "/gui/main_coordinate.gui")
  void Update();
  int grid_x = 0, grid_y = 0;

 protected:
  void VirtualShowed() override;
};

class CMainCoordinateUI final : public CUIBaseController {
  PREFAB_SCREEN(CMainCoordinateUI)
  static constexpr double kRefreshSeconds = 0.033;
  CMainCoordinatePrefab* prefab = nullptr;
  std::optional<engine::TimerId> timer;

 protected:
  SCREEN_SHOW_HIDE_TIMER
};

SCREEN_MODULE(ui_main_city_msg_top)

}  // namespace game
