// The alliance festival's pages in the activity window: the main tab's head, rules, closing
// notice, task list and running task; the phase-reward and member-ranking tabs; and the three
// small screens they open: the rules tip and the pick and abandon confirmations.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/launch_res/common/engine_access.h"
#include "game/script/alliance/alliance_activity_mgr.h"
#include "game/script/alliance/redrawn_row_prefab.h"
#include "game/script/common/common_prefab.h"
#include "game/script/game_event.h"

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

#define PREFAB_CONTROLS_CAlliacneActivityMainPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                                       \
  ONE(lb_phase, Label, 2)                                       \
  ONE(lb_phase_points, Label, 3)                                \
  ONE(pro_phase, Progress, 4)                                   \
  ONE(lb_involved, Label, 5)                                    \
  ONE(lb_my_point, Label, 6)                                    \
  ONE(btn_help, Button, 7)                                      \
  ONE(img_red, Image, 8)                                        \
  ONE(lb_countdown, Label, 9)                                   \
  ONE(btn_rank, Button, 10)                                     \
  ONE(btn_reward, Button, 11)                                   \
  ONE(btn_involved, Button, 12)                                 \
  ONE(btn_my_point, Button, 13)
class CAlliacneActivityMainPrefab : public CAllianceActPagePrefab {
  PREFAB_PIECE(CAlliacneActivityMainPrefab)
  CAlliacneActivityMainPrefab() : CAllianceActPagePrefab(kTypeName) {}
  void Refresh();

 protected:
  void VirtualScrollListInitFinish() override;
  void Draw() override { Refresh(); }
};

#define PREFAB_CONTROLS_CAlliacneActivityRulesPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                                        \
  ONE(lb_complete, Label, 2)                                     \
  ONE(img_complete, Image, 3)                                    \
  ONE(lb_text, Label, 4)
class CAlliacneActivityRulesPrefab : public CAllianceActPagePrefab {
  PREFAB_PIECE(CAlliacneActivityRulesPrefab)
  CAlliacneActivityRulesPrefab() : CAllianceActPagePrefab(kTypeName) {}

 protected:
  void VirtualScrollListInitFinish() override;
  void Draw() override;
};

#define PREFAB_CONTROLS_CAlliacneActivityFinishPrefab(ONE, ARRAY) ONE(lb_text, Label, 1)
class CAlliacneActivityFinishPrefab : public CAllianceActPagePrefab {
  PREFAB_PIECE(CAlliacneActivityFinishPrefab)
  CAlliacneActivityFinishPrefab() : CAllianceActPagePrefab(kTypeName) {}

 protected:
  void Draw() override;
};

#define PREFAB_CONTROLS_CAlliacneActivityTaskSelectPrefab(ONE, ARRAY) \
  ONE(lb_complete, Label, 1)                                          \
  ONE(img_complete, Image, 2)                                         \
  ONE(lb_refresh, Label, 3)
class CAlliacneActivityTaskSelectPrefab : public CAllianceActPagePrefab {
  PREFAB_PIECE(CAlliacneActivityTaskSelectPrefab)
  CAlliacneActivityTaskSelectPrefab() : CAllianceActPagePrefab(kTypeName) {}

 protected:
  void Draw() override;
};

#define PREFAB_CONTROLS_CAlliacneActivityTaskItemPrefab(ONE, ARRAY) \
  ONE(lb_name, Label, 1)                                            \
  ONE(img_icon, Image, 2)                                           \
  ONE(lb_points, Label, 3)                                          \
  ONE(lb_time, Label, 4)                                            \
  ONE(img_taken, Image, 5)                                          \
  ONE(lb_taken, Label, 6)                                           \
  ONE(btn_select, Button, 7)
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
class CAlliacneActivityTaskLinePrefab : public CAllianceActPagePrefab {
  PREFAB_PIECE(CAlliacneActivityTaskLinePrefab)
  static constexpr const char* kItemLayout = "/gui/activity_alliance_task_02.gui";
  CAlliacneActivityTaskLinePrefab() : CAllianceActPagePrefab(kTypeName) {}
  void AddNode(const CAllianceActivity* task);

 protected:
  void VirtualScrollListInitFinish() override;
  void Draw() override { RefreshScrollList(scl_tasks); }
};

#define PREFAB_CONTROLS_CAlliacneActivityTaskingPrefab(ONE, ARRAY) \
  ONE(lb_complete, Label, 1)                                       \
  ONE(img_complete, Image, 2)                                      \
  ONE(img_icon, Image, 3)                                          \
  ONE(lb_tasking, Label, 4)                                        \
  ONE(lb_name, Label, 5)                                           \
  ONE(rlb_progress, RichLabel, 6)                                  \
  ONE(lb_points, Label, 7)                                         \
  ONE(btn_finish, Button, 8)                                       \
  ONE(btn_abort, Button, 9)                                        \
  ONE(lb_end, Label, 10)                                           \
  ONE(img_done, Image, 11)
class CAlliacneActivityTaskingPrefab : public CAllianceActPagePrefab {
  PREFAB_PIECE(CAlliacneActivityTaskingPrefab)
  static constexpr const char* kNotFinished = "#FF#FF#00#00";
  static constexpr const char* kFinished = "#FF#B7#EA#08";
  CAlliacneActivityTaskingPrefab() : CAllianceActPagePrefab(kTypeName) {}

 protected:
  void VirtualScrollListInitFinish() override;
  void Draw() override;
};

#define PREFAB_CONTROLS_CAllianceActRankPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                                  \
  ONE(lb_my_point, Label, 2)                               \
  ONE(lb_my_rank, Label, 3)                                \
  ONE(lb_complete, Label, 4)                               \
  ONE(img_face, Image, 5)                                  \
  ONE(btn_reward, Button, 6)                               \
  ONE(btn_task, Button, 7)                                 \
  ONE(img_red, Image, 8)                                   \
  ONE(btn_help, Button, 9)
class CAllianceActRankPrefab : public CAllianceActPagePrefab {
  PREFAB_PIECE(CAllianceActRankPrefab)
  CAllianceActRankPrefab() : CAllianceActPagePrefab(kTypeName) {}

 protected:
  void VirtualScrollListInitFinish() override;
  void Draw() override;
};

#define PREFAB_CONTROLS_CAllianceActRankItemPrefab(ONE, ARRAY) \
  ONE(lb_index, Label, 1)                                      \
  ONE(lb_points, Label, 2)                                     \
  ONE(lb_complete, Label, 3)                                   \
  ONE(btn_name, Button, 4)
class CAllianceActRankItemPrefab : public CAllianceActPagePrefab {
  PREFAB_PIECE(CAllianceActRankItemPrefab)
  CAllianceActRankItemPrefab(CAllianceActivityRankRow row, int32_t position)
      : CAllianceActPagePrefab(kTypeName), rank(std::move(row)), index(position) {}
  CAllianceActivityRankRow rank;
  int32_t index;

 protected:
  void VirtualScrollListInitFinish() override;
  void Draw() override;
};

#define PREFAB_CONTROLS_CAllianceActRewardPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 1)                                    \
  ONE(lb_desc, Label, 2)                                     \
  ONE(btn_rank, Button, 3)                                   \
  ONE(btn_task, Button, 4)
class CAllianceActRewardPrefab : public CAllianceActPagePrefab {
  PREFAB_PIECE(CAllianceActRewardPrefab)
  CAllianceActRewardPrefab() : CAllianceActPagePrefab(kTypeName) {}

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CAllianceActRewardItemPrefab(ONE, ARRAY) \
  ONE(img_icon, Image, 1)                                        \
  ONE(lb_count, Label, 2)                                        \
  ONE(btn_item, Button, 3)
// A gold or diamond reward, or an item reward without an item id.
class CAllianceActRewardItemPrefab : public CPrefabGui {
  PREFAB_PIECE(CAllianceActRewardItemPrefab)
  CAllianceActRewardItemPrefab(int32_t type, int32_t count) : CPrefabGui(kTypeName), type(type), count(count) {}
  int32_t type;
  int32_t count;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CAllianceActRewardPhasePrefab(ONE, ARRAY) \
  ONE(lb_phase, Label, 1)                                         \
  ONE(img_bar, Image, 2)                                          \
  ONE(btn_pick, Button, 3)                                        \
  ONE(lb_pick, Label, 4)                                          \
  ONE(lb_points, Label, 5)                                        \
  ONE(scl_rewards, ScrollList, 7)
class CAllianceActRewardPhasePrefab : public CAllianceActPagePrefab {
  PREFAB_PIECE(CAllianceActRewardPhasePrefab)
  static constexpr const char* kItemLayout = "/gui/task_everyday_item03.gui";
  explicit CAllianceActRewardPhasePrefab(const CAllianceActivityReward* reward)
      : CAllianceActPagePrefab(kTypeName), reward(*reward) {}
  CAllianceActivityReward reward;

 protected:
  void VirtualScrollListInitFinish() override;
  void Draw() override;
};

#define PREFAB_CONTROLS_CAllianceActRewardItemUnlockPrefab(ONE, ARRAY) \
  ONE(lb_text, Label, 1)                                               \
  ONE(lb_finished, Label, 2)
class CAllianceActRewardItemUnlockPrefab : public CPrefabGui {
  PREFAB_PIECE(CAllianceActRewardItemUnlockPrefab)
  CAllianceActRewardItemUnlockPrefab(int32_t phase, std::optional<int64_t> dvpt)
      : CAllianceActRewardItemUnlockPrefab(kTypeName, phase, dvpt) {}
  int32_t phase;
  std::optional<int64_t> dvpt;

 protected:
  CAllianceActRewardItemUnlockPrefab(const char* type_name, int32_t phase, std::optional<int64_t> dvpt)
      : CPrefabGui(type_name), phase(phase), dvpt(dvpt) {}
  void VirtualScrollListInitFinish() override;
  virtual void VirtualCAllianceActRewardItemUnlockPrefabInit() {}
};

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
  explicit CAllianceActSmallUI(std::string name) : CPiecePopupUI<Content>(std::move(name), Content::kCloseEvent) {
    this->SetEventCallback(Content::kOpenEvent, [this](const engine::EventArgs& args) {
      this->ui_main->Init(args.i);
      this->Init();
    });
  }

 protected:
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
