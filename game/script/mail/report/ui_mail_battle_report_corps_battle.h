// The rally report view and the rows that battle and rally views share: the army pair row (one
// army of each side with power, losses and damage shares), the block naming both sides, and a
// caption row.
#pragma once
#include <array>
#include <functional>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/script/mail/report/report_corps_battle.h"
#include "game/script/mail/ui_mail_battle_report.h"

namespace game {

class CHeroInfo;

// The garrison of an alliance point in place of a role.
struct CReportPointOwner {
  std::string name;
  std::string face;
  std::optional<int64_t> level;
  std::string hero_name;
};

// One column of an army pair: the army with its shares, its first hero's reference info and its
// owner.
struct CArmyPairEntry {
  const CBattleReportArmy* army_data = nullptr;
  double cause_damage_percent = 0;
  double suffer_damage_percent = 0;
  double lose_unit_percent = 0;
  const CHeroInfo* hero_info = nullptr;
  std::optional<CCorpsBattleReportRole> role_data;
  std::optional<CReportPointOwner> point_data;
};
// Index 0 the left column, 1 the right; an empty column has no army in this row.
using CArmyPair = std::array<std::optional<CArmyPairEntry>, 2>;

// A rally report's army pairs, one per index up to the larger side: the reader's side (the
// attackers when attack) in the left column; none when the attackers have no army.
std::vector<CArmyPair> g_fnReportArmyPairs(const CCorpsBattleReportData& data, bool attack);
// The reference info of the army's first hero; none without heroes or an unknown hero.
const CHeroInfo* g_fnReportLeaderHeroInfo(const CBattleReportArmy& army);
// The share of the army's power lost; 0.0 with no power before.
double g_fnReportArmyLoss(const CBattleReportArmy& army);
// A nest's name from the nest id a report's sender role id holds, and its nest row.
std::string g_fnReportNestName(const CMailMsg& mail);
WovRecordPtr g_fnReportNestRow(const CMailMsg& mail);
// An alliance point's garrison: the point's name and level, the army's leader name and face.
CReportPointOwner g_fnReportPointOwner(const std::string& point_id, const CBattleReportArmy& army);
// A share as a percentage with one decimal.
std::string g_fnReportPercent(double fraction);
bool g_fnIsNestFightReport(const CMailMsg& mail);
// A touch handler that runs fn on a click released on the control.
CPrefabGui::MouseFn g_fnOnReportClickUp(std::function<void()> fn);
// Opens the army info dialog with the army, when it and the dialog exist.
void g_fnOpenReportArmyInfo(const CBattleReportArmy* army);

// Per column (1 and 2, ids 100 apart): the hero's name, face, frame, owner's name, the four
// unnamed detail controls and the figures; the column's touch area is control 1 or 2.
#define PREFAB_CONTROLS_CMailBattleReportBattleArmyPrefab(ONE, ARRAY) \
  ARRAY(lb_touch, Label, 1, 2)                                       \
  ARRAY(lb_hero_name, Label, 100, 2, 100)                            \
  ARRAY(img_face, Image, 101, 2, 100)                                \
  ARRAY(img_frame, Image, 110, 2, 100)                               \
  ARRAY(lb_name, Label, 111, 2, 100)                                 \
  ARRAY(ctl_details_1, Any, 102, 4)                                  \
  ARRAY(ctl_details_2, Any, 202, 4)                                  \
  ARRAY(lb_power, Label, 106, 2, 100)                                \
  ARRAY(lb_loss, Label, 107, 2, 100)                                 \
  ARRAY(lb_damage_dealt, Label, 108, 2, 100)                         \
  ARRAY(lb_damage_suffered, Label, 109, 2, 100)

class CMailBattleReportBattleArmyPrefab : public CPrefabGui {
  PREFAB_ROW(CMailBattleReportBattleArmyPrefab, "/gui/mail_juntuan02_1.gui")
  explicit CMailBattleReportBattleArmyPrefab(CArmyPair pair) : CPrefabGui(kTypeName), army_pair(std::move(pair)) {}
  // Column c is 1 or 2; the name of an owner opens that player's info, a garrison's name and the
  // column's touch area the army info dialog.
  void OnClickName(int c);
  void OnExpandArmyInfo(int c);

  CArmyPair army_pair;

 private:
  const CArmyPairEntry* Entry(int c) const;
};

// One column of the sides block.
struct CReportSideColumn {
  std::string name;
  std::string face;
  std::string alliance_name;
  int64_t flag_id = 0;
  int64_t army_count = 0;
  int64_t power = 0;
};

#define PREFAB_CONTROLS_CMailBattleReportCorpsInfoPrefab(ONE, ARRAY) \
  ONE(lb_title, Label, 0)                                            \
  ONE(lb_sponsor_name, Label, 10)                                    \
  ONE(img_sponsor_face, Image, 11)                                   \
  ONE(lb_offence_alliance_name, Label, 12)                           \
  ONE(lb_offence_army_count, Label, 13)                              \
  ONE(lb_offence_army_power, Label, 14)                              \
  ONE(img_offence_alliance_flag_c, Image, 15)                        \
  ONE(img_offence_alliance_flag_b, Image, 16)                        \
  ONE(img_offence_alliance_flag_a, Image, 17)                        \
  ONE(lb_target_name, Label, 20)                                     \
  ONE(img_target_face, Image, 21)                                    \
  ONE(lb_defence_alliance_name, Label, 22)                           \
  ONE(lb_defence_army_count, Label, 23)                              \
  ONE(lb_defence_army_power, Label, 24)                              \
  ONE(img_defence_alliance_flag_c, Image, 25)                        \
  ONE(img_defence_alliance_flag_b, Image, 26)                        \
  ONE(img_defence_alliance_flag_a, Image, 27)

class CMailBattleReportCorpsInfoPrefab : public CPrefabGui {
  PREFAB_ROW(CMailBattleReportCorpsInfoPrefab, "/gui/mail_juntuan.gui")
  explicit CMailBattleReportCorpsInfoPrefab(CMailMsg* mail, std::string_view type_name = kTypeName)
      : CPrefabGui(type_name), mail_data(mail) {}

  CMailMsg* mail_data;

 protected:
  // Sets the caption; run once before anything is written.
  virtual void VirtualInitControll();
  // The left and the right column.
  virtual std::pair<CReportSideColumn, CReportSideColumn> Columns() const;
};

#define PREFAB_CONTROLS_CMailBattleReportTitlePrefab(ONE, ARRAY) ONE(lb_title, Label, 0)
class CMailBattleReportTitlePrefab : public CPrefabGui {
  PREFAB_PIECE(CMailBattleReportTitlePrefab)
  explicit CMailBattleReportTitlePrefab(std::string caption_) : CPrefabGui(kTypeName), caption(std::move(caption_)) {}
  std::string caption;

 protected:
  void VirtualScrollListInitFinish() override { lb_title->text = caption; }
};

class CMailBattleReportCorpsBattlePrefab : public CMailBattleReportPrefab, public CReportScrollContext {
  PREFAB_TYPE(CMailBattleReportCorpsBattlePrefab)
  CMailBattleReportCorpsBattlePrefab(engine::Scene* scene, CMailMsg* mail) : CMailBattleReportPrefab(kTypeName, scene, mail) {
    Refresh();
  }
  void SetContext(const Value& position) override { SetScroll(scl_content, position); }
  double GetContext() override { return GetScroll(scl_content); }

  std::string result_template_file;
  std::string result_text;
  std::string resource_title;
  bool show_res_prefab = false;

 protected:
  void VirtualInit() override;
  void VirtualRefresh() override;
};

}  // namespace game
