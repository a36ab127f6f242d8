// The alliance's members and teams as the last member list reply gave them, grouped for the
// member page, and every member-management request: appointing, teams, resigning, expelling,
// leaving and renaming a team.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/login_res/common/msgprotoclass/alliance_member.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/alliance/alliance_data_mgr.h"

namespace game {

#define ENUM_EAllianceHudongType(X)                                                                       \
  X(View, 1) X(AddFriend, 2) X(PrivateChat, 3) X(Mail, 4) X(Appointment, 5) X(IntoTheTeam, 6)              \
  X(RemoveTheTeam, 7) X(Resignation, 8) X(Evict, 9) X(Levae, 10)
GAME_DECLARE_ENUM(EAllianceHudongType, ENUM_EAllianceHudongType)

// One member of the list.
class CAllianceMember {
 public:
  explicit CAllianceMember(const CProtoAllianceMember& record);

  const std::string& GetRoleId() const { return role_id; }
  const std::string& GetAllianceUid() const { return alliance_uid; }
  int32_t GetPosition() const { return position; }
  const std::string& GetTeamId() const { return team_id; }
  bool IsOnline() const { return is_online; }
  int64_t GetDevelopmentVal() const { return deve_val; }
  int64_t GetKillEnemyVal() const { return kill_val; }
  int64_t GetPowerVal() const { return pow_val; }
  int64_t GetConstributeVal() const { return cons_val; }
  // The record it was built from, for the member order the record readings give.
  const CProtoAllianceMember& Record() const { return record; }

  std::string role_id = "0";
  std::string alliance_uid = "0";
  int32_t position = 0;
  std::string team_id = "0";
  bool is_online = false;
  int64_t deve_val = 0;
  int64_t kill_val = 0;
  int64_t pow_val = 0;
  int64_t cons_val = 0;

 private:
  CProtoAllianceMember record;
};

// One team of the list.
class CAllianceTeam {
 public:
  explicit CAllianceTeam(const CProtoAllianceTeam& record);
  std::string team_id = "0";
  std::string team_name;
};

using MemberPtr = std::shared_ptr<const CAllianceMember>;
using MemberList = std::vector<MemberPtr>;

class CAllianceMemberListMgr {
 public:
  CAllianceMemberListMgr();

  // No id asks for the own alliance (AllianceUid 0).
  void SendGetMemberList(const std::optional<std::string>& alliance_uid = std::nullopt);
  void SendAppoint(const std::string& role_id, int32_t position);
  void SendIntoTheTeam(const std::string& role_id);
  void SendRemoveTheTeam(const std::string& role_id);
  void SendResignation(int32_t position);
  void SendExpulsion(const std::string& role_id);
  void SendLeave(const std::string& alliance_uid);
  void SendTeamName(const std::string& name);

  const MemberList& GetMemberList() const { return members; }
  const std::vector<CAllianceTeam>& GetTeams() const { return team_ids; }
  std::size_t GetTeamNum() const { return team_ids.size(); }
  MemberPtr GetMember(const std::string& role_id) const;
  // Member for a role outside the list.
  int32_t GetMemberPosition(const std::string& role_id) const;
  // "0" for a role outside the list.
  std::string GetMemberTeamId(const std::string& role_id) const;
  MemberPtr GetChairMan() const { return FirstOf(EAlliancePosition::Chairman); }
  MemberPtr GetDiplomat() const { return FirstOf(EAlliancePosition::Diplomat); }
  MemberPtr GetCommander() const { return FirstOf(EAlliancePosition::Commander); }
  // The name of the team whose id is the same number; "" for none.
  std::string GetTeamName(const std::string& team_id) const;
  struct TeamMembers {
    MemberPtr captain;
    MemberList online;
    MemberList offline;
  };
  // The team's Captain, then its other members online and offline, each in member order.
  TeamMembers GetTeamMembers(const std::string& team_id) const;
  struct PosMembers {
    MemberList online;
    MemberList offline;
  };
  PosMembers GetMembersByPos(int32_t position) const;
  static void CommonSort(MemberList& list);

  void SetDataFromMsg(const game::msgproto::List<CProtoAllianceMember>& records);
  void SetTeamNameFromMsg(const game::msgproto::List<CProtoAllianceTeam>& records);
  void Clear();

  void HandleGetMemberListRep(const CProtoS2CGetAllianceMemberListResp* reply, int id);
  void HandleAppointResp(const CProtoS2CAllianceAppointResp* reply, int id);
  void HandleIntoTheTeamResp(const CProtoS2CAllianceIntoTheTeamResp* reply, int id);
  void HandleRemoveTheTeamResp(const CProtoS2CAllianceRemoveTheTeamResp* reply, int id);
  void HandleResignationResp(const CProtoS2CAllianceResignationResp* reply, int id);
  void HandleExpulsionResp(const CProtoS2CAllianceExpulsionResp* reply, int id);
  void HandleLeaveResp(const CProtoS2CAllianceLeaveResp* reply, int id);
  void HandleTeamNameResp(const CProtoS2CAllianceTeamSetNameResp* reply, int id);

  MemberList members;
  std::vector<CAllianceTeam> team_ids;

 private:
  MemberPtr FirstOf(EAlliancePosition position) const;
};

namespace alliance_member_list_mgr {
// The module load: puts the member manager on the game client.
void Init();
}  // namespace alliance_member_list_mgr

}  // namespace game
