// The scout report views (a player, a resource tile, an alliance point) and their rows: the
// caption, one row per scouted army with a cell per troop, the hourly income of a point and the
// way to the scouting technology while the report's level is below the highest.
#pragma once
#include <string>

#include "game/script/mail/report/report_scout.h"
#include "game/script/mail/report/ui_mail_battle_report_collect.h"

namespace game {

#define PREFAB_CONTROLS_CMailBattleReportInfoArmyTitlePrefab(ONE, ARRAY) ONE(lb_title, Label, 0)
class CMailBattleReportInfoArmyTitlePrefab : public CPrefabGui {
  PREFAB_PIECE(CMailBattleReportInfoArmyTitlePrefab, "/gui/mail_main_jundui.gui")
  explicit CMailBattleReportInfoArmyTitlePrefab(std::string title_) : CPrefabGui(kTypeName), title(std::move(title_)) {}
  std::string title;

 protected:
  void VirtualScrollListInitFinish() override { lb_title->text = title; }
};

#define PREFAB_CONTROLS_CMailBattleReportInfoArmyPrefab(ONE, ARRAY) \
  ONE(scl_troops, ScrollList, 0)                                    \
  ONE(lb_subject, Label, 1)                                         \
  ONE(lb_power, Label, 2)
class CMailBattleReportInfoArmyPrefab : public CPrefabGui {
  PREFAB_ROW(CMailBattleReportInfoArmyPrefab, "/gui/mail_main_jundui02.gui")
  static constexpr const char* kTroopLayout = "/gui/mail_main_jundui02_01.gui";
  explicit CMailBattleReportInfoArmyPrefab(const CMailContentObjectFullArmyData* army, std::string troop_layout = "")
      : CPrefabGui(kTypeName), army_data(army), template_(troop_layout.empty() ? kTroopLayout : std::move(troop_layout)) {}
  const CMailContentObjectFullArmyData* army_data;
  std::string template_;
};

#define PREFAB_CONTROLS_CMailBattleReportInfoArmyHeroPrefab(ONE, ARRAY) \
  ONE(pb_soldiers, Progress, 0)                                         \
  ONE(img_hero_unknown, Image, 10)                                      \
  ONE(img_soldier_unknown, Image, 20)                                   \
  ONE(img_frame, Image, 110)                                            \
  ONE(img_face, Image, 111)                                             \
  ONE(img_rank, Image, 112)                                             \
  ONE(lb_level, Label, 113)                                             \
  ONE(img_soldier_bg, Image, 120)                                       \
  ONE(img_soldier, Image, 121)                                          \
  ONE(img_soldier_level, Image, 122)
class CMailBattleReportInfoArmyHeroPrefab : public CPrefabGui {
  PREFAB_ROW(CMailBattleReportInfoArmyHeroPrefab)
  explicit CMailBattleReportInfoArmyHeroPrefab(const CMailContentObjectFullArmyHero* hero)
      : CPrefabGui(kTypeName), hero_data(hero) {}
  const CMailContentObjectFullArmyHero* hero_data;
};

#define PREFAB_CONTROLS_CMailBattleReportInfoUpgradeScoutPrefab(ONE, ARRAY) \
  ONE(btn_upgrade, Button, 2)                                               \
  ONE(lb_message, Label, 8)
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
