// Rally reports: every army of both sides, every single battle with its replay id, the roles
// taking part with each one's damage over the battles, and the texts naming the report.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/script/mail/report/report_battle.h"

namespace game {

// One single battle of a rally.
struct CCorpsBattleReportArmy : CBattleReportData {
  void InitFromJson(const engine::JsonValue& battle, int32_t detail_level);
  std::string battle_id = "0";
};

struct CCorpsBattleReportRole {
  void InitFromJson(const engine::JsonValue& role);
  std::string GetRoleName() const;
  std::string GetFaceIcon() const;
  int32_t GetRoleLv() const { return role_lv; }

  std::string role_id = "0";
  std::string role_name;
  int32_t bind_name = 0;
  int32_t face_id = 0;
  int32_t role_lv = 0;
  // Marks a role the views made for a nest fight.
  bool is_AA = false;
};

struct CCorpsBattleReportData : CBattleReportData {
  void InitFromJson(const engine::JsonValue& root, int32_t detail_level);
  void SortData();
  bool IsSponsor() const;
  bool IsTarget() const;
  // The side's army count and total power before.
  std::pair<int64_t, int64_t> GetOffenceTeamPower() const {
    return {static_cast<int64_t>(off_army_array.size()), off_before_total_power};
  }
  std::pair<int64_t, int64_t> GetDefenceTeamPower() const {
    return {static_cast<int64_t>(def_army_array.size()), def_before_total_power};
  }
  // The share of the side's power lost; 0.0 with a before total of 0.
  double GetOffenceLosePercent() const;
  double GetDefenceLosePercent() const;
  // The role's shares of its side's damage dealt and taken (side 1 attack, 2 defence); (0, 0)
  // for another side, a fraction or a role no battle holds.
  std::pair<double, double> GetDamageStatistics(double role_key, double side) const;
  const CCorpsBattleReportRole* FindRole(const std::string& role_id) const;

  int32_t target_type = 0;
  std::string sponsor_role_id = "0";
  std::string target_role_id = "0";
  std::vector<CBattleReportArmy> off_army_array;
  std::vector<CBattleReportArmy> def_army_array;
  std::vector<CCorpsBattleReportArmy> corps_battle_army_array;
  std::map<std::string, CCorpsBattleReportRole> role_array;
  int64_t off_before_total_power = 0;
  int64_t off_after_total_power = 0;
  int64_t def_before_total_power = 0;
  int64_t def_after_total_power = 0;
  int64_t total_offence_cause_damage = 0;
  int64_t total_offence_suffer_damage = 0;
  int64_t total_defence_cause_damage = 0;
  int64_t total_defence_suffer_damage = 0;
  std::map<int64_t, std::pair<int64_t, int64_t>> role_damage_statistics;
};

class CReportMailCorpsBattleMsg : public CReportMailBattleMsg {
 public:
  CReportMailCorpsBattleMsg(const CProtoMailInfo& record, int atk_or_def_) : CReportMailBattleMsg(record, atk_or_def_) {}

  const CBattleReportData* GetBattleReportData() const override { return corps_battle_report_data.get(); }
  const CCorpsBattleReportData* GetCorpsData() const { return corps_battle_report_data.get(); }
  std::string GetSenderRoleName() const override;
  std::string GetNameLink() const override;
  std::string GetSystemContent() const override;
  std::string GetResourceTitle() const;
  // The target's face: a city owner's avatar, an alliance point's icon; "" otherwise.
  std::string GetFaceIcon() const;
  int64_t GetAllianceBuffType() const { return g_fnAlliancePointBuffType(alliance_res_wov_data); }
  int64_t GetAllianceBuffNum() const { return g_fnAlliancePointBuffNum(alliance_res_wov_data); }

  std::unique_ptr<CCorpsBattleReportData> corps_battle_report_data;
  WovRecordPtr alliance_res_wov_data;

 protected:
  std::unique_ptr<engine::JsonDocument> VirtualInitJsonContent() override;
};

}  // namespace game
