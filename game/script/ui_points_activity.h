// The points activity window: the current activities down one side and the selected one's page
// with its title, description and countdown, phase rewards with their receive buttons and the
// ranking bands with their rewards.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/timers.h"
#include "game/login_res/common/msgprotoclass/badge_value.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/abstract_item.h"
#include "game/script/common/common_prefab.h"
#include "layouts/activity_jifen.h"
#include "layouts/activity_jifen_item03.h"
#include "layouts/activity_jifen_item04.h"
#include "layouts/activity_jifen_item04_2.h"

namespace game {

// Only pointers to these three types appear below, so declaring them is enough here; code that
// reads their members needs their full definitions.
class CPointsActivity;
class CPointsActivityPhase;
class CPointsActivityRankingPlayer;

#define PREFAB_CONTROLS_CActivityTitleRowPrefab(ONE, ARRAY) \
  ONE(img_selected, Image, 3)                               \
  ONE(img_new, Image, 4)                                    \
  ONE(img_red, Image, 5)
// The marks of a title row of an activity window's list (these activities, the gift packs): the
// selected mark, or else the activity's new or red badge.
class CActivityTitleRowPrefab : public CPrefabGui {
 public:
  PREFAB_CONTROLS(PREFAB_CONTROLS_CActivityTitleRowPrefab)

 protected:
  using CPrefabGui::CPrefabGui;
  // The badge is the activity's; a chosen row shows none.
  void ShowMarks(bool chosen, ECorner badge);
};

// A row carries this list and the one of its base class. The base uses numbers 3 to 5, so 1 and 2
// are free here, and a new control must not reuse a number from either list.
#define PREFAB_CONTROLS_CCPointsActItemPrefab(ONE, ARRAY) \
  ONE(lb_name, Label, 1)                                  \
  ONE(btn_select, Button, 2)
class CCPointsActItemPrefab : public CActivityTitleRowPrefab {
  PREFAB_PIECE(CCPointsActItemPrefab)
  CCPointsActItemPrefab(CPointsActivity* activity, const CPointsActivity* selected);
  // The constructor takes the selection only once, so a row that already exists has to be told
  // here when another activity is chosen.
  void UpdateSelected(const CPointsActivity* selected);

  // A plain pointer that the row does not own: the activity has to stay alive for as long as the
  // row uses it.
  CPointsActivity* activity;

 protected:
  void VirtualScrollListInitFinish() override;

 private:
  // A copy of the pointer handed in, so it does not follow later changes of the host's
  // selected_act.
  const CPointsActivity* selected_;
};

#define PREFAB_CONTROLS_CCPointsActInfoTitleItemPrefab(ONE, ARRAY) ONE(lb_title, Label, 1)
// The constructor only stores the activity and the type name. Work on lb_title belongs in
// VirtualScrollListInitFinish, once the row has its controls.
class CCPointsActInfoTitleItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CCPointsActInfoTitleItemPrefab)
  explicit CCPointsActInfoTitleItemPrefab(CPointsActivity* activity) : CPrefabGui(kTypeName), activity(activity) {}
  CPointsActivity* activity;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CCPointsActInfoDescItemPrefab LAYOUT_activity_jifen_item03
class CCPointsActInfoDescItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CCPointsActInfoDescItemPrefab)
  explicit CCPointsActInfoDescItemPrefab(CPointsActivity* activity) : CPrefabGui(kTypeName), activity(activity) {}
  // Apart from the fill hook, so that the time left can be renewed on a row that is already in
  // place.
  void Countdown();
  CPointsActivity* activity;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CCPointsAbstractItemsPrefab LAYOUT_activity_jifen_item04_2
class CCPointsAbstractItemsPrefab : public CPrefabGui {
  PREFAB_PIECE(CCPointsAbstractItemsPrefab)
  explicit CCPointsAbstractItemsPrefab(CAbstractItem item) : CPrefabGui(kTypeName), abstract_item(std::move(item)) {}
  // Held by value and moved in from the argument, so the icon does not depend on the reward list
  // it was made from.
  CAbstractItem abstract_item;

 protected:
  void VirtualScrollListInitFinish() override;
};

// A line of up to four reward icons.
#define PREFAB_CONTROLS_CCPointsAbstractLinePrefab(ONE, ARRAY) ONE(scl_items, ScrollList, 1)
class CCPointsAbstractLinePrefab : public CPrefabGui {
  PREFAB_PIECE(CCPointsAbstractLinePrefab)
  static constexpr const char* kItemLayout = "/gui/activity_jifen_item04_2.gui";
  // The height of one line. At four icons a line, five rewards need two lines, which measure 220
  // together.
  static constexpr double kHeight = 110;
  CCPointsAbstractLinePrefab() : CPrefabGui(kTypeName) {}
  // Appends without counting, so keeping to four icons a line is up to the caller.
  void Add(const CAbstractItem& item) { AddScrollListNode<CCPointsAbstractItemsPrefab>(scl_items, 0, item); }

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CCPointsActInfoPhaseItemPrefab LAYOUT_activity_jifen_item04
// A phase row, or a ranking band on the same layout.
class CCPointsActInfoPhaseItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CCPointsActInfoPhaseItemPrefab)
  static constexpr const char* kLineLayout = "/gui/activity_jifen_item04_1.gui";
  CCPointsActInfoPhaseItemPrefab(const CPointsActivityPhase* phase, bool is_show)
      : CPrefabGui(kTypeName), phase(phase), is_show(is_show) {}
  // Null when the object is a ranking band, because that class passes nullptr to this constructor.
  // Code shared by both kinds of row, such as ShowRewards, must not rely on it.
  const CPointsActivityPhase* phase;
  bool is_show;

 protected:
  void VirtualScrollListInitFinish() override;
  // Lines of four; the row grows by their height.
  void ShowRewards(const std::vector<CAbstractItem>& items);
};

class CCPointsActInfoRankItemPrefab : public CCPointsActInfoPhaseItemPrefab {
  PREFAB_TYPE(CCPointsActInfoRankItemPrefab)
  explicit CCPointsActInfoRankItemPrefab(const CPointsActivityRankingPlayer* band)
      : CCPointsActInfoPhaseItemPrefab(nullptr, false), ranking_player(band) {}
  // Takes the place of phase as the band's source of data; like phase it is not owned and must
  // outlive the row.
  const CPointsActivityRankingPlayer* ranking_player;

 protected:
  // Replaces the phase row's fill. Both phase and is_show are empty in a band, null and false, so
  // nothing here may read through phase.
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CCPointsActFortRankPrefab(ONE, ARRAY) ONE(btn_rank, Button, 302)
class CCPointsActFortRankPrefab : public CPrefabGui {
  PREFAB_PIECE(CCPointsActFortRankPrefab)
  CCPointsActFortRankPrefab() : CPrefabGui(kTypeName) {}

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CActivityPrefab LAYOUT_activity_jifen
// Common ground of the two hosts: the activity list and the selection. What differs between them
// hangs on VirtualCActivityPrefabOnRefresh, which does nothing here and is overridden by both to
// redraw their own page.
class CActivityPrefab : public CPrefabGui {
 public:
  static constexpr const char* kLayout = "/gui/activity_jifen.gui";
  static constexpr const char* template1 = "/gui/activity_jifen_item01.gui";
  CActivityPrefab(const char* type_name, engine::Scene* scene);
  void OnSelectedAct(CPointsActivity* activity);
  void UpdateActivityScroll();
  virtual void VirtualCActivityPrefabOnRefresh() {}

  // Null until an activity is selected, so code that refreshes the page has to allow for no
  // selection. The pointer is not owned.
  CPointsActivity* selected_act = nullptr;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CActivityPrefab)
};

class CPointsActivityPrefab final : public CActivityPrefab {
  PREFAB_TYPE(CPointsActivityPrefab)
  static constexpr const char* template2 = "/gui/activity_jifen_item02.gui";
  static constexpr const char* template3 = "/gui/activity_jifen_item03.gui";
  // The same layout serves phase rows and ranking bands, so a change to it affects both.
  static constexpr const char* template4 = "/gui/activity_jifen_item04.gui";
  static constexpr const char* template5 = "/gui/activity_jifen_item05.gui";
  explicit CPointsActivityPrefab(engine::Scene* scene);
  void VirtualCActivityPrefabOnRefresh() override;
  // Takes an id, not a pointer, as does OnPhaseRefresh; an id can be compared with the selected
  // activity even when the activity it names is gone.
  void OnActivityStop(int32_t id);
  void OnPhaseRefresh(int32_t id);
  void Countdown();
};

// The festival host: the festival's tab 1 (main), 2 (phase rewards) or 3 (member ranking), kept
// across selections and closing.
class CAlliacneActivityPrefab final : public CActivityPrefab {
  PREFAB_TYPE(CAlliacneActivityPrefab)
  explicit CAlliacneActivityPrefab(engine::Scene* scene);
  // The general refresh names no tab, which leaves the current one open; a caller that wants a
  // certain tab passes its number to OnRefresh.
  void VirtualCActivityPrefabOnRefresh() override { OnRefresh(std::nullopt); }
  void OnRefresh(std::optional<int> shown_tab);
  void UpdateRoleInfo();
  void UpdateTimer();
  int tab = 1;

 private:
  void BuildMain();
  void BuildRewards();
  void BuildRanking();
};

class CPointsActivityUI final : public CFramedScreen {
  PREFAB_SCREEN(CPointsActivityUI)

  void OnOpen(std::optional<int32_t> id);
  void OnActivityInfoRefresh();
  void OnRefreshSelected(int32_t id);

  // The selected activity's page: the festival's or that of the others.
  CPointsActivityPrefab* ui_main = nullptr;
  // Each host has a selected_act of its own, so the two can differ. The window's own record of the
  // selection is select.
  CAlliacneActivityPrefab* ui_allaince_activity = nullptr;
  // Empty while nothing is selected. As an id it cannot dangle when activity objects are replaced,
  // unlike the pointers in the hosts.
  std::optional<int32_t> select;
  // Holds -1 until a countdown timer has been started.
  engine::TimerId countdown_timer = -1;

 protected:
  SCREEN_SHOW_HIDE_TIMER
};

SCREEN_MODULE(ui_points_activity)

}  // namespace game
