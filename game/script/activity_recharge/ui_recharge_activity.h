// The gift-pack window: the live recharge offers as a title list beside the page of the selected
// offer, the one-second countdown, the payment reports that mark a product as awaiting the
// server, the rule by which a diamond offer is bought, and its confirmation with the
// do-not-ask-again toggle.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/timers.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "game/script/ui_points_activity.h"
#include "layouts/activity_libao_goumai_tip.h"

namespace game {

class CRechargeActivity;

#define PREFAB_CONTROLS_CRechargeActivityTitlePrefab(ONE, ARRAY) \
  ONE(btn_select, Button, 1)                                     \
  ONE(lb_name, Label, 2)
// One row of a page's title list.
class CRechargeActivityTitlePrefab final : public CActivityTitleRowPrefab {
  PREFAB_PIECE(CRechargeActivityTitlePrefab)
  CRechargeActivityTitlePrefab(CRechargeActivity* activity, const CRechargeActivity* selected);
  CRechargeActivity* activity;

 protected:
  void VirtualScrollListInitFinish() override;

 private:
  const CRechargeActivity* selected_;
};

#define PREFAB_CONTROLS_CRechargeActivityPrefab(ONE, ARRAY) ONE(scl_activity, ScrollList, 100)
// The base of every page: its title list and the offer it shows.
class CRechargeActivityPrefab : public CPrefabGui {
 public:
  static constexpr const char* kTitleLayout = "/gui/recharge_shouchong_item1.gui";
  // Loads the layout under the name given.
  CRechargeActivityPrefab(const char* type_name, engine::Scene* scene, const char* layout, std::string name,
                          int32_t kind);

  void OnSelectedAct(CRechargeActivity* offer, std::optional<double> scroll);
  void UpdateActivityScroll(std::optional<double> scroll);
  std::optional<double> ScrollPosition() const;

  virtual void VirtualCActivityPrefabOnRefresh() {}
  virtual void VirtualCActivityPrefabOnRefreshTime() {}
  virtual void VirtualCActivityPrefabOnClickBuy() {}
  virtual void VirtualCActivityPrefabOnRefreshItem() {}

  int32_t kind;
  CRechargeActivity* selected_act = nullptr;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CRechargeActivityPrefab)
};

// The diamond purchase rule: the confirmation while it is on, else the purchase when the
// diamonds suffice, else the not-enough-diamonds tip.
void g_fnRechargeActivityBuyWithDiamonds(const CRechargeActivity& offer);
// The order rule of a store-bought fund: "wait_pay_check" while its payment awaits the server.
void g_fnRechargeActivityOrderFund(int32_t recharge_id);

class CRechargeActivityUI final : public CFramedScreen {
  PREFAB_SCREEN(CRechargeActivityUI)

  void OnRefreshSelected(int32_t kind);
  void OnActivityInfoRefresh();
  // The page object that shows the kind; none when no page serves it.
  CRechargeActivityPrefab* RefreshUI(int32_t kind);
  void OnUpdate(int parameter);
  void RechargeRefresh(int status, const std::string& product_id);

  std::map<int32_t, CRechargeActivityPrefab*> arr_ui_recharge_main_prefab;
  std::optional<int32_t> select;
  CRechargeActivityPrefab* ui_main = nullptr;
  engine::TimerId countdown_timer = -1;

 protected:
  SCREEN_SHOW_HIDE_TIMER

 private:
  void NothingLive();
};

#define PREFAB_CONTROLS_CRechargeActivityDiamondTipnPrefab LAYOUT_activity_libao_goumai_tip
class CRechargeActivityDiamondTipnPrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CRechargeActivityDiamondTipnPrefab, "/gui/activity_libao_goumai_tip.gui")
  static constexpr const char* kOn = "/image/gui_2/xuanzhong_002.png";
  static constexpr const char* kOff = "/image/gui_2/xuanzhong_001.png";
  void Init(int32_t kind, int32_t chest, int64_t price);
  void Refresh();

  int32_t tid = 0, chest_id = 0;
  int64_t diamond_num = 0;
  bool select = true;

 private:
  void OnConfirm();
};

class CRechargeActivityDiamondTipUI final : public CFramedScreen {
  PREFAB_SCREEN(CRechargeActivityDiamondTipUI)

  CRechargeActivityDiamondTipnPrefab* ui_diamond_tip = nullptr;
};

SCREEN_MODULE(ui_recharge_activity)

}  // namespace game
