// The view of a fight against a map monster's nest: a won fight shows the hourly bonus its buff
// grants and links to the buff list.
#pragma once
#include <string>

#include "game/script/mail/report/ui_mail_battle_report_battle.h"
#include "layouts/mail_main_ziyuan.h"

namespace game {

#define PREFAB_CONTROLS_CMailBattleReportPlunderResourceBuffPrefab LAYOUT_mail_main_ziyuan
class CMailBattleReportPlunderResourceBuffPrefab : public CPrefabGui {
  PREFAB_ROW(CMailBattleReportPlunderResourceBuffPrefab)
  CMailBattleReportPlunderResourceBuffPrefab(CMailMsg* mail, std::string title_)
      : CPrefabGui(kTypeName), mail_data(mail), title(std::move(title_)) {}
  CMailMsg* mail_data;
  std::string title;
};

class CMailBattleReportPlunderBattlePrefab : public CMailBattleReportBattlePrefab {
  PREFAB_TYPE(CMailBattleReportPlunderBattlePrefab)
  CMailBattleReportPlunderBattlePrefab(engine::Scene* scene, CMailMsg* mail)
      : CMailBattleReportBattlePrefab(kTypeName, scene, mail) {
    Refresh();
  }

 protected:
  void VirtualInit() override;
  void VirtualRefresh() override;
};

// The buff the win sentence links to: the fourth of buff category 3; none with fewer.
std::optional<int32_t> g_fnNestBuffLinkId();

}  // namespace game
