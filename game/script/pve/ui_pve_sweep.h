// Sweeps of a passed mission: the panel that sweeps once or N times, and the screen listing the
// rewards of each sweep of the last reply.
#pragma once
#include <optional>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/common/common_prefab.h"
#include "layouts/pve_main_tip03.h"
#include "layouts/pve_main_tip03_01.h"
#include "layouts/pve_main_tip03_02.h"

namespace game {

class CPveMission;
class CBonusReward;

#define PREFAB_CONTROLS_CPveSweepPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                           \
  ONE(btn_close, Button, 2)                         \
  ONE(img_icon, Image, 3)                           \
  ONE(lb_name, Label, 4)                            \
  ONE(lb_order, Label, 5)                           \
  ONE(lb_times, Label, 6)                           \
  ARRAY(img_bonus_bg, Image, 11, 4)                 \
  ARRAY(btn_bonus, Button, 21, 4)                   \
  ARRAY(lb_bonus, Label, 51, 4)                     \
  ONE(btn_sweep_1, Button, 31)                      \
  ONE(lb_cost_1, Label, 32)                         \
  ONE(lb_text_1, Label, 33)                         \
  ONE(btn_sweep_n, Button, 41)                      \
  ONE(lb_cost_n, Label, 42)                         \
  ONE(lb_text_n, Label, 43)
// The panel for one mission at a time. It holds the id and no mission pointer, so Init must name a
// mission before the texts and buttons mean anything.
class CPveSweepPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CPveSweepPrefab, "/gui/pve_main_tip02.gui")

  void Init(int mission_id);
  // Redraws all texts, icons and costs from the current mission; when the mission cannot be found,
  // the old contents stay.
  void Refresh();
  // The plays of one tap of the sweep-N button: plays left (at most ten) and affordable stamina.
  int64_t GetTimes() const;
  // Set by Init; -1 until the first one.
  int mission_id = -1;

 private:
  // Sends the request for that many plays, or does nothing when the mission is missing or refuses
  // the count.
  void Sweep(int64_t times);
  CPveMission* Mission() const;
};

// Opens only for a passed mission and a player whose VIP level reaches the configured limit;
// otherwise a message is shown instead.
class CPveSweepUI final : public CCommonPopupUI {
  PREFAB_SCREEN(CPveSweepUI)
  CPveSweepPrefab* ui_main = nullptr;
};

#define PREFAB_CONTROLS_CPveSweepRewardItemPropPrefab LAYOUT_pve_main_tip03_02
// The innermost item: one reward's icon and its count, written as X5 for five, with a tip on tap.
class CPveSweepRewardItemPropPrefab : public CPrefabGui {
  PREFAB_PIECE(CPveSweepRewardItemPropPrefab)
  CPveSweepRewardItemPropPrefab(int mission_id, int sweep, int idx)
      : CPrefabGui(kTypeName), mission_id(mission_id), sweep(sweep), idx(idx) {}
  // sweep and idx both count from 1: sweep picks the sweep of the last reply, idx the reward
  // inside it.
  int mission_id, sweep, idx;

 protected:
  void VirtualScrollListInitFinish() override;
};

// One cell of a sweep's strip: a one-item list as wide as the cell, holding the reward entry idx.
#define PREFAB_CONTROLS_CPveSweepRewardItemPropContainerPrefab(ONE, ARRAY) ONE(scl_item, ScrollList, 1)
class CPveSweepRewardItemPropContainerPrefab : public CPrefabGui {
  PREFAB_PIECE(CPveSweepRewardItemPropContainerPrefab)
  static constexpr const char* kPropLayout = "/gui/pve_main_tip03_02.gui";
  CPveSweepRewardItemPropContainerPrefab(int mission_id, int sweep, int idx, double width)
      : CPrefabGui(kTypeName), mission_id(mission_id), sweep(sweep), idx(idx), width(width) {}
  int mission_id, sweep, idx;
  // Worked out by the row as the strip width divided by the number of rewards; the layout's own
  // width is replaced by it.
  double width;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CPveSweepRewardItemPrefab LAYOUT_pve_main_tip03_01
// One row of the reward screen: a numbered title and a strip of cells, both filled when the row is
// shown.
class CPveSweepRewardItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CPveSweepRewardItemPrefab)
  static constexpr const char* kCellLayout = "/gui/pve_main_tip03_03.gui";
  CPveSweepRewardItemPrefab(int mission_id, int idx) : CPrefabGui(kTypeName), mission_id(mission_id), idx(idx) {}
  // Clears the strip before rebuilding it, so a row shown twice does not hold its cells twice.
  void UpdateScroll();
  // Here idx is the number of the sweep, counted from 1. The cells receive it as sweep, and their
  // own idx is the reward.
  int mission_id, idx;

 protected:
  void VirtualShowed() override;
};

#define PREFAB_CONTROLS_CPveSweepRewardPrefab LAYOUT_pve_main_tip03
class CPveSweepRewardPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CPveSweepRewardPrefab, "/gui/pve_main_tip03.gui")
  static constexpr const char* kRowLayout = "/gui/pve_main_tip03_01.gui";
  // Rebuilds one row per sweep of the mission's last reply.
  void Init(int mission_id);
};

// Its open event names the mission and is ignored when that mission is unknown or has no sweep
// rewards.
class CPveSweepRewardUI final : public CCommonPopupUI {
  PREFAB_SCREEN(CPveSweepRewardUI)
  CPveSweepRewardPrefab* ui_sweep = nullptr;
};

SCREEN_MODULE(ui_pve_sweep)

}  // namespace game
