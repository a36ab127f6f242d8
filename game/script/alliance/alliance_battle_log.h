// The alliance battle log: the rally battles of the player's alliance as the server lists them,
// one battle's report text on request, and the report objects its detail and shares read.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/login_res/common/msgprotoclass/territory.h"

namespace game {

class CReportMailCorpsBattleMsg;

// One side of a battle of the list: its tile, its role and its alliance.
struct CBattleLogSide {
  int32_t spot_id = 0;
  int64_t grid_x = 0, grid_y = 0;
  std::string role_id, role_face, role_name_orignal, role_name;
  int32_t role_name_bind = 0;
  std::string alliance_id, alliance_name;
  int32_t alliance_flag_id = 0;
};

// One battle of the list.
struct CBattleLogEntry {
  std::string log_id;
  int32_t battle_result = 0;
  CBattleLogSide offence;
  CBattleLogSide target;
  int32_t target_type = 0;
  int64_t create_time = 0;
  std::optional<std::string> battle_data_orignal_json;
  std::shared_ptr<CReportMailCorpsBattleMsg> fake_mail;

  // 1 when the player's alliance is set and attacked.
  int AttackFlag() const;
  // Whether the player's alliance is the attacker, the defender, or neither (nothing).
  std::optional<bool> OwnSideAttacked() const;
};

class CBattleLog {
 public:
  using EntryMap = std::map<std::string, std::shared_ptr<CBattleLogEntry>>;
  CBattleLog();

  // (name, icon) of an entry's target: a base's owner, or an alliance point's row name with its
  // level and its small icon; "" when unknown.
  static std::pair<std::string, std::string> GetTargetNameIcon(const CBattleLogEntry& entry);
  void RequestBattleLog();
  // Only a whole decimal id is asked for; anything else is dropped with a console line.
  void RequestLogById(const std::string& report_id, bool share = false);
  const EntryMap& GetAllLogArray() const { return battle_log_array; }
  std::shared_ptr<CBattleLogEntry> GetLogById(const std::string& report_id) const;
  const std::shared_ptr<CReportMailCorpsBattleMsg>& GetShareBattleLog() const { return share_battle_log; }
  // A rally report seen from the defence; nothing for nothing.
  static std::shared_ptr<CReportMailCorpsBattleMsg> SetLogData(const std::optional<std::string>& json);
  // Builds the entry's report object from its cached text (see the detail screen); none without
  // the entry.
  std::shared_ptr<CReportMailCorpsBattleMsg> MakeFakeMail(const std::string& report_id);

  void HandleBattleLogResp(const CProtoS2CAllianceBattleReportCheckResp* reply, int id);
  void HandleAffirmativeLogResp(const CProtoS2CAllianceBattleReportOneCheckResp* reply, int id);
  void HandleAffirmativeLogRespCut(const CProtoS2CAllianceBattleReportOneCheckResp* reply, int id);

  EntryMap battle_log_array;
  std::optional<std::string> last_query_id;
  std::shared_ptr<CReportMailCorpsBattleMsg> share_battle_log;
  bool is_share = false;
};

// The war manager's battle log asking for one battle (a shared log's link); nothing without it.
void CBattleLog_RequestLogById(const std::string& report_id, bool share);

}  // namespace game
