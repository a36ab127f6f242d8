// The own player's state as the server reports it: identity, currencies, the three resources and
// the reserve with their growth, the city position, invitation codes, the introduction and the
// server-time push. Stamina, VIP, properties and alliance membership come with their own parts.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct CProtoLogic2ClientPickRoleEnterGameResp;
struct CProtoAttribute;
struct CProtoLogic2ClientAskServerTimeResp;

// An alliance or team id text that is set: none, "", "0" stand for none.
bool g_fnIsSetId(const std::optional<std::string>& id);

class CPlayerAttribute {
 public:
  // Registers the handlers of the pushes it keeps current.
  CPlayerAttribute();
  ~CPlayerAttribute() = default;

  // Fills the object from the enter reply, without events for the attribute record.
  void InitFromGameMessage(const CProtoLogic2ClientPickRoleEnterGameResp& reply);
  // Applies an attribute record without an event.
  void HandleInitAttribute(const CProtoAttribute& record);
  // Sets the server clock to the record's time, whatever its Result.
  void HandleServerTime(const CProtoLogic2ClientAskServerTimeResp* record, int id);

  const std::string& GetRoleIdString() const { return role_id; }
  int64_t GetCreateTime() const { return create_time; }
  int64_t GetDayPassTime() const { return day_pass_time; }
  const std::string& GetName() const { return name; }
  int32_t GetBindName() const { return bind_name; }
  int32_t GetFaceId() const { return face_id; }
  int32_t GetExp() const { return exp; }
  // The name as shown: through "no_bind_role_name" while the binding flag is 0.
  std::string GetRoleName() const;
  const std::string& GetIntro() const { return intro; }
  int32_t GetLevel() const { return level; }
  // Alliance membership; its part fills these fields.
  const std::optional<std::string>& GetAllianceUid() const { return alliance_uid; }
  bool HasInAlliance() const { return g_fnIsSetId(alliance_uid); }
  int32_t GetAlliancePosition() const { return alliance_position; }
  const std::optional<std::string>& GetAllianceTeamUid() const { return alliance_team_uid; }
  // The role ids the player invited to the alliance today.
  const std::vector<std::string>& GetInviteRoleList() const { return invite_role_list; }
  // The own role id written as an invitation code.
  std::string GetInvitationCode() const;
  // True when the code names a role.
  static bool CheckInvitationCode(std::string_view code);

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
  int64_t development_val = 0, kill_enemy_count = 0, power_val = 0;
  std::optional<int32_t> base_grid_x, base_grid_y;
  int64_t total_recharge_money = 0;
  std::optional<std::string> alliance_uid;
  int32_t alliance_position = -1;  // none before the first alliance data
  std::optional<std::string> alliance_team_uid;
  std::vector<std::string> invite_role_list;
};

// The start of the local hour in which a role was created, and at least 0.
int64_t g_fnDayPassTime(int64_t create_time);

namespace player_attribute {
// The module load: attaches the player attribute to the game client.
void Init();
}  // namespace player_attribute

}  // namespace game
