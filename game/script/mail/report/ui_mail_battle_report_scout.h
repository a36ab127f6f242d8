// The scout report views (a player, a resource tile, an alliance point) and their rows: the
// caption, one row per scouted army with a cell per troop, the hourly income of a point and the
// way to the scouting technology while the report's level is below the highest.
#pragma once
#include <string>

#include "game/script/mail/report/report_scout.h"
#include "game/script/mail/report/ui_mail_battle_report_collect.h"
#include "layouts/mail_main_jundui02.h"
#include "layouts/mail_main_jundui02_01.h"
#include "layouts/mail_main_jundui03.h"

namespace game {

#define PREFAB_CONTROLS_CMailBattleReportInfoArmyTitlePrefab(ONE, ARRAY) ONE(lb_title, Label, 0)
class CMailBattleReportInfoArmyTitlePrefab : public CPrefabGui {
  PREFAB_PIECE(CMailBattleReportInfoArmyTitlePrefab, "/gui/mail_main_jundui.gui")
  explicit CMailBattleReportInfoArmyTitlePrefab(std::string title_) : CPrefabGui(kTypeName), title(std::move(title_)) {}
  std::string title;

 protected:
  void VirtualScrollListInitFinish() override { lb_title->text = title; }
};

#define PREFAB_CONTROLS_CMailBattleReportInfoArmyPrefab LAYOUT_mail_main_jundui02
class CMailBattleReportInfoArmyPrefab : public CPrefabGui {
  PREFAB_ROW(CMailBattleReportInfoArmyPrefab, "/gui/mail_main_jundui02.gui")
  static constexpr const char* kTroopLayout = "/gui/mail_main_jundui02_01.gui";
  explicit CMailBattleReportInfoArmyPrefab(const CMailContentObjectFullArmyData* army, std::string troop_layout = "")
      : CPrefabGui(kTypeName), army_data(army), template_(troop_layout.empty() ? kTroopLayout : std::move(troop_layout)) {}
  const CMailContentObjectFullArmyData* army_data;
  std::string template_;
};

#define PREFAB_CONTROLS_CMailBattleReportInfoArmyHeroPrefab LAYOUT_mail_main_jundui02_01
class CMailBattleReportInfoArmyHeroPrefab : public CPrefabGui {
  PREFAB_ROW(CMailBattleReportInfoArmyHeroPrefab)
  explicit CMailBattleReportInfoArmyHeroPrefab(const CMailContentObjectFullArmyHero* hero)
      : CPrefabGui(kTypeName), hero_data(hero) {}
  const CMailContentObjectFullArmyHero* hero_data;
};

#define PREFAB_CONTROLS_CMailBattleReportInfoUpgradeScoutPrefab LAYOUT_mail_main_jundui03
class CMailBattleReportInfoUpgradeScoutPrefab : public CPrefabGui {
  PREFAB_ROW(CMailBattleReportInfoUpgradeScoutPrefab, "/gui/mail_main_jundui03.gui")
  CMailBattleReportInfoUpgradeScoutPrefab() : CPrefabGui(kTypeName) {}
  // The technology tree on the scouting technology.
  static void GoUpgrade();
};

// The hourly income an alliance point adds, per resource.
class CMailBattleReportInfoResourceAdditionPrefab : public CMailBattleReportInfoResourcePrefab {
 public:
  CMailBattleReportInfoResourceAdditionPrefab(CMailMsg* mail, std::string title_, int64_t buff_type, int64_t buff_num)
      : CMailBattleReportInfoResourcePrefab(mail, std::move(title_)), type(buff_type), num(buff_num) {}
  int64_t type;
  int64_t num;

 protected:
  void VirtualScrollListInitFinish() override;
};

class CMailBattleReportScoutPrefab : public CMailBattleReportPrefab {
  PREFAB_TYPE(CMailBattleReportScoutPrefab)
  CMailBattleReportScoutPrefab(engine::Scene* scene, CMailMsg* mail, std::string_view type_name = kTypeName)
      : CMailBattleReportPrefab(type_name, scene, mail) {
    if (type_name == kTypeName) Refresh();
  }

 protected:
  void VirtualInit() override;
  void VirtualRefresh() override;
  // The rows above the caption (layout 2 on); returns the next layout number.
  virtual int HeadRows();
  // The caption, the army rows and the upgrade row from the layout number first on.
  void ArmyRows(int first);
};

class CMailBattleReportScoutResPrefab : public CMailBattleReportScoutPrefab {
  PREFAB_TYPE(CMailBattleReportScoutResPrefab)
  CMailBattleReportScoutResPrefab(engine::Scene* scene, CMailMsg* mail)
      : CMailBattleReportScoutPrefab(scene, mail, kTypeName) {
    Refresh();
  }

 protected:
  void VirtualInit() override;
  int HeadRows() override { return 2; }
};

class CMailBattleReportScoutAllianceCollectionPrefab : public CMailBattleReportScoutPrefab {
  PREFAB_TYPE(CMailBattleReportScoutAllianceCollectionPrefab)
  CMailBattleReportScoutAllianceCollectionPrefab(engine::Scene* scene, CMailMsg* mail)
      : CMailBattleReportScoutPrefab(scene, mail, kTypeName) {
    Refresh();
  }

 protected:
  void VirtualInit() override;
  int HeadRows() override;
};

}  // namespace game
