// The rows of the main screen's realtime panel: army rows shown from what the panel hands them
// (marches, warnings, gathering armies) and countdown rows that read their manager object on
// every refresh (the fortress battle and cooldown, research, construction, daily tasks, the
// festival task and the idle queues).
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/script/building/building_info.h"
#include "game/script/task/task_daily.h"
#include "game/script/tech/tech_item.h"
#include "layouts/main_left_fun_item.h"

namespace game {

#define ENUM_EIconType(X)                                                                             \
  X(Forward, 1) X(Returning, 2) X(Attack, 3) X(Attacked, 4) X(Defending, 5) X(Collecting, 6)          \
  X(AllianceAct, 7) X(Technology, 8) X(Constructing, 9) X(DailyMission, 10) X(Fort, 11)
GAME_DECLARE_ENUM(EIconType, ENUM_EIconType)
#define ENUM_EProgressType(X) X(Red, 1) X(Blue, 2)
GAME_DECLARE_ENUM(EProgressType, ENUM_EProgressType)
#define ENUM_ECountdownType(X)                                                                        \
  X(Fort, 1) X(FortCd, 2) X(Technology, 3) X(TechnologyVacant, 4) X(Constructing, 5)                  \
  X(ConstructingVacant, 6) X(DailyMission, 7) X(AllianceActivity, 8)
GAME_DECLARE_ENUM(ECountdownType, ENUM_ECountdownType)
#define ENUM_EAuxType(X) X(VipAcc, 1) X(Assist, 2) X(Accelerate, 3)
GAME_DECLARE_ENUM(EAuxType, ENUM_EAuxType)
#define ENUM_ERealtimeArmyType(X) X(March, 1) X(Collection, 2) X(EarlyWarning, 3) X(AllianceRallyWaiting, 4)
GAME_DECLARE_ENUM(ERealtimeArmyType, ENUM_ERealtimeArmyType)

std::string g_fnRealtimeIconImage(EIconType icon);

// What a countdown row shows: the manager object and whether the player already asked the
// alliance for help with it; for the fortress rows the fortress and whether the base stands in a
// fortress zone. The idle rows carry none.
struct CRealtimeCountdownParam {
  TechPtr tech{};
  BuildingPtr building{};
  TaskDailyPtr task{};
  bool assisted = false;
  int64_t fort_id = 0;
  bool in_zone = false;
};

#define PREFAB_CONTROLS_CMainRealtimeInfoItemPrefab LAYOUT_main_left_fun_item
class CMainRealtimeInfoItemPrefab : public CPrefabGui {
 public:
  static constexpr const char* kLayout = "/gui/main_left_fun_item.gui";
  using CPrefabGui::CPrefabGui;
  PREFAB_CONTROLS(PREFAB_CONTROLS_CMainRealtimeInfoItemPrefab)

 protected:
  void VirtualScrollListInitFinish() override;
  virtual void VirtualInitWidgets();
  virtual void VirtualOnBtnAuxClicked() {}
  virtual void VirtualOnBtnSelectClicked() {}
  // Bar (total − left) / total, full for a total of 0; the time text of left. The panel refreshes
  // 30 times a second: the same figures as last shown are not drawn again.
  void ShowBar(int64_t left, int64_t total);
  // A full bar beside a text in place of the time; the next ShowBar draws again.
  void ShowFull(const std::string& text);

 private:
  std::optional<std::pair<int64_t, int64_t>> shown_;

 protected:
  void ShowIcon(EIconType icon) { img_icon->image = g_fnRealtimeIconImage(icon); }
};

class CMainRealtimeInfoItemPrefab_Army : public CMainRealtimeInfoItemPrefab {
 public:
  CMainRealtimeInfoItemPrefab_Army(const char* type_name, std::string uid, int64_t left_time, int64_t sum_time,
                                   EIconType icon_type, EProgressType progress_type, std::string desc);
  virtual void Update(int64_t left, int64_t total, EIconType icon);

  std::string uid;
  int64_t left_time;
  int64_t sum_time;
  EIconType icon_type;
  EProgressType progress_type;
  std::string desc;

 protected:
  void VirtualInitWidgets() override;
  void Show();
};

class CMainRealtimeInfoItemPrefab_March final : public CMainRealtimeInfoItemPrefab_Army {
 public:
  template <class... A>
  explicit CMainRealtimeInfoItemPrefab_March(A&&... a)
      : CMainRealtimeInfoItemPrefab_Army("CMainRealtimeInfoItemPrefab_March", std::forward<A>(a)...) {}

 protected:
  void VirtualOnBtnSelectClicked() override;
};

class CMainRealtimeInfoItemPrefab_CollectionArmy final : public CMainRealtimeInfoItemPrefab_Army {
 public:
  template <class... A>
  explicit CMainRealtimeInfoItemPrefab_CollectionArmy(A&&... a)
      : CMainRealtimeInfoItemPrefab_Army("CMainRealtimeInfoItemPrefab_CollectionArmy", std::forward<A>(a)...) {}

 protected:
  void VirtualOnBtnSelectClicked() override;
};

class CSandtableEarlyWarning;
class CMainRealtimeInfoItemPrefab_EarlyWarning final : public CMainRealtimeInfoItemPrefab_Army {
 public:
  CMainRealtimeInfoItemPrefab_EarlyWarning(std::string uid, int64_t left_time, int64_t sum_time, EIconType icon_type,
                                           EProgressType progress_type, std::string desc);
  void Update(int64_t left, int64_t total, EIconType icon) override;
  std::shared_ptr<CSandtableEarlyWarning> early_warning;

 protected:
  void VirtualInitWidgets() override;
  void VirtualOnBtnSelectClicked() override;

 private:
  bool IsRally() const;
};

class CAllianceWarEntry;
// A rally the player waits in, looked up again on every update: gone, it shows no change.
class CMainRealtimeInfoItemPrefab_RallyWaiting final : public CMainRealtimeInfoItemPrefab_Army {
 public:
  template <class... A>
  explicit CMainRealtimeInfoItemPrefab_RallyWaiting(A&&... a)
      : CMainRealtimeInfoItemPrefab_Army("CMainRealtimeInfoItemPrefab_RallyWaiting", std::forward<A>(a)...) {}
  void Update(int64_t left, int64_t total, EIconType icon) override;

 protected:
  void VirtualInitWidgets() override;
  void VirtualOnBtnSelectClicked() override;

 private:
  // A rally still gathering its troops, and every defence, has no time to show.
  void ShowRally(const CAllianceWarEntry& rally);
};

class CMainRealtimeInfoItemPrefab_Countdown : public CMainRealtimeInfoItemPrefab {
 public:
  CMainRealtimeInfoItemPrefab_Countdown(const char* type_name, CRealtimeCountdownParam param)
      : CMainRealtimeInfoItemPrefab(type_name), param(std::move(param)) {}
  void Update(const CRealtimeCountdownParam& next);
  CRealtimeCountdownParam param;

 protected:
  void VirtualInitWidgets() override;
  virtual void VirtualCountdownInitWidgets();
  virtual void VirtualCountdownUpdate() {}
};

// Research and construction rows choose their auxiliary button on every update.
class CMainRealtimeInfoItemPrefab_CountdownAux : public CMainRealtimeInfoItemPrefab_Countdown {
 public:
  using CMainRealtimeInfoItemPrefab_Countdown::CMainRealtimeInfoItemPrefab_Countdown;
  EAuxType aux_type = EAuxType::Accelerate;

 protected:
  // VipAcc within the VIP's free time, else Assist when no help is asked yet, else Accelerate.
  void ChooseAux(int64_t left, bool asked_alliance);
};

class CMainRealtimeInfoItemPrefab_Countdown_Tech final : public CMainRealtimeInfoItemPrefab_CountdownAux {
 public:
  explicit CMainRealtimeInfoItemPrefab_Countdown_Tech(CRealtimeCountdownParam p)
      : CMainRealtimeInfoItemPrefab_CountdownAux("CMainRealtimeInfoItemPrefab_Countdown_Tech", std::move(p)) {}

 protected:
  void VirtualCountdownInitWidgets() override;
  void VirtualCountdownUpdate() override;
  void VirtualOnBtnAuxClicked() override;
  void VirtualOnBtnSelectClicked() override;
};

class CMainRealtimeInfoItemPrefab_Countdown_Constructing final : public CMainRealtimeInfoItemPrefab_CountdownAux {
 public:
  explicit CMainRealtimeInfoItemPrefab_Countdown_Constructing(CRealtimeCountdownParam p)
      : CMainRealtimeInfoItemPrefab_CountdownAux("CMainRealtimeInfoItemPrefab_Countdown_Constructing", std::move(p)) {}

 protected:
  void VirtualCountdownInitWidgets() override;
  void VirtualCountdownUpdate() override;
  void VirtualOnBtnAuxClicked() override;
  void VirtualOnBtnSelectClicked() override;
};

class CMainRealtimeInfoItemPrefab_Countdown_TechVacant final : public CMainRealtimeInfoItemPrefab_Countdown {
 public:
  explicit CMainRealtimeInfoItemPrefab_Countdown_TechVacant(CRealtimeCountdownParam p)
      : CMainRealtimeInfoItemPrefab_Countdown("CMainRealtimeInfoItemPrefab_Countdown_TechVacant", std::move(p)) {}

 protected:
  void VirtualCountdownInitWidgets() override;
  void VirtualOnBtnSelectClicked() override;
};

class CMainRealtimeInfoItemPrefab_Countdown_ConstructingVacant final : public CMainRealtimeInfoItemPrefab_Countdown {
 public:
  explicit CMainRealtimeInfoItemPrefab_Countdown_ConstructingVacant(CRealtimeCountdownParam p)
      : CMainRealtimeInfoItemPrefab_Countdown("CMainRealtimeInfoItemPrefab_Countdown_ConstructingVacant", std::move(p)) {}

 protected:
  void VirtualCountdownInitWidgets() override;
  void VirtualOnBtnSelectClicked() override;
};

class CMainRealtimeInfoItemPrefab_Countdown_TaskDaily final : public CMainRealtimeInfoItemPrefab_Countdown {
 public:
  explicit CMainRealtimeInfoItemPrefab_Countdown_TaskDaily(CRealtimeCountdownParam p)
      : CMainRealtimeInfoItemPrefab_Countdown("CMainRealtimeInfoItemPrefab_Countdown_TaskDaily", std::move(p)) {}

 protected:
  void VirtualCountdownInitWidgets() override;
  void VirtualCountdownUpdate() override;
  void VirtualOnBtnSelectClicked() override;
};

class CMainRealtimeInfoItemPrefab_Countdown_AllianceAct final : public CMainRealtimeInfoItemPrefab_Countdown {
 public:
  explicit CMainRealtimeInfoItemPrefab_Countdown_AllianceAct(CRealtimeCountdownParam p)
      : CMainRealtimeInfoItemPrefab_Countdown("CMainRealtimeInfoItemPrefab_Countdown_AllianceAct", std::move(p)) {}

 protected:
  void VirtualCountdownInitWidgets() override;
  void VirtualCountdownUpdate() override;
  void VirtualOnBtnSelectClicked() override;
};

class CMainRealtimeInfoItemPrefab_Countdown_Fort final : public CMainRealtimeInfoItemPrefab_Countdown {
 public:
  explicit CMainRealtimeInfoItemPrefab_Countdown_Fort(CRealtimeCountdownParam p)
      : CMainRealtimeInfoItemPrefab_Countdown("CMainRealtimeInfoItemPrefab_Countdown_Fort", std::move(p)) {}

 protected:
  void VirtualCountdownInitWidgets() override;
  void VirtualCountdownUpdate() override;
  void VirtualOnBtnSelectClicked() override;
};

class CMainRealtimeInfoItemPrefab_Countdown_FortCd final : public CMainRealtimeInfoItemPrefab_Countdown {
 public:
  explicit CMainRealtimeInfoItemPrefab_Countdown_FortCd(CRealtimeCountdownParam p)
      : CMainRealtimeInfoItemPrefab_Countdown("CMainRealtimeInfoItemPrefab_Countdown_FortCd", std::move(p)) {}

 protected:
  void VirtualCountdownInitWidgets() override;
  void VirtualCountdownUpdate() override;
  void VirtualOnBtnSelectClicked() override;
};

}  // namespace game
