// The view of one battle between two players' armies, attacked or defended, at a city or at a
// resource point: the resources taken or lost below the result.
#pragma once
#include "game/script/mail/report/ui_mail_battle_report_battle.h"

namespace game {

class CMailBattleReportNormalBattlePrefab : public CMailBattleReportBattlePrefab {
  PREFAB_TYPE(CMailBattleReportNormalBattlePrefab)
  CMailBattleReportNormalBattlePrefab(engine::Scene* scene, CMailMsg* mail)
      : CMailBattleReportBattlePrefab(kTypeName, scene, mail) {
    Refresh();
  }
  // The defending object is a resource point.
  bool is_res_point = false;

 protected:
  void VirtualInit() override;
  void VirtualRefresh() override;
};

}  // namespace game
