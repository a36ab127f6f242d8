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

namespace game {

class CVanoCommonBgPrefab;

// The way value of the hero's row; "" without one.
std::string g_fnHeroGetWay(int64_t hero_id);

// A form of the screen: filled by its owner, refreshed every second while current.
class CHeroGetFormPrefab : public CPrefabGui {
 public:
  using CPrefabGui::CPrefabGui;
  virtual void Refresh() {}
};

class CHeroGetOtherPrefab : public CHeroGetFormPrefab {
 public:
  static constexpr const char* kTypeName = "CHeroGetOtherPrefab";
  static constexpr const char* kLayout = "/gui/hero_tip04.gui";
  explicit CHeroGetOtherPrefab(engine::Scene* scene);

  std::string get_path;
  int64_t hero_id = 0;
  engine::Control* btn_close = nullptr;  // 1
  engine::Control* btn_way = nullptr;    // 2
  engine::Control* lb_title = nullptr;   // 3
  engine::Control* lb_body = nullptr;    // 4
  engine::Control* lb_body2 = nullptr;   // 5

  void Init(std::string value, int64_t hero);
  void OnWayClick();

 private:
  void GiftBag();
};

class CHeroGetPVEPrefab : public CHeroGetFormPrefab {
 public:
  static constexpr const char* kTypeName = "CHeroGetPVEPrefab";
  static constexpr const char* kLayout = "/gui/hero_tip02.gui";
  explicit CHeroGetPVEPrefab(engine::Scene* scene);

  std::optional<int64_t> _path;  // the mission id
  engine::Control* btn_close = nullptr;  // 1
  engine::Control* btn_go = nullptr;     // 2
  engine::Control* lb_title = nullptr;   // 3
  engine::Control* lb_body = nullptr;    // 4
  engine::Control* lb_stage = nullptr;   // 5
  engine::Control* img_stage = nullptr;  // 6

  // value: a way of kind 1.
  void Init(const std::string& value);
  void OnGoClick();
};

class CHeroInGradePrefab : public CPrefabGui {
 public:
  static constexpr const char* kTypeName = "CHeroInGradePrefab";
  explicit CHeroInGradePrefab(int64_t id);
  int64_t hero_id = 0;

 protected:
  void VirtualScrollListInitFinish() override;
};

class CHeroGetGradePrefab : public CHeroGetFormPrefab {
 public:
  static constexpr const char* kTypeName = "CHeroGetGradePrefab";
  static constexpr const char* kLayout = "/gui/hero_tip03.gui";
  static constexpr const char* kRowLayout = "/gui/hero_tip03_item.gui";
  static constexpr int64_t kRotationBonusRow = 9999;
  explicit CHeroGetGradePrefab(engine::Scene* scene);

  int64_t hero_id = 0;
  int64_t time = 0;
  engine::Control* btn_close = nullptr;  // 1
  engine::Control* img_icon = nullptr;   // 2
  engine::Control* img_got = nullptr;    // 3
  engine::Control* btn_hero = nullptr;   // 4
  engine::Control* lb_title = nullptr;   // 5
  engine::Control* lb_body = nullptr;    // 6
  engine::Control* lb_wait = nullptr;    // 7
  engine::Control* lb_time = nullptr;    // 8
  engine::Control* scl_list = nullptr;   // 9

  void Init(int64_t hero, int64_t end_time);
  void Refresh() override;
};

class Cui_hero_getwayUI final : public CUIBaseController {
 public:
  static constexpr const char* kTypeName = "Cui_hero_getwayUI";
  explicit Cui_hero_getwayUI(std::string name);

  CHeroGetPVEPrefab* ui_way_PVE = nullptr;
  CHeroGetGradePrefab* ui_way_Grade = nullptr;
  CHeroGetOtherPrefab* ui_way_Another = nullptr;
  CHeroGetFormPrefab* ui_main = nullptr;
  CVanoCommonBgPrefab* ui_bg = nullptr;
  engine::TimerId refresh_timer = -1;

  void OnOpen(const engine::EventArgs& args);

 protected:
  void VirtualShow() override;
  void VirtualHide() override;
  void VirtualTimer(engine::TimerId timer_id, double, double, double, double) override;
};

// Closes the screen stack and opens the hero's details at maximum values over the hero window.
void g_fnHeroGetWayShowHero(int64_t hero_id);

namespace ui_hero_getway {
// The module's load: registers the screen.
void Init();
}  // namespace ui_hero_getway

}  // namespace game
