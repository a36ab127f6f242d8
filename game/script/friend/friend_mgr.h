// The player's social lists as the server reports them: friends, applications received, invitees
// with their income and recent invitees, and the invitation code of the account; the friend
// requests, their result tooltips and the application badge's flag.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/msgprotoclass/friend.h"
#include "game/login_res/common/script_config_net.h"

namespace game {

struct COtherPlayerRoleInfo;

#define ENUM_EFriendApplyNotify(X) X(Del, 0) X(Agree, 1)
GAME_DECLARE_ENUM(EFriendApplyNotify, ENUM_EFriendApplyNotify)
#define ENUM_EFriendNotifyTag(X) X(Del, 0) X(Add, 1)
GAME_DECLARE_ENUM(EFriendNotifyTag, ENUM_EFriendNotifyTag)
#define ENUM_EFriendAddErr(X)                                                                                     \
  X(NoErr, 0) X(PlayerErr, 1) X(FriendExist, 3) X(RoleErr, 4) X(MaxErr, 5) X(SelfErr, 6) X(ExistApply, 7) \
  X(ApplyTooMuch, 8) X(SelfIsNovice, 9) X(ObjIsNovice, 10)
GAME_DECLARE_ENUM(EFriendAddErr, ENUM_EFriendAddErr)
#define ENUM_EFriendDelEr(X) X(NoErr, 0) X(PlayerErr, 1) X(FriendNotExist, 2) X(RoleErr, 3) X(SelfErr, 4)
GAME_DECLARE_ENUM(EFriendDelEr, ENUM_EFriendDelEr)
#define ENUM_EFriendApplyErr(X) \
  X(NoErr, 0) X(PlayerErr, 1) X(MaxErr, 2) X(RoleErr, 3) X(FlagErr, 4) X(NotFindApplyErr, 5)
GAME_DECLARE_ENUM(EFriendApplyErr, ENUM_EFriendApplyErr)

// One friend; the social-network mark comes only from the binding.
class CFriend {
 public:
  explicit CFriend(const CProtoFriendInfo& record, bool facebook = false);
  const std::string& GetRoleId() const { return other_role_id; }
  bool IsGameFriend() const { return is_game_friend; }
  bool IsInviteFriend() const { return is_invite_friend; }
  bool IsFaceBookFriend() const { return is_facebook_friend; }
  void SetFaceBookFriend(bool on = true) { is_facebook_friend = on; }

  std::string other_role_id;
  bool is_game_friend = false;
  bool is_invite_friend = false;
  bool is_facebook_friend = false;
};

// One application received.
class CFriendApply {
 public:
  explicit CFriendApply(const CProtoFriendApplyInfo& record);
  int64_t GetApplyTime() const { return apply_time; }
  const std::string& GetRoleId() const { return role_id; }

  int64_t apply_time = 0;
  std::string role_id;
};

// One invitee with the diamonds it earned the player.
class CInvitedFriend {
 public:
  explicit CInvitedFriend(const CProtoInviteesInfo& record);
  const std::string& GetRoleId() const { return RoleId; }
  std::string GetRoleName() const;
  int32_t GetIncomeNumber() const { return CurIncome; }
  int32_t GetTotalInvomeNumber() const { return TotalIncome; }
  // Moves the waiting income into the collected total.
  void GetItDaZe();

  std::string RoleId = "0";
  std::string RoleName;
  int32_t BindName = 0;
  int32_t TotalIncome = 0;
  int32_t CurIncome = 0;
};

// One recent invitee.
class CInvitees {
 public:
  explicit CInvitees(const CProtoInviteRoleBase& record);
  const std::string& GetRoleId() const { return RoleId; }
  std::string GetRoleName() const;
  int64_t GetInviteTime() const { return InviteTime; }

  std::string RoleId = "0";
  std::string RoleName;
  int32_t BindName = 0;
  int64_t InviteTime = 0;
};

class CFriendMgr {
 public:
  CFriendMgr();

  void InitFromGameMessage(const msgproto::List<CProtoFriendInfo>& friends,
                           const msgproto::List<CProtoFriendApplyInfo>& applications);
  void InitFriend(const CProtoFriendInfo& record, bool facebook = false);
  void InitFriendApply(const CProtoFriendApplyInfo& record);

  const CFriend* GetFriendInfo(const std::string& role_id) const;
  CFriend* GetFriendInfo(const std::string& role_id);
  const CFriendApply* GetFriendApplyInfo(const std::string& role_id) const;
  const CInvitedFriend* GetInvitedFriendInfo(const std::string& role_id) const;
  // Online first, then development, power and role id (as text), each descending.
  std::vector<const CFriend*> GetArrFriend() const;
  // Newest first, then as the friends.
  std::vector<const CFriendApply*> GetArrFriendApply() const;
  // Waiting income descending, then the collected total descending.
  std::vector<const CInvitedFriend*> GetArrInvitedFriend() const;
  // Newest invitation first, equal times by role id as a number.
  const std::vector<CInvitees>& GetInviteesTimeArr();
  const std::string& GetLastInvitedCode() const { return last_invited_code; }
  bool IncomeCanGet() const;
  bool HaveInvitee() const;
  void SetInviteesIncome(const std::string& role_id);

  bool GetFriendApplyCorner() const { return arr_friend_apply_corner; }
  void ClearFriendApplyCorner();

  void SendFriendApply(const std::string& role_id);
  void SendDelFriend(const std::string& role_id);
  void SendProcessFriendApply(const std::string& role_id, EFriendApplyNotify action);
  void SendInviteesList();
  void SendGetFriendIncome(const std::string& role_id);

  // Drops the friends known only through the social network.
  void FBFriendGetOut();

  void HandleFriendNotify(const CProtoS2CFriendNotify* push, int id);
  void HandleFriendApplyNotify(const CProtoS2CFriendApplyNotify* push, int id);
  void HandleSendFriendApply(const CProtoS2CSendFriendApplyResp* reply, int id);
  void HandleDelFriend(const CProtoS2CDelFriendResp* reply, int id);
  void HandleProcessFriendApply(const CProtoS2CProcessFriendApplyResp* reply, int id);
  void HandleInviteesList(const CProtoS2CGetInviteesListResp* reply, int id);
  void HandleReceiveInvitees(const CProtoS2CReceiveInviteesResp* reply, int id);
  void HandleGetSdkId2InvitationCodeResp(const CProtoS2CGetSdkId2InvitationCodeResp* reply, int id);

  std::map<std::string, CFriend> arr_friend;
  std::map<std::string, CFriendApply> arr_friend_apply;
  bool arr_friend_apply_corner = false;
  std::map<std::string, CInvitedFriend> arr_invitees_income;
  std::vector<CInvitees> arr_invitees_time;
  std::string last_invited_code;
  std::string pending_income;  // the invitee whose income was last asked for

 private:
  CErrCheckFunc add_check_;
  CErrCheckFunc del_check_;
  CErrCheckFunc apply_check_;
};

namespace friend_mgr {
// The other-player cache's entry of the role (which asks the server for stale data), or a blank
// entry when there is no cache.
std::shared_ptr<const COtherPlayerRoleInfo> CachedRole(const std::string& role_id);
// The module load: puts the manager on the game client.
void Init();
}  // namespace friend_mgr

}  // namespace game
