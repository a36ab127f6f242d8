// The view of a plain report: its title, subject and sentence only; and the view of a report
// whose document cannot be read: its title and the sentence that says so.
#pragma once
#include "game/script/mail/ui_mail_battle_report.h"

namespace game {

class CMailBattleReportNormalPrefab : public CMailBattleReportPrefab {
  PREFAB_TYPE(CMailBattleReportNormalPrefab)
  CMailBattleReportNormalPrefab(engine::Scene* scene, CMailMsg* mail) : CMailBattleReportPrefab(kTypeName, scene, mail) {
    Refresh();
  }

 protected:
  void VirtualInit() override;
};

class CMailBattleReportUnreadablePrefab : public CMailBattleReportPrefab {
  PREFAB_TYPE(CMailBattleReportUnreadablePrefab)
  CMailBattleReportUnreadablePrefab(engine::Scene* scene, CMailMsg* mail)
      : CMailBattleReportPrefab(kTypeName, scene, mail) {
    Refresh();
  }

 protected:
  void VirtualInit() override;
};

}  // namespace game
