// Battle reports: one battle between two armies (attacks, defences and nest fights), its
// armies and heroes, and the battle report mail.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/script/mail/mail_msg.h"
#include "game/script/mail/report/report_scout.h"

namespace engine {
class JsonValue;
}

namespace game {

struct CBattleReportHero {
  // False when the hero's base data is invalid; the army then drops the hero.
  bool InitFromJson(const engine::JsonValue& hero, int32_t detail_level);

  std::unique_ptr<CMailContentObjectFullArmyHero> base_data;
  int32_t after_soldier_num = 0;
  int32_t cause_damage = 0;
  int32_t suffer_damage = 0;
};

struct CBattleReportArmy {
  void InitFromJson(const engine::JsonValue& army, int32_t detail_level);
  bool IsMyArmy() const;
  // The first hero's name as text; "" without heroes.
  std::string GetLeaderName() const;
  // The first hero's head image and quality frame; none without heroes or below level 2.
  std::optional<std::pair<std::string, std::string>> GetLeaderFace() const;

  std::string role_id = "0";
  // The owner's key in damage statistics: "Rid", else the role id's integer value.
  int64_t rid = 0;
  int64_t total_cause_damage = 0;
  int64_t total_suffer_damage = 0;
  std::vector<CBattleReportHero> hero_array;
  int64_t before_power = 0;
  int64_t after_power = 0;
};

// One battle between an attacking (army 1) and a defending army (army 2).
struct CBattleReportData {
  // Reads the document with the heroes' detail level (the player's maximum scout level).
  void InitFromJson(const engine::JsonValue& root, int32_t detail_level);
  // The attacker's and the defender's army; none when either is missing.
  const CBattleReportArmy* GetOffenceTeam() const { return army_array.size() >= 2 ? &army_array[0] : nullptr; }
  const CBattleReportArmy* GetDefenceTeam() const { return army_array.size() >= 2 ? &army_array[1] : nullptr; }
  std::string GetSponsorName() const;
  std::string GetTargetName() const;

  std::vector<CBattleReportArmy> army_array;
  int32_t sponsor_face_id = 0;
  std::string sponsor_role_name;
  int32_t sponsor_bind_name = 0;
  std::string sponsor_alliance_id = "0";
  int32_t sponsor_alliance_flag_id = 0;
  std::string sponsor_alliance_name;
  int32_t target_face_id = 0;
  int32_t sponsor_role_lv = 0;
  std::string target_role_name;
  int32_t target_bind_name = 0;
  std::string target_alliance_id = "0";
  int32_t target_alliance_flag_id = 0;
  std::string target_alliance_name;
  int32_t target_role_lv = 0;
  int32_t battle_result = 0;
};

// An id member held as decimal text, also when the document gives it as a number; "0" when
// absent.
std::string g_fnReportJsonId(const engine::JsonValue& value, std::string_view name);

class CReportMailBattleMsg : public CReportMailMsg {
 public:
  // atk_or_def: 1 the player attacked, 0 the player defended.
  CReportMailBattleMsg(const CProtoMailInfo& record, int atk_or_def_) : CReportMailMsg(record), atk_or_def(atk_or_def_) {}

  // The report's battle data; none when the content did not parse.
  virtual const CBattleReportData* GetBattleReportData() const { return battle_report_data.get(); }
  std::optional<int> GetBattleResult() const override;
  int64_t GetBattleTime() const { return GetTime(); }
  // The battle's PvP record id.
  const std::string& GetPlayBackId() const { return param_u64_2; }
  int IsAttackOrDefence() const { return atk_or_def; }
  std::string GetSenderRoleNameWithLink() const override { return g_fnReportSenderRoleLink(*this); }

  int atk_or_def = 1;
  std::unique_ptr<CBattleReportData> battle_report_data;

 protected:
  std::unique_ptr<engine::JsonDocument> VirtualInitJsonContent() override;
};

}  // namespace game
