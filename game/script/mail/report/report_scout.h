// Scout reports: the scouted armies and the scout report mails of a player, a resource point and
// an alliance point, each hero in the record every report shares (army/scouted_army_hero).
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/script/army/army_info_mgr.h"
#include "game/script/army/scouted_army_hero.h"
#include "game/script/common/game_wov.h"
#include "game/script/hero/hero_info.h"
#include "game/script/mail/mail_msg.h"

namespace engine {
class JsonValue;
}

namespace game {

// The maximum of the player's scout level property; 0 without a player.
int32_t g_fnMaxScoutLevel();

// An alliance point row's buff category (floor(ID / 1000) - 3) and amount; 0 without a row.
int64_t g_fnAlliancePointBuffType(const WovRecordPtr& row);
int64_t g_fnAlliancePointBuffNum(const WovRecordPtr& row);
// An alliance point row's name with its level; "" without a row.
std::string g_fnAlliancePointName(const WovRecordPtr& row);

// One scouted army.
struct CMailContentObjectFullArmyData {
  CMailContentObjectFullArmyData(int32_t scout_level_, int32_t sort_idx_)
      : scout_level(scout_level_), sort_idx(sort_idx_) {}
  void InitFromJson(const engine::JsonValue& army);
  // From scout level 2 the first hero's name ("" without heroes), below it the unknown name.
  std::string GetLeaderName() const;
  int64_t GetPower() const { return scout_level >= 0 ? army_power : 0; }
  int64_t GetTroopCount() const { return scout_level >= 0 ? static_cast<int64_t>(hero_list.size()) : 0; }
  // The n-th troop, 1-based; none outside 1..count or for a fraction.
  const CMailContentObjectFullArmyHero* GetTroopByIndex(double n) const;

  int32_t scout_level = 0;
  int32_t sort_idx = 0;
  std::vector<CMailContentObjectFullArmyHero> hero_list;
  int64_t army_power = 0;
};

// The armies of one scout report, larger power first, document order among equals.
struct CMailContentObjectFullArmyArray {
  explicit CMailContentObjectFullArmyArray(int32_t scout_level_) : scout_level(scout_level_) {}
  void InitFromJson(const engine::JsonValue& root);

  int32_t scout_level = 0;
  std::vector<CMailContentObjectFullArmyData> army_data_list;
};

class CReportMailScoutMsg : public CReportMailMsg {
 public:
  explicit CReportMailScoutMsg(const CProtoMailInfo& record) : CReportMailMsg(record) {}
  // The report's scout level (0 when param_n64_1 is no integer) and the player's maximum.
  std::pair<int32_t, int32_t> GetTechLevel() const;
  int64_t GetArmyCount() const;
  // The n-th army, 1-based in display order; none outside 1..count or for a fraction.
  const CMailContentObjectFullArmyData* GetArmyByIndex(double n) const;
  std::string GetNameLink() const override;

  std::unique_ptr<CMailContentObjectFullArmyArray> army_data;

 protected:
  std::unique_ptr<engine::JsonDocument> VirtualInitJsonContent() override;
};

class CReportMailScoutAllianceCollectionMsg : public CReportMailScoutMsg {
 public:
  explicit CReportMailScoutAllianceCollectionMsg(const CProtoMailInfo& record);
  // The point's name with its level; "" without its row.
  std::string GetName() const;
  // The point's buff category and amount; 0 without its row.
  int64_t GetAllianceBuffType() const { return g_fnAlliancePointBuffType(alliance_collection_wov); }
  int64_t GetAllianceBuffNum() const { return g_fnAlliancePointBuffNum(alliance_collection_wov); }

  WovRecordPtr alliance_collection_wov;
};

// A role link: the name as plain text shown, the role id its payload; the plain name alone when
// the id is no wire id.
std::string g_fnReportRoleLink(std::string_view name, const std::string& role_id);
// The role link of a report's sender.
std::string g_fnReportSenderRoleLink(const CMailMsg& mail);

}  // namespace game
