// The pieces several building and research screens derive from: the top section of a building's
// main screen, the item list of a running job with its diamond finish, the quantity tip for one
// chosen item, and the separator row of scroll lists.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/gui/gui.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/building/building_info.h"
#include "game/script/common/common_prefab.h"
#include "game/script/common/update_add_or_sub.h"
#include "game/script/utils/utils_gui.h"
#include "layouts/tech_jiasu.h"
#include "layouts/tech_jiasu_tip.h"

namespace game {

// The upgrade button's look by the upgrade's state: its text key, image and effect colour.
struct CUpgradeButtonLook {
  const char* text;
  const char* image;
  GuiColor effect;
};
const CUpgradeButtonLook& g_fnUpgradeButtonLook(bool running, bool vip_free);

// The top section of a building's main screen. The derived class loads its own layout, which
// holds these standard controls.
#define PREFAB_CONTROLS_CBuildingBasicsPrefab(ONE, ARRAY) \
  ONE(btn_building_info, Button, 1)                       \
  ONE(img_building_icon, Image, 2)                        \
  ONE(lb_building_name, Label, 3)                         \
  ONE(lb_building_level, Label, 4)                        \
  ONE(pro_time, Progress, 5)                              \
  ONE(img_pro_bg, Image, 6)                               \
  ONE(lb_building_up, Label, 7)                           \
  ONE(btn_building_up, Button, 8)                         \
  ONE(par_level_up, Particle, 9)
class CBuildingBasicsPrefab : public CPrefabGui {
 public:
  static constexpr const char* kBuildSound = "/sound/environment_outside_built_01.wav";
  static constexpr const char* kSkillSound = "/sound/heroskill_discharge.wav";

  using CPrefabGui::CPrefabGui;

  PREFAB_CONTROLS(PREFAB_CONTROLS_CBuildingBasicsPrefab)
  // The maximum-level badge: a derived class whose layout shows one hands its declared control.
  engine::Control* img_building_max = nullptr;
  BuildingPtr building_info;
  int32_t building_id = 0;
  int sound_timer = 0;

  void CBuildingBasicsPrefab_ControllerInit();
  // The arguments are those of the building-update event: its second text, its integer and its
  // first text (the slot), or none.
  void CBuildingBasicsPrefab_UpdateLvUp(std::optional<std::string> gained = std::nullopt,
                                        std::optional<int32_t> kind = std::nullopt,
                                        std::optional<std::string> slot = std::nullopt);
  void CBuildingBasicsPrefab_UpdateUpgradeButton();
  void CBuildingBasicsPrefab_OnLvUpClick();
  void CBuildingBasicsPrefab_OnDetailsClick();
  void CBuildingBasicsPrefab_UpdateUpgradSound(std::optional<int> counter = std::nullopt);

  // Whether a building-update event of that kind and slot concerns the shown building.
  bool ConcernsThisBuilding(std::optional<int32_t> kind, const std::optional<std::string>& slot) const;
};

// An item row of a job list: icon, corner mark, name with the held count, description, and the
// use button for a held item or the buy button for another.
void g_fnDrawUseOrBuyItemRow(const CItemOne& item, engine::Control* icon, engine::Control* mark, engine::Control* name,
                             engine::Control* desc, engine::Control* button);

// An item row of a job list (row template kItemLayout of CBuildingUseItemMainPrefab): a held
// item's button uses it, another's opens the shop on it.
#define PREFAB_CONTROLS_CUseOrBuyItemRowPrefab(ONE, ARRAY) \
  ONE(img_icon, Image, 1)                                  \
  ONE(lb_value, Label, 2)                                  \
  ONE(lb_name, Label, 3)                                   \
  ONE(lb_desc, Label, 4)                                   \
  ONE(btn_use, Button, 5)
class CUseOrBuyItemRowPrefab : public CPrefabGui {
 public:
  CUseOrBuyItemRowPrefab(std::string_view type_name, ItemPtr item) : CPrefabGui(type_name), item_info(std::move(item)) {}

  ItemPtr item_info;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CUseOrBuyItemRowPrefab)

  // The button's tap: the shop for an item not held, else Use.
  void UseOrBuy();

 protected:
  virtual void Use() = 0;
  void VirtualScrollListInitFinish() override;
};

// Items sorted by use value, highest first; equal values by item id, highest first.
std::vector<ItemPtr> _OrderItemArr(std::vector<ItemPtr> items);

// The item list of a running job with its finish button.
#define PREFAB_CONTROLS_CBuildingUseItemMainPrefab LAYOUT_tech_jiasu
class CBuildingUseItemMainPrefab : public CPrefabGui {
 public:
  static constexpr const char* kLayout = "/gui/tech_jiasu.gui";
  static constexpr const char* kItemLayout = "/gui/tech_jiasu_item.gui";

  CBuildingUseItemMainPrefab(std::string_view type_name, engine::Scene* scene);

  // The owned items (count above 0) and the others, each in the order of _OrderItemArr.
  static std::pair<std::vector<ItemPtr>, std::vector<ItemPtr>> CBuildingUseItemMainPrefab_GetHaveArrAndNoHaveArr(
      const std::vector<ItemPtr>& items);
  // The speed-up items offered for a job `beyond` seconds past the free time: the owned ones,
  // then the others.
  static std::vector<ItemPtr> OfferedSpeedItems(int64_t beyond);

  PREFAB_CONTROLS(PREFAB_CONTROLS_CBuildingUseItemMainPrefab)
};

// The quantity tip for using one chosen item; its knob (btn_roll) slides along a hidden track.
#define PREFAB_CONTROLS_CBuildingUseTipPrefab LAYOUT_tech_jiasu_tip
class CBuildingUseTipPrefab : public CPrefabGui {
 public:
  static constexpr const char* kLayout = "/gui/tech_jiasu_tip.gui";

  // close_event: raised by a tap on the back catcher behind the tip.
  CBuildingUseTipPrefab(std::string_view type_name, engine::Scene* scene, int close_event);

  int32_t item_id = 0;
  int64_t item_use_num = 0;
  std::unique_ptr<CUpdateAddOrSubNumber> add_sub_obj;
  std::unique_ptr<CPimBackBtnPrefab> back_btn;

  // Shown: the title and button texts, a fresh stepper from 0 to the maximum at this moment that
  // sets the count and redraws, and the back catcher.
  void ShowCountControls();
  void HideCountControls() { back_btn->DisableThis(); }
  // The stepper's top and the count again, after the owned count changed.
  void FollowOwned();
  // The title and the two buttons' texts.
  void ShowTexts();
  // What the tip's screen does when it shows; by default ShowCountControls.
  virtual void ShowControls() { ShowCountControls(); }
  virtual void RedrawCount() = 0;

  // The chosen item's use value and owned count; 0 for an item not in the table.
  int64_t ItemValue() const;
  int64_t ItemOwned() const;
  // The chosen item's corner mark and image.
  void DrawItem();

  // The count proposed for a job with `beyond` seconds past the free time: the items that fit in
  // it, at least one, at most those owned.
  static int64_t RecommendCount(int64_t beyond, int64_t value, int64_t owned);
  // Enough items to cover the remaining time, at most those owned.
  static int64_t MaxUseCount(int64_t remain, int64_t value, int64_t owned);

  PREFAB_CONTROLS(PREFAB_CONTROLS_CBuildingUseTipPrefab)

 protected:
  virtual int64_t MaxCount() const = 0;
  // The knob at the count over the maximum (0 without one).
  void PlaceKnob(int64_t max);
  // The count clamped to max, the knob, the bar of the time left after use over the full time,
  // the count label, and the time label red once the count reaches into the free time.
  void DrawCount(int64_t max, int64_t after, int64_t full);
  // The count follows the knob: the fraction of the maximum, rounded down.
  void VirtualDrageCtrlProgress(int button_id, double progress_x, double progress_y) override;
};

// The screen of a quantity tip: a sub-screen over a dimmed backdrop (a frame of kind None without
// buttons), redrawing its tip every second while shown.
class CBuildingUseTipUI : public CFramedScreen {
 public:
  engine::TimerId timer = -1;

 protected:
  explicit CBuildingUseTipUI(std::string name);
  // Makes the tip the screen shows, in front of the backdrop.
  template <class Tip>
  Tip* MakeTip() {
    Tip* tip = CreateFramed<Tip>(gui_scene);
    tip_ = tip;
    return tip;
  }

  SCREEN_SHOW_HIDE_TIMER

 private:
  CBuildingUseTipPrefab* tip_ = nullptr;
};

// A full screen of the building family: the common window frame of kind Big_NoTab around one
// panel, the frame's title, and a one-second timer while shown.
class CBuildingFramedScreen : public CFramedScreen {
 public:
  engine::TimerId timer = -1;

 protected:
  // back: the frame's back action; the close button closes the whole stack.
  CBuildingFramedScreen(std::string name, std::function<void()> back);
  virtual std::string Title() const = 0;
  // Each show, after the frame and panel are shown.
  virtual void Redraw() = 0;
  virtual void Tick() = 0;
  // Makes this the own screen of a main-base building: the building's selection runs open while
  // the screen does not show, and each hide stops the work sound when no screen is left and tells
  // the main base that the building's screen closed.
  void ServeMainBaseBuilding(EMainBaseObjectType building, std::function<void()> open);

  SCREEN_SHOW_HIDE_TIMER

 private:
  std::optional<EMainBaseObjectType> main_base_building_;
};

// Stops the building-work channel when the work sound plays there and no screen is left open.
void g_fnStopBuildingSoundWhenNoScreen();

// A separator row of a scroll list, made from the list's line template.
class CBuildingComLinePrefab : public CPrefabGui {
  PREFAB_TYPE(CBuildingComLinePrefab)
  CBuildingComLinePrefab() : CPrefabGui(kTypeName) {}

 protected:
  explicit CBuildingComLinePrefab(std::string_view type_name) : CPrefabGui(type_name) {}
};

}  // namespace game
