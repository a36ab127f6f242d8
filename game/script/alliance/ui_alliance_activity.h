// The alliance festival's pages in the activity window: the main tab's head, rules, closing
// notice, task list and running task; the phase-reward and member-ranking tabs; and the three
// small screens they open: the rules tip and the pick and abandon confirmations.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/alliance/alliance_activity_mgr.h"
#include "game/script/alliance/redrawn_row_prefab.h"
#include "game/script/common/common_prefab.h"
#include "game/script/game_event.h"
#include "layouts/activity_alliance.h"
#include "layouts/activity_alliance_guize.h"
#include "layouts/activity_alliance_jiangli.h"
#include "layouts/activity_alliance_jiangli_01.h"
#include "layouts/activity_alliance_jiangli_02.h"
#include "layouts/activity_alliance_rankings.h"
#include "layouts/activity_alliance_rankings_01.h"
#include "layouts/activity_alliance_task.h"
#include "layouts/activity_alliance_task_02.h"
#include "layouts/activity_alliance_tasking.h"
#include "layouts/task_everyday_item03.h"

namespace game {

// Rows of the festival host redraw from the manager at every refresh; each row of the host
// answers the host's once-a-second refresh by redrawing.
class CAllianceActPagePrefab : public CRedrawnRowPrefab {
 public:
  using CRedrawnRowPrefab::CRedrawnRowPrefab;

 protected:
  // "done / limit" with the complete mark shown once the limit is reached.
  static void DrawCompleted(engine::Control* label, engine::Control* mark);
};

#define PREFAB_CONTROLS_CAlliacneActivityMainPrefab LAYOUT_activity_alliance
// Head of the main tab. Its controls come from the PREFAB_CONTROLS_ macro that carries the class's
// name, a pairing the other pieces below follow too, so a class and its macro must be renamed
// together.
class CAlliacneActivityMainPrefab : public CAllianceActPagePrefab {
  PREFAB_PIECE(CAlliacneActivityMainPrefab)
  CAlliacneActivityMainPrefab() : CAllianceActPagePrefab(kTypeName) {}
  // Public so that the page can be redrawn from outside as well as through the list's refresh,
  // which arrives by way of Draw. It does nothing while there is no manager.
  void Refresh();

 protected:
  void VirtualScrollListInitFinish() override;
  void Draw() override { Refresh(); }
};

#define PREFAB_CONTROLS_CAlliacneActivityRulesPrefab LAYOUT_activity_alliance_guize
// The rules text sizes the row once at insertion; only the complete count is drawn again later.
class CAlliacneActivityRulesPrefab : public CAllianceActPagePrefab {
  PREFAB_PIECE(CAlliacneActivityRulesPrefab)
  CAlliacneActivityRulesPrefab() : CAllianceActPagePrefab(kTypeName) {}

 protected:
  void VirtualScrollListInitFinish() override;
  void Draw() override;
};

#define PREFAB_CONTROLS_CAlliacneActivityFinishPrefab(ONE, ARRAY) ONE(lb_text, Label, 1)
// Its one text is set in Draw, so the inherited insertion step is enough and no override is
// needed.
class CAlliacneActivityFinishPrefab : public CAllianceActPagePrefab {
  PREFAB_PIECE(CAlliacneActivityFinishPrefab)
  CAlliacneActivityFinishPrefab() : CAllianceActPagePrefab(kTypeName) {}

 protected:
  void Draw() override;
};

#define PREFAB_CONTROLS_CAlliacneActivityTaskSelectPrefab LAYOUT_activity_alliance_task
// Sets no handlers or fixed texts, so it too relies on the inherited insertion step to call Draw.
class CAlliacneActivityTaskSelectPrefab : public CAllianceActPagePrefab {
  PREFAB_PIECE(CAlliacneActivityTaskSelectPrefab)
  CAlliacneActivityTaskSelectPrefab() : CAllianceActPagePrefab(kTypeName) {}

 protected:
  void Draw() override;
};

#define PREFAB_CONTROLS_CAlliacneActivityTaskItemPrefab LAYOUT_activity_alliance_task_02
// One task on the board. Apart from the claimer's name, everything is drawn once from the copy
// below, so a changed task needs a new row.
class CAlliacneActivityTaskItemPrefab : public CAllianceActPagePrefab {
  PREFAB_PIECE(CAlliacneActivityTaskItemPrefab)
  explicit CAlliacneActivityTaskItemPrefab(const CAllianceActivity* task)
      : CAllianceActPagePrefab(kTypeName), task(*task) {}
  // A copy: the board is replaced while the row may still show.
  CAllianceActivity task;

 protected:
  void VirtualScrollListInitFinish() override;
  void Draw() override;
};

#define PREFAB_CONTROLS_CAlliacneActivityTaskLinePrefab(ONE, ARRAY) ONE(scl_tasks, ScrollList, 1)
// A row that holds a list of its own, so that several task items can share one line of the host.
class CAlliacneActivityTaskLinePrefab : public CAllianceActPagePrefab {
  PREFAB_PIECE(CAlliacneActivityTaskLinePrefab)
  static constexpr const char* kItemLayout = "/gui/activity_alliance_task_02.gui";
  CAlliacneActivityTaskLinePrefab() : CAllianceActPagePrefab(kTypeName) {}
  // task must not be null: the item row dereferences it at construction to make its copy, and
  // doesn't keep the pointer.
  void AddNode(const CAllianceActivity* task);

 protected:
  void VirtualScrollListInitFinish() override;
  // The host's refresh reaches only this row, so it is passed on to the inner list; without this
  // the task items would never redraw.
  void Draw() override { RefreshScrollList(scl_tasks); }
};

#define PREFAB_CONTROLS_CAlliacneActivityTaskingPrefab LAYOUT_activity_alliance_tasking
// The player's running task. It holds no copy of the task: Draw and the button handlers ask the
// manager for the current one each time.
class CAlliacneActivityTaskingPrefab : public CAllianceActPagePrefab {
  PREFAB_PIECE(CAlliacneActivityTaskingPrefab)
  static constexpr const char* kNotFinished = "#FF#FF#00#00";
  // Both colours are put into the rich text as they stand, between "/c" and "<".
  static constexpr const char* kFinished = "#FF#B7#EA#08";
  CAlliacneActivityTaskingPrefab() : CAllianceActPagePrefab(kTypeName) {}

 protected:
  void VirtualScrollListInitFinish() override;
  void Draw() override;
};

#define PREFAB_CONTROLS_CAllianceActRankPrefab LAYOUT_activity_alliance_rankings
// Head of the ranking tab with the player's own figures; the members are separate
// CAllianceActRankItemPrefab rows.
class CAllianceActRankPrefab : public CAllianceActPagePrefab {
  PREFAB_PIECE(CAllianceActRankPrefab)
  CAllianceActRankPrefab() : CAllianceActPagePrefab(kTypeName) {}

 protected:
  void VirtualScrollListInitFinish() override;
  void Draw() override;
};

#define PREFAB_CONTROLS_CAllianceActRankItemPrefab LAYOUT_activity_alliance_rankings_01
class CAllianceActRankItemPrefab : public CAllianceActPagePrefab {
  PREFAB_PIECE(CAllianceActRankItemPrefab)
  CAllianceActRankItemPrefab(CAllianceActivityRankRow row, int32_t position)
      : CAllianceActPagePrefab(kTypeName), rank(std::move(row)), index(position) {}
  // Held by value, so the points and the completed count stay as they were when the row was made.
  // Only the name and the limit are looked up again in Draw.
  CAllianceActivityRankRow rank;
  // Shown as it is, so the caller passes the place to display, counted the way it should be read.
  int32_t index;

 protected:
  void VirtualScrollListInitFinish() override;
  void Draw() override;
};

#define PREFAB_CONTROLS_CAllianceActRewardPrefab LAYOUT_activity_alliance_jiangli
// Head of the reward tab. It inherits the empty Draw, so whatever changes during the festival
// belongs in the phase rows.
class CAllianceActRewardPrefab : public CAllianceActPagePrefab {
  PREFAB_PIECE(CAllianceActRewardPrefab)
  CAllianceActRewardPrefab() : CAllianceActPagePrefab(kTypeName) {}

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CAllianceActRewardItemPrefab LAYOUT_task_everyday_item03
// A gold or diamond reward, or an item reward without an item id.
class CAllianceActRewardItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CAllianceActRewardItemPrefab)
  CAllianceActRewardItemPrefab(int32_t type, int32_t count) : CPrefabGui(kTypeName), type(type), count(count) {}
  // Holds the number of an EAllianceActRewardType; the code compares it after a cast, so an
  // unknown number is accepted and just sets no icon.
  int32_t type;
  int32_t count;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CAllianceActRewardPhasePrefab LAYOUT_activity_alliance_jiangli_01
// One phase with its rewards and pick button. The button follows the manager's current phase and
// points at each redraw, while the list of rewards is built once.
class CAllianceActRewardPhasePrefab : public CAllianceActPagePrefab {
  PREFAB_PIECE(CAllianceActRewardPhasePrefab)
  static constexpr const char* kItemLayout = "/gui/task_everyday_item03.gui";
  // reward must not be null. It is copied, so the row doesn't depend on how long the caller's
  // object lives.
  explicit CAllianceActRewardPhasePrefab(const CAllianceActivityReward* reward)
      : CAllianceActPagePrefab(kTypeName), reward(*reward) {}
  CAllianceActivityReward reward;

 protected:
  void VirtualScrollListInitFinish() override;
  void Draw() override;
};

#define PREFAB_CONTROLS_CAllianceActRewardItemUnlockPrefab LAYOUT_activity_alliance_jiangli_02
// Drawn once at insertion: it derives from CPrefabGui directly and so has no Draw that a refresh
// would call.
class CAllianceActRewardItemUnlockPrefab : public CPrefabGui {
  PREFAB_PIECE(CAllianceActRewardItemUnlockPrefab)
  CAllianceActRewardItemUnlockPrefab(int32_t phase, std::optional<int64_t> dvpt)
      : CAllianceActRewardItemUnlockPrefab(kTypeName, phase, dvpt) {}
  int32_t phase;
  // Empty means that there is no figure to announce, and the unlock text stays hidden. A value of
  // 0 still counts as a figure and is shown.
  std::optional<int64_t> dvpt;

 protected:
  // Lets a derived row pass its own type name to CPrefabGui; the public constructor would register
  // it under the base's name.
  CAllianceActRewardItemUnlockPrefab(const char* type_name, int32_t phase, std::optional<int64_t> dvpt)
      : CPrefabGui(type_name), phase(phase), dvpt(dvpt) {}
  void VirtualScrollListInitFinish() override;
  // Called at the end of the insertion step and not from the constructor, where C++ would not yet
  // reach a derived override.
  virtual void VirtualCAllianceActRewardItemUnlockPrefabInit() {}
};

// Reuses the base's controls and unlock text and adds the closing text through the hook. It
// declares only its type, as it has no control list of its own.
class CAllianceActRewardFinishPrefab : public CAllianceActRewardItemUnlockPrefab {
  PREFAB_TYPE(CAllianceActRewardFinishPrefab)
  CAllianceActRewardFinishPrefab(int32_t phase, std::optional<int64_t> dvpt)
      : CAllianceActRewardItemUnlockPrefab(kTypeName, phase, dvpt) {}

 protected:
  void VirtualCAllianceActRewardItemUnlockPrefabInit() override;
};

// The small screens: a popup whose content the open event fills first.
template <class Content>
class CAllianceActSmallUI : public CPiecePopupUI<Content> {
 public:
  // Content must supply kOpenEvent, kCloseEvent, Init(int32_t) and Shown(). The open event's
  // integer goes to the content before the popup's own Init runs, so the popup never starts with
  // the task of an earlier opening. Members are reached through this-> because the base depends on
  // the template parameter and plain names would not be looked up in it.
  explicit CAllianceActSmallUI(std::string name) : CPiecePopupUI<Content>(std::move(name), Content::kCloseEvent) {
    this->SetEventCallback(Content::kOpenEvent, [this](const engine::EventArgs& args) {
      this->ui_main->Init(args.i);
      this->Init();
    });
  }

 protected:
  // Shown runs after the common show step, for content that has to be built when the popup appears
  // and not when its event arrives.
  void VirtualShow() override {
    CCommonPopupUI::VirtualShow();
    this->ui_main->Shown();
  }
};

#define PREFAB_CONTROLS_CAllianceActItemPrefab(ONE, ARRAY) ONE(lb_text, Label, 1)
class CAllianceActItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CAllianceActItemPrefab)
  CAllianceActItemPrefab() : CPrefabGui(kTypeName) {}

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CAllianceActTipPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                                 \
  ONE(scl_text, ScrollList, 2)                            \
  ONE(btn_confirm, Button, 3)
class CAllianceActTipPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CAllianceActTipPrefab, "/gui/activity_alliance_tip04.gui")
  static constexpr const char* kRowLayout = "/gui/activity_alliance_tip04_1.gui";
  static constexpr int kOpenEvent = EVTID::ALLIANCE_ACT_TIP_OPEN;
  static constexpr int kCloseEvent = EVTID::ALLIANCE_ACT_TIP_CLOSE;
  // The open event carries no argument and there is no task to take over, so all the work is done
  // in Shown.
  void Init(int32_t) {}
  void Shown();
};

#define PREFAB_CONTROLS_CAllianceActPickConfirmPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                                         \
  ONE(lb_text, Label, 2)                                          \
  ONE(lb_name, Label, 3)                                          \
  ONE(lb_points, Label, 4)                                        \
  ONE(lb_time, Label, 5)                                          \
  ONE(img_icon, Image, 6)                                         \
  ONE(btn_confirm, Button, 7)                                     \
  ONE(btn_cancel, Button, 8)
class CAllianceActPickConfirmPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CAllianceActPickConfirmPrefab, "/gui/activity_alliance_tip01.gui")
  static constexpr int kOpenEvent = EVTID::ALLIANCE_ACT_PICK_CONFIRM_OPEN;
  static constexpr int kCloseEvent = EVTID::ALLIANCE_ACT_PICK_CONFIRM_CLOSE;
  void Init(int32_t index);
  void Shown() {}
  // Set by each Init and read when confirm is clicked, so the request goes to the task of the
  // latest opening.
  int32_t id = 0;
};

#define PREFAB_CONTROLS_CAllianceActAbortConfirmPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                                          \
  ONE(rlb_desc, RichLabel, 2)                                      \
  ONE(lb_bottom, Label, 3)                                         \
  ONE(btn_confirm, Button, 4)                                      \
  ONE(btn_cancel, Button, 5)
class CAllianceActAbortConfirmPrefab : public CPrefabGui {
  PREFAB_SCENE_PIECE(CAllianceActAbortConfirmPrefab, "/gui/activity_alliance_tip03.gui")
  static constexpr int kOpenEvent = EVTID::ALLIANCE_ACT_ABORT_CONFIRM_OPEN;
  static constexpr int kCloseEvent = EVTID::ALLIANCE_ACT_ABORT_CONFIRM_CLOSE;
  void Init(int32_t index);
  void Shown() {}
  int32_t id = 0;

 private:
  // Kept apart from the button's handler because the gold may not suffice; in that case the
  // request is sent later, from the gold tip's callback.
  void Confirm();
};

class CAllianceActTipUI final : public CAllianceActSmallUI<CAllianceActTipPrefab> {
  PREFAB_TYPE(CAllianceActTipUI)
  using CAllianceActSmallUI::CAllianceActSmallUI;
};
class CAllianceActPickConfirmUI final : public CAllianceActSmallUI<CAllianceActPickConfirmPrefab> {
  PREFAB_TYPE(CAllianceActPickConfirmUI)
  using CAllianceActSmallUI::CAllianceActSmallUI;
};
class CAllianceActAbortConfirmUI final : public CAllianceActSmallUI<CAllianceActAbortConfirmPrefab> {
  PREFAB_TYPE(CAllianceActAbortConfirmUI)
  using CAllianceActSmallUI::CAllianceActSmallUI;
};

SCREEN_MODULE(ui_alliance_activity)

}  // namespace game
