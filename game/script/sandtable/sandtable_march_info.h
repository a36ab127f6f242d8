// What the player has going on the world map, as the march manager keeps it: marches, scouting
// runs and transports with their countdowns, gatherings at resource points, warnings of incoming
// attacks with their looked-up details, and the nest. Every figure is computed at query time
// from the server clock through the readings of world_record_value.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/army/army_info_mgr.h"
#include "game/script/army/scouted_army_hero.h"
#include "game/script/game_enum.h"

namespace game {

class CBuffInfo;

// The base of the three moving kinds. Fields are read directly by the map's routes and screens.
class CSandtableMarchInfo {
 public:
  virtual ~CSandtableMarchInfo() = default;
  const std::string& GetUid() const { return uid; }
  EMapMarchType GetMarchType() const { return static_cast<EMapMarchType>(march_type); }
  // from_x, from_y, to_x, to_y.
  std::array<int32_t, 4> GetCourse() const { return {from_x, from_y, to_x, to_y}; }
  virtual double GetTotalTime() const = 0;
  // Seconds left (real) and the trip's state at the server time now.
  virtual std::pair<double, EMarchState> GetLeftTime() = 0;

  std::string uid;
  int32_t from_x = 0, from_y = 0, to_x = 0, to_y = 0;
  int32_t march_type = 0;
  double one_way_distance = 0;

 protected:
  // The ends and one_way_distance, the distance between them.
  void SetCourse(int32_t fx, int32_t fy, int32_t tx, int32_t ty);
};

// One of the player's marches.
class CSandtablePlayerMarchInfo : public CSandtableMarchInfo {
 public:
  explicit CSandtablePlayerMarchInfo(const CProtoMarchDetails& details);
  double GetTotalTime() const override;
  // Also plays the attack arrival sound, once per record, at the first query that finds an
  // attack march less than 4 seconds from its end.
  std::pair<double, EMarchState> GetLeftTime() override;

  std::string role_id, role_name, alliance_id, function_id;
  int64_t speed = 0;
  int64_t change_time = 0;
  int64_t past_path = 0;
  std::map<int, CArmyHeroInfo> army_hero;
  bool audio_played = false;
};

// A scouting run: out to the target and back at the same speed, home at end_time.
class CSandtableScoutInfo : public CSandtableMarchInfo {
 public:
  explicit CSandtableScoutInfo(const CProtoS2CSpySyn& run);
  double GetTotalTime() const override { return one_way_time; }
  std::pair<double, EMarchState> GetLeftTime() override;

  std::string role_id, alliance_id;
  int64_t end_time = 0;
  int64_t speed = 0;
  double one_way_time = 0;
};

// One leg of a resource transport, ending at end_time; the leg to the player's base is the way
// back.
class CSandtableTransportInfo : public CSandtableMarchInfo {
 public:
  explicit CSandtableTransportInfo(const CProtoTransportData& data);
  double GetTotalTime() const override { return one_way_time; }
  std::pair<double, EMarchState> GetLeftTime() override;
  // Whether the leg ends at the player's own base grid.
  bool IsWayBack() const;

  std::string launch_role, launch_role_alliance_id, target_role, target_role_alliance_id;
  std::array<int32_t, 3> resource{};
  int32_t scale_val = 0, efficiency_val = 0;
  int64_t end_time = 0;
  int64_t speed = 0;
  double one_way_time = 0;
};

// A resource point's row of "resource.wov".
struct SResourceInfo {
  int64_t id = 0, level = 0;
  std::string name, desc, art;
  int64_t is_alliance = 0, resource_speed = 0, resource_buff = 0, resource_weight = 0;
  int64_t reborn = 0, reborn_area = 0;
  int64_t res_type = 0;  // EResourceInBackpackType numbering
};
// The row of the tid; none without one.
std::optional<SResourceInfo> g_fnGetResourceInfoWOV(int64_t tid);

// A gathering at a resource point. The message's Speed counts thousandths a second.
class CSandtablePlayerCollection {
 public:
  explicit CSandtablePlayerCollection(const CProtoCollectionDetails& details);

  uint64_t GetUid() const { return collection_id; }
  // The resource name with its level; "" for a point without a table row.
  std::string GetName() const;
  std::pair<int32_t, int32_t> GetGridPosition() const { return {x, y}; }
  int64_t GetLevel() const { return resource_info ? resource_info->level : 0; }
  // The table's rate, not the record's speed.
  int64_t GetSpeed() const { return resource_info ? resource_info->resource_speed : 0; }
  std::string GetResourceIcon() const { return resource_info ? resource_info->art : ""; }
  // The point's world position on the world map; none while the map is not loaded.
  std::optional<std::pair<double, double>> GetWolrdPosition() const;
  int64_t GetCurResource() const;
  bool IsFinished() const;
  int64_t GetResourceWeight() const;
  std::optional<int64_t> GetResourceCanTake() const;
  int64_t GetCollectionTime() const;
  int64_t GetLeftTime() const;
  // From the base at the gathering march speed; 0 when the speed is unknown.
  int64_t GetMarchTime() const;
  // Beyond the maximum march distance; a distance equal to it is in range.
  bool CheckOutOfRange() const;

  CProtoCollectionDetails details;
  int64_t resource_weight = 0;
  std::string role_id, alliance_id, role_name;
  double speed = 0;
  int64_t start_time = 0, cur_weight = 0, total_weight = 0;
  uint64_t collection_id = 0;
  int32_t type_id = 0, x = 0, y = 0;
  int64_t resource_id = 0;
  std::map<int, CArmyHeroInfo> army_hero;
  std::optional<SResourceInfo> resource_info;
};

// One incoming attack, filled again in place by later messages.
class CSandtableEarlyWarning {
 public:
  void InitFromMsg(const CProtoEarlyWarningInfo& info);
  // For a march: (seconds until due, whole seconds), below 0 once due; for a rally (0, 0).
  std::pair<int64_t, int64_t> GetLeftTime() const;
  std::pair<std::string, std::string> GetSponsorNameId() const { return {off_role_name, off_role_id}; }
  int32_t GetMarchType() const { return march_type; }

  CProtoEarlyWarningInfo info;
  int32_t type = 0;
  std::string uid, off_role_id, off_role_name;
  int64_t time = 0, total_time = 0, time_base = 0;
  int32_t offence_x = 0, offence_y = 0;
  int32_t march_type = 0;
};

// One hero slot of an attacking army, revealed as far as the warning level allows.
class CEarlyWarningArmyHero {
 public:
  CEarlyWarningArmyHero(int32_t level, const CProtoEarlyWarningHero& hero);
  std::optional<std::string> GetHeroName() const;
  std::optional<int64_t> GetHeroLevel() const;
  std::optional<int64_t> GetHeroStrengthenLevel() const;
  std::optional<std::pair<std::string, std::string>> GetHeroIconWithQualityFrame() const;
  std::optional<std::pair<std::string, std::string>> GetSoldierIconWithBg() const;
  std::optional<std::pair<int64_t, int64_t>> GetSoldierNumber() const;
  std::optional<int64_t> GetSodierLevel() const;

  bool data_valid = false;
  std::optional<CMailContentObjectFullArmyHero> army_hero_info;
};

class CEarlyWarningArmy {
 public:
  CEarlyWarningArmy(int32_t level, const CProtoEarlyWarningArmy& army);
  std::string GetRoleName() const;
  // From level 2 the first hero's name ("" without one); below, the unknown-hero text.
  std::string GetCaptainName() const;

  int32_t warning_level = 0;
  std::string role_id, role_name;
  int32_t bind_name = 0;
  int64_t power = 0;
  std::vector<CEarlyWarningArmyHero> hero_array;
};

// The looked-up details of one warning.
class CEarlyWarningDetails {
 public:
  void SetData(const CProtoS2CLookupEarlyWarningResp& reply);
  // (display name, off_role_id).
  std::pair<std::string, std::string> GetSponsorNameId() const;

  int32_t type = 0;
  std::string uid;
  int32_t offence_x = 0, offence_y = 0;
  std::string off_role_id, off_role_name;
  int32_t off_bind_name = 0;
  std::vector<CEarlyWarningArmy> army_array;
};

// The player's nest; tid 0 stands for none. A tid the nest table lacks takes its last row.
class CNestInfo {
 public:
  explicit CNestInfo(const CProtoMapEnemy& enemy);
  int64_t GetTid() const { return tid; }
  int64_t GetLevel() const;
  std::pair<int32_t, int32_t> GetGrid() const { return {x, y}; }
  int64_t GetBuffId() const;
  CBuffInfo* GetBuffInfo() const;
  std::string GetName() const;

  int64_t tid = 0;
  int32_t x = 0, y = 0;
  WovRecordPtr row;
};

}  // namespace game
