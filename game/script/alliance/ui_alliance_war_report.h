// The alliance war's report screens: a rally's scout report (the target, its resources or the
// hourly bonus of a collection point, the armies found) and an incoming attack's early warning
// (the attacker and each army with its heroes as far as the warning level shows).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/common/common_prefab.h"
#include "game/script/mail/ui_mail_battle_report.h"
#include "layouts/alliance_zhenchaxinxi_item2.h"

namespace game {

class CReportMailMsg;
class CEarlyWarningDetails;
class CEarlyWarningArmy;

// The name and coordinate lines; the title is not shown.
class CAllianceWarScoutReportTitlePrefab final : public CMailBattleReportInfoTitlePrefab {
 public:
  CAllianceWarScoutReportTitlePrefab(std::shared_ptr<CReportMailMsg> report, std::string name);
  std::shared_ptr<CReportMailMsg> report;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CMailAllianceWarInfoResourcePrefab LAYOUT_alliance_zhenchaxinxi_item2
// The three resource slots of a scouted player, or with `addition` the hourly bonus of a point.
class CMailAllianceWarInfoResourcePrefab final : public CPrefabGui {
  PREFAB_PIECE(CMailAllianceWarInfoResourcePrefab)
  CMailAllianceWarInfoResourcePrefab(std::shared_ptr<CReportMailMsg> report, std::string title, bool addition);
  std::shared_ptr<CReportMailMsg> report;
  std::string title;
  bool addition;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CAllianceWarScoutReportPrefab(ONE, ARRAY) ONE(scl_list, ScrollList, 2)
class CAllianceWarScoutReportPrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CAllianceWarScoutReportPrefab, "/gui/alliance_zhenchaxinxi.gui")
  static constexpr const char* kTroopLayout = "/gui/alliance_zhenchaxinxi_item4_2.gui";
  // Nothing forgets the kept report without redrawing.
  void Update(std::shared_ptr<CReportMailMsg> report);
  void Redraw();
  // Empties the list and forgets the report (another rally's report must not show).
  void Clear();

  std::shared_ptr<CReportMailMsg> mail_data;
  std::string name;
  std::string rally_id;

 protected:
  void VirtualShowed() override { Redraw(); }
};

class CAllianceWarScoutReportUI final : public CUIBaseController {
  PREFAB_SCREEN(CAllianceWarScoutReportUI)
  CAllianceWarScoutReportPrefab* ui_main = nullptr;

 protected:
  void VirtualShow() override { ui_main->Visible(true, true); }
  void VirtualHide() override { ui_main->Visible(false); }

 private:
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class CEarlyWarningReportTitlePrefab final : public CMailBattleReportInfoTitlePrefab {
 public:
  CEarlyWarningReportTitlePrefab(std::shared_ptr<const CEarlyWarningDetails> details, std::string name);
  std::shared_ptr<const CEarlyWarningDetails> warning_details;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CEarlyWarningReportArmyPrefab(ONE, ARRAY) \
  ONE(scl_troops, ScrollList, 0)                                  \
  ONE(lb_captain, Label, 1)                                       \
  ONE(lb_power, Label, 2)
class CEarlyWarningReportArmyPrefab final : public CPrefabGui {
  PREFAB_PIECE(CEarlyWarningReportArmyPrefab)
  CEarlyWarningReportArmyPrefab(std::shared_ptr<const CEarlyWarningDetails> details, const CEarlyWarningArmy* army);
  std::shared_ptr<const CEarlyWarningDetails> details;
  const CEarlyWarningArmy* army_data;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CEarlyWarningReportPrefab(ONE, ARRAY) ONE(scl_list, ScrollList, 2)
class CEarlyWarningReportPrefab final : public CPrefabGui {
  PREFAB_PIECE(CEarlyWarningReportPrefab)
  explicit CEarlyWarningReportPrefab(engine::Scene* scene);
  void Update(std::shared_ptr<const CEarlyWarningDetails> details);
  void Redraw();

  std::shared_ptr<const CEarlyWarningDetails> warning_details;
  std::string name;

 protected:
  void VirtualShowed() override { Redraw(); }
};

class CEarlyWarningReportUI final : public CFramedScreen {
  PREFAB_SCREEN(CEarlyWarningReportUI)
  CEarlyWarningReportPrefab* ui_main = nullptr;
  // The screen's own frame, shown only for an opening that EARLY_WARNING_REPORT_OPEN_BG announced.
  bool framed = false;

 protected:
  SCREEN_SHOW_HIDE
};

SCREEN_MODULE(ui_alliance_war_report)

}  // namespace game
