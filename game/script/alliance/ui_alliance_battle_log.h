// The alliance battle log screens: the list of the alliance's rally battles seen from its own
// side, and one battle's detail as a rally report with both sides and every army, its share and
// its replay list.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "game/login_res/common/uibase/prefab_gui.h"
#include "game/login_res/common/uibase/ui_base_controller.h"
#include "game/script/mail/report/ui_mail_battle_report_battle.h"
#include "game/script/mail/report/ui_mail_battle_report_corps_battle.h"
#include "game/script/mail/ui_mail_battle_report.h"
#include "layouts/alliance_war_jilu.h"
#include "layouts/alliance_war_xiangqing.h"

namespace game {

struct CBattleLogEntry;
class CReportMailCorpsBattleMsg;

#define PREFAB_CONTROLS_CAllianceBattleLogItemPrefab(ONE, ARRAY) \
  ONE(img_own_face, Image, 0)                                    \
  ARRAY(img_own_flag, Image, 1, 3)                               \
  ONE(lb_own_name, Label, 4)                                     \
  ONE(img_enemy_face, Image, 10)                                 \
  ARRAY(img_enemy_flag, Image, 11, 3)                            \
  ONE(lb_enemy_name, Label, 14)                                  \
  ONE(img_result, Image, 100)                                    \
  ONE(lb_orange, ExLabel, 101)                                   \
  ONE(lb_blue, ExLabel, 102)                                     \
  ONE(lb_gray, ExLabel, 103)                                     \
  ONE(img_bg, Image, 104)                                        \
  ONE(lb_time, Label, 105)
class CAllianceBattleLogItemPrefab final : public CPrefabGui {
  PREFAB_PIECE(CAllianceBattleLogItemPrefab)
  explicit CAllianceBattleLogItemPrefab(std::shared_ptr<const CBattleLogEntry> entry);
  std::shared_ptr<const CBattleLogEntry> entry;

 protected:
  void VirtualScrollListInitFinish() override;

 private:
  void OnFace(int side);
  void OnName(int side);
};

#define PREFAB_CONTROLS_CAllianceBattleLogPrefab LAYOUT_alliance_war_jilu
class CAllianceBattleLogPrefab final : public CPrefabGui {
  PREFAB_SCENE_PIECE(CAllianceBattleLogPrefab, "/gui/alliance_war_jilu.gui")
  void UpdateData();

 protected:
  void VirtualShowed() override;
};

class CAllianceBattleLogUI final : public CUIBaseController {
  PREFAB_SCREEN(CAllianceBattleLogUI)
  CAllianceBattleLogPrefab* ui_main = nullptr;

 protected:
  void VirtualShow() override { ui_main->Visible(true, true); }
  void VirtualHide() override { ui_main->Visible(false); }
};

// The subject and coordinate row of the detail.
class CAllianceBattleLogTitlePrefab final : public CMailBattleReportInfoTitlePrefab {
 public:
  CAllianceBattleLogTitlePrefab(std::shared_ptr<CReportMailCorpsBattleMsg> report, std::string name);
  std::shared_ptr<CReportMailCorpsBattleMsg> report;

 protected:
  void VirtualScrollListInitFinish() override;
};

#define PREFAB_CONTROLS_CAllianceBattleLogCorpsInfoPrefab(ONE, ARRAY) \
  ONE(lb_left_head, Label, 1)                                         \
  ONE(lb_right_head, Label, 2)
// The report's sides block under the own and enemy column headings: the own alliance, on the
// left by the report's attack flag, under the own heading.
class CAllianceBattleLogCorpsInfoPrefab final : public CMailBattleReportCorpsInfoPrefab {
  PREFAB_PIECE(CAllianceBattleLogCorpsInfoPrefab)
  explicit CAllianceBattleLogCorpsInfoPrefab(std::shared_ptr<CReportMailCorpsBattleMsg> report);
  std::shared_ptr<CReportMailCorpsBattleMsg> report;

 protected:
  void VirtualInitControll() override;
};

#define PREFAB_CONTROLS_CAllianceBattleLogDetailPrefab LAYOUT_alliance_war_xiangqing
class CAllianceBattleLogDetailPrefab final : public CCMailBattleReportBattleButtonPrefab {
  PREFAB_SCENE_PIECE(CAllianceBattleLogDetailPrefab, "/gui/alliance_war_xiangqing.gui")
  void SetLogData(const std::string& report_id);
  void Refresh();
  // Shares the battle with its link to the alliance replay list; nothing when it cannot be shared.
  void OnShare(const engine::ControlInput& input);

  std::shared_ptr<const CBattleLogEntry> entry;
  // The page's report object; the base's mail_data points at it.
  std::shared_ptr<CReportMailCorpsBattleMsg> report;
  std::string name;

 protected:
  void VirtualShowed() override { Refresh(); }

 private:
  void ReportIncompleteArmies(const CCorpsBattleReportData& data) const;
};

class CAllianceBattleLogDetailUI final : public CUIBaseController {
  PREFAB_SCREEN(CAllianceBattleLogDetailUI)
  CAllianceBattleLogDetailPrefab* ui_main = nullptr;
  std::optional<std::string> request_log_id;

 protected:
  void VirtualShow() override { ui_main->Visible(true, true); }
  void VirtualHide() override { ui_main->Visible(false); }
};

SCREEN_MODULE(ui_alliance_battle_log)

}  // namespace game
