// The view of a plain report: its title, subject and sentence only.
#pragma once
#include "game/script/mail/ui_mail_battle_report.h"

namespace game {

class CMailBattleReportNormalPrefab : public CMailBattleReportPrefab {
 public:
  static constexpr const char* kTypeName = "CMailBattleReportNormalPrefab";
  CMailBattleReportNormalPrefab(engine::Scene* scene, CMailMsg* mail) : CMailBattleReportPrefab(kTypeName, scene, mail) {
    Refresh();
  }

 protected:
  void VirtualInit() override;
};

}  // namespace game
