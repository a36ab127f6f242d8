// The own player's state as the server reports it: identity, currencies, the three resources and
// the reserve with their growth, the city position, invitation codes, the introduction, the
// server-time push, the properties with their display values, the alliance membership, the
// hatred list and how another role relates to the player, stamina with its buying, and VIP with its
// benefits and rewards.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/login_res/common/msgprotoclass/record_storage.h"
#include "game/script/common/abstract_item.h"
#include "game/script/game_enum.h"
#include "game/script/player/player_properties.h"

namespace game {

struct CProtoLogic2ClientPickRoleEnterGameResp;
struct CProtoAttribute;
struct CProtoLogic2ClientAskServerTimeResp;
struct CProtoPlayerPropertiesList;
struct CProtoPlayerIntro;
struct CProtoS2CSynPlayerAlliance;
struct CProtoRoleHatred;
struct CProtoMessageU64;
struct CProtoVipRewardList;
struct CProtoS2CBuyTiliResp;
struct CProtoS2CReceiveVipRewardResp;

// An alliance or team id text that is set: none, "", "0" stand for none.
bool g_fnIsSetId(const std::optional<std::string>& id);

// A colour of a role's name, each component from 0 to 1.
struct RoleColor {
  double r = 0, g = 0, b = 0;
  friend bool operator==(const RoleColor&, const RoleColor&) = default;
};
// The colour of a name colour class; that of Other for a value that is no class.
RoleColor g_fnGetRoleDisplayColor(int color_class);
// The colour of a relation: Self and SameAlliance have their own, every other relation Other's.
RoleColor g_fnGetRoleDisplayColorViaRelation(int relation);

class CPlayerAttribute {
 public:
  // The latest alliance that an alliance-change push gave a role, if any (the caches of other
  // players know it).

  // Registers the handlers of the pushes it keeps current.
  CPlayerAttribute();
  ~CPlayerAttribute();

  // Fills the object from the enter reply, without events for the attribute record.
  void InitFromGameMessage(const CProtoLogic2ClientPickRoleEnterGameResp& reply);
  // Applies an attribute record without an event.
  void HandleInitAttribute(const CProtoAttribute& record);
  // The attribute push: applies a whole record and raises PLAYER_ATTRIBUTE_UPDATE; a record cut
  // off part-way is refused with a console line, as it would zero kept values.
  void HandleSynAttribute(const CProtoAttribute* record, int id);
  // Sets the server clock to the record's time, whatever its Result.
  void HandleServerTime(const CProtoLogic2ClientAskServerTimeResp* record, int id);
  void SetIntroduction(const CProtoPlayerIntro& record);
  // Sets the introduction and raises PLAYER_INTRO_UPDATE.
  void SynIntroduction(const CProtoPlayerIntro* record, int id);

  const std::string& GetRoleIdString() const { return role_id; }
  int64_t GetCreateTime() const { return create_time; }
  int64_t GetDayPassTime() const { return day_pass_time; }
  const std::string& GetName() const { return name; }
  int32_t GetBindName() const { return bind_name; }
  int32_t GetFaceId() const { return face_id; }
  int32_t GetExp() const { return exp; }
  // The name as shown: through "no_bind_role_name" while the binding flag is 0.
  std::string GetRoleName() const;
  // The portrait of the own face id, of a face id, or of one given as text.
  std::string GetFaceIcon() const { return GetFaceIcon(int64_t{face_id}); }
  static std::string GetFaceIcon(int64_t face);
  static std::string GetFaceIcon(std::string_view face);
  const std::string& GetIntro() const { return intro; }
  // The Command Post's level, kept in level; the record's level until the city knows one.
  int32_t GetLevel();
  // The city's Command Post level as the buildings (a feature above the player) read it; they
  // hand it down at their module load.
  using ReadCommandPost = std::optional<int32_t> (*)();
  static void SetCommandPost(ReadCommandPost read);
  int64_t GetDevelopmentVal() const { return development_val; }
  int64_t GetKillEnemyCount() const { return kill_enemy_count; }
  int64_t GetPowerVal() const { return power_val; }
  int64_t GetTotalRechargeMoney() const { return total_recharge_money; }
  int64_t GetGold() const { return gold; }
  int64_t GetDiamond() const { return diamond_sys + diamond_buy; }
  // The current amount of a resource kind (grown to now, up to its cap); none for another value.
  std::optional<int64_t> GetResource(int kind) const;
  std::optional<int64_t> GetResourceAt(int kind, int64_t now) const;
  // The currency kind and the icon of a resource kind; none for another value.
  static std::optional<ECurrencyType> GetResourceCont(int kind);
  static std::optional<std::string_view> GetResourceIcon(int kind);
  static std::string_view GetCrystalIcon() { return "/image/gui_2/zjm_icon_3.png"; }
  static std::string_view GetGasIcon() { return "/image/gui_2/zjm_icon_2.png"; }
  static std::string_view GetMetalIcon() { return "/image/gui_2/zjm_icon_1.png"; }
  static std::string_view GetReserveIcon() { return "/image/gui_2/zjm_icon_6.png"; }
  static std::string_view GetTiliIcon() { return "/image/gui_2/zjm_icon_4.png"; }
  static std::string_view GetDiamondIcon() { return "/image/gui_2/icon_0_zuanshi.png"; }
  static std::string_view GetGoldIcon() { return "/image/gui_2/icon_0_jinbi.png"; }
  static std::string_view GetVipIcon() { return "/image/gui_2/icon_0_v.png"; }
  // The own city's cell.
  std::pair<std::optional<int32_t>, std::optional<int32_t>> GetBaseGrid() const { return {base_grid_x, base_grid_y}; }
  // True when the cell is at most the march distance from the own city; false while the distance
  // is not known.
  bool IsGridInMarchRange(int x, int y) const;
  // The own role id written as an invitation code.
  std::string GetInvitationCode() const;
  // True when the code names a role.
  static bool CheckInvitationCode(std::string_view code);

  // Properties and display values.
  void GetPlayerPropertiesWOV();
  void GetPlayerPropertiesDisplayWOV();
  // Sets the listed values (other ids are skipped), recomputes and raises PLAYER_ATTRIBUTE_UPDATE,
  // also without a list.
  void HandleSynProperties(const CProtoPlayerPropertiesList* list, int id = 0);
  void SetProperties(const CProtoPlayerPropertiesList& list);
  void CalculateVal();
  const CPlayerPropertiesInfo* GetPropertiesInfoById(int64_t property_id) const;
  int64_t GetPropertiesValById(int64_t property_id) const;
  const CPlayerPropertiesDisplay* GetPropertiesDisplayInfoById(int64_t display_id) const;
  double GetPropertiesDisplayValById(int64_t display_id) const;
  std::string GetPropertiesDisplayUnitValById(int64_t display_id) const;
  const std::map<int, std::unique_ptr<CPlayerPropertiesInfo>>& GetProperties() const { return arr_player_properties; }
  const std::map<int, std::unique_ptr<CPlayerPropertiesDisplay>>& GetPropertiesDisplay() const {
    return arr_player_properties_display;
  }

  // Alliance membership.
  // The membership push; a record cut off part-way is refused with a console line.
  void SynAlliance(const CProtoS2CSynPlayerAlliance* record, int id = 0);
  void SetAllianceName(std::string value) { alliance_name = std::move(value); }
  void SetAllianceFlag(int32_t value) { alliance_flag = value; }
  void SetAlliancePosition(int32_t value) { alliance_position = value; }
  void SetAllianceJoinTime(int64_t value) { alliance_join_time = value; }
  // A new id empties the alliance chat; "0" is leaving. Raises ALLIANCE_NEED_UPDATE with the
  // alliance left or joined.
  void SetAllianceUid(const std::string& uid);
  // A new team id empties the team chat.
  void SetAllianceTeamUid(const std::string& uid);
  void SetInviteRoleList(const game::msgproto::List<CProtoMessageU64>& list);
  // Drops the alliance help list and the alliance gifts.
  void OnExitAlliance();
  const std::optional<std::string>& GetAllianceUid() const { return alliance_uid; }
  const std::string& GetAllianceName() const { return alliance_name; }
  int32_t GetAllianceFlag() const { return alliance_flag; }
  int32_t GetAlliancePosition() const { return alliance_position; }
  const std::optional<std::string>& GetAllianceTeamUid() const { return alliance_team_uid; }
  std::optional<int64_t> GetAllianceJoinTime() const { return alliance_join_time; }
  // The role ids the player invited to the alliance today.
  const std::vector<std::string>& GetInviteRoleList() const { return invite_role_list; }
  bool HasInAlliance() const { return g_fnIsSetId(alliance_uid); }
  bool HaveTeam() const { return g_fnIsSetId(alliance_team_uid); }

  // The hatred list. Both pushes raise ROLE_HATRED_UPDATE with the role id.
  void HandleAddRoleHatred(const CProtoRoleHatred* record, int id = 0);
  void HandleDelRoleHatred(const CProtoMessageU64* record, int id = 0);
  // The entry's time while it lasts; an entry VANO_PARM_ID_ROLE_HATRED_MAX_TIME seconds old or
  // older is removed (raising ROLE_HATRED_UPDATE) and gives none.
  std::optional<int64_t> GetRoleHatred(const std::string& role_id);
  // How a role relates to the player; without a role id (none or "0") by the alliance alone. A
  // role's alliance that the alliance cache heard of from a push wins over the one given.
  ERoleRelation GetRoleRelation(const std::optional<std::string>& role_id, const std::optional<std::string>& alliance_uid);

  // Stamina. The whole and the exact stamina at the server clock's now; below the maximum it grows
  // from tili_last_time (a base time in the future counts as now) up to the maximum, and crossing
  // the maximum raises TILI_TO_MAX once.
  struct Tili {
    int64_t whole = 0;
    double exact = 0;
  };
  Tili GetTili();
  int64_t GetTiliMax() const { return tili_max; }
  // Seconds until the stamina reaches the target, rounded up; none while the recovery rate is 0 or
  // less, as no time gets there.
  std::optional<int64_t> GetTiliRecoveryTime(int64_t target);
  // Buys used today and buys allowed per day.
  std::pair<int32_t, int64_t> GetTiliCount() const { return {buy_tili_times, buy_tili_times_max}; }
  struct TiliBuyLimit {
    bool left = false;
    int32_t used = 0;
    int64_t allowed = 0;
  };
  TiliBuyLimit BuyTiliCountLimit() const;
  // The price first: too few diamonds raise GET_DIAMOND_TIP_OPEN; then the daily limit: no buy left
  // raises PLAYER_TILI_BUY_LIMIT_COUNT; else C2S_BUY_TILI goes out.
  void SendTiliBuy();
  // The buy reply: its tooltip (results 0, 3, 4), then PLAYER_TILI_BUY_UPDATE.
  void HandleTiliBuy(const CProtoS2CBuyTiliResp* record, int id = 0);

  // VIP.
  int32_t GetVipLevel() const { return vip_level; }
  int32_t GetVipExp() const { return vip_exp; }
  int32_t GetVipActive() const { return vip_active; }
  // The levels of the VIP table's first and last rows; none for an empty table.
  std::pair<std::optional<int64_t>, std::optional<int64_t>> GetMinMaxVipLevel() const;
  bool IsVipLevelMax() const;
  // Points of the level (the own one by default); the highest level gives those of the level below.
  std::optional<int64_t> GetVipLevelUpPoints(std::optional<int64_t> level = std::nullopt) const;
  // Free speed-up seconds of the level; 0 for a level without a row.
  int64_t GetVipFreeTime(std::optional<int64_t> level = std::nullopt) const;
  int64_t GetVipSweepTimes(std::optional<int64_t> level = std::nullopt) const;
  std::string GetVipDesc(std::optional<int64_t> level = std::nullopt) const;
  // Whether the level's reward was taken and up to three rewards (hero, items, gold in that order);
  // none for a level without a row.
  struct VipRewards {
    bool taken = false;
    std::vector<CAbstractItem> rewards;
  };
  std::optional<VipRewards> GetRewardsByVipLevel(int64_t level) const;
  // Sends the claim of a level's reward, remembering what it brings; a level without a row or
  // already taken sends nothing.
  void ReceiveVipReward(int64_t level);
  void HandleReceiveVipRewards(const CProtoS2CReceiveVipRewardResp* record, int id = 0);
  // The VIP values of an attribute record, the stamina maximum and buys they give, the full-stamina
  // notice, a level-up popup once entry has completed, and PLAYER_ATTRIBUTE_VIP_UPDATE.
  void HandleSynVipLevel(const CProtoAttribute& record);
  void HandleSynVipRewards(const CProtoVipRewardList& list);
  const std::set<int64_t>& GetVipReceivedRewards() const { return vip_received_rewards; }
  const std::vector<CAbstractItem>& GetVipRewardGetting() const { return vip_reward_getting; }

  std::string role_id = "0";
  int64_t create_time = 0;
  int64_t day_pass_time = 0;
  std::string name;
  int32_t bind_name = 0;
  int32_t face_id = 0;
  int32_t level = 0;
  int32_t exp = 0;
  std::string intro;
  int64_t gold = 0, diamond_sys = 0, diamond_buy = 0;
  int64_t res_1 = 0, res_2 = 0, res_3 = 0;
  int32_t res_1_inc = 0, res_2_inc = 0, res_3_inc = 0;
  int64_t res_1_time_offset = 0, res_2_time_offset = 0, res_3_time_offset = 0;
  int64_t res_1_last_time, res_2_last_time, res_3_last_time;
  int32_t reserve = 0, reserve_inc = 0;
  int64_t reserve_time_offset = 0, reserve_last_time;
  int32_t tili_val = 0, tili_inc = 0;
  int64_t tili_time_offset = 0, tili_last_time;
  int64_t tili_max = 0;
  int32_t buy_tili_times = 0;
  int64_t buy_tili_times_max = 0;
  std::optional<int64_t> last_tili_val;
  int32_t vip_level = 0, vip_exp = 0, vip_active = 0;
  std::set<int64_t> vip_received_rewards;
  std::vector<CAbstractItem> vip_reward_getting;
  int64_t development_val = 0, kill_enemy_count = 0, power_val = 0;
  std::optional<int32_t> base_grid_x, base_grid_y;
  int64_t total_recharge_money = 0;
  std::map<int, std::unique_ptr<CPlayerPropertiesInfo>> arr_player_properties;
  std::map<int, std::unique_ptr<CPlayerPropertiesDisplay>> arr_player_properties_display;
  std::optional<std::string> alliance_uid = "0";
  int32_t alliance_position = -1;  // none before the first alliance data
  std::optional<std::string> alliance_team_uid = "0";
  std::string alliance_name;
  int32_t alliance_flag = 0;
  std::optional<int64_t> alliance_join_time;
  std::vector<std::string> invite_role_list;
  std::map<std::string, int64_t> arr_hatred_role;

 private:
  // The full-stamina check of a record's stamina, before its VIP values.
  void SetTiliFromRecord(int32_t value);
  // Schedules the full-stamina notice at the time the maximum is reached, or cancels it.
  void SetTiliNotify();
};

// The start of the local hour in which a role was created, and at least 0.
int64_t g_fnDayPassTime(int64_t create_time);
// The daily refresh as shown: the local hour of the daily cycle's start and the minutes 00.
std::string g_fnDailyRefreshText(int64_t day_pass_time);
// The march-range rule: a distance (1000 units a grid step) of at most
// VANO_PARM_ID_MARCH_MAX_DISTANCE is in range.
bool g_fnIsInMarchDistance(double distance);

namespace player_attribute {
// The module load: attaches the player attribute to the game client.
void Init();
}  // namespace player_attribute

}  // namespace game
