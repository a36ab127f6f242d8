// The hero get-way screen: how a hero is obtained, by the way value of its hero row, in one of
// three forms (the general way with its button, the campaign mission, and the activity-hero
// rotation with its countdown), each leading where the hero can be had.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "layouts/hero_tip02.h"
#include "layouts/hero_tip03.h"
#include "layouts/hero_tip03_item.h"
#include "layouts/hero_tip04.h"

namespace game {


// The way value of the hero's row; "" without one.
std::string g_fnHeroGetWay(int64_t hero_id);

// A form of the screen: filled by its owner, refreshed every second while current.
class CHeroGetFormPrefab : public CPrefabGui {
 public:
  using CPrefabGui::CPrefabGui;
  virtual void Refresh() {}
};

#define PREFAB_CONTROLS_CHeroGetOtherPrefab LAYOUT_hero_tip04
class CHeroGetOtherPrefab : public CHeroGetFormPrefab {
  PREFAB_SCENE_PIECE(CHeroGetOtherPrefab, "/gui/hero_tip04.gui")

  std::string get_path;
  int64_t hero_id = 0;

  void Init(std::string value, int64_t hero);
  void OnWayClick();

 private:
  void GiftBag();
};

#define PREFAB_CONTROLS_CHeroGetPVEPrefab LAYOUT_hero_tip02
class CHeroGetPVEPrefab : public CHeroGetFormPrefab {
  PREFAB_SCENE_PIECE(CHeroGetPVEPrefab, "/gui/hero_tip02.gui")

  std::optional<int64_t> _path;  // the mission id

  // value: a way of kind 1.
  void Init(const std::string& value);
  void OnGoClick();
};

#define PREFAB_CONTROLS_CHeroInGradePrefab LAYOUT_hero_tip03_item
class CHeroInGradePrefab : public CPrefabGui {
  PREFAB_PIECE(CHeroInGradePrefab)
  explicit CHeroInGradePrefab(int64_t id);
  int64_t hero_id = 0;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CHeroGetGradePrefab LAYOUT_hero_tip03
class CHeroGetGradePrefab : public CHeroGetFormPrefab {
  PREFAB_SCENE_PIECE(CHeroGetGradePrefab, "/gui/hero_tip03.gui")
  static constexpr const char* kRowLayout = "/gui/hero_tip03_item.gui";
  static constexpr int64_t kRotationBonusRow = 9999;

  int64_t hero_id = 0;
  int64_t time = 0;

  void Init(int64_t hero, int64_t end_time);
  void Refresh() override;
};

class Cui_hero_getwayUI final : public CFramedScreen {
  PREFAB_SCREEN(Cui_hero_getwayUI)

  CHeroGetPVEPrefab* ui_way_PVE = nullptr;
  CHeroGetGradePrefab* ui_way_Grade = nullptr;
  CHeroGetOtherPrefab* ui_way_Another = nullptr;
  CHeroGetFormPrefab* ui_main = nullptr;
  engine::TimerId refresh_timer = -1;

  void OnOpen(const engine::EventArgs& args);

 protected:
  SCREEN_SHOW_HIDE_TIMER
};

// Closes the screen stack and opens the hero's details at maximum values over the hero window.
void g_fnHeroGetWayShowHero(int64_t hero_id);

SCREEN_MODULE(ui_hero_getway)

}  // namespace game
