// Another player's profile: the personal-info query, the record of its last answer that the
// profile card shows, and the card's translation of the introduction.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace game {

struct CProtoS2CQuerryPersonalInfoResp;

class COtherPlayerInfo {
 public:
  void SetInfo(const CProtoS2CQuerryPersonalInfoResp& reply);
  void InitFromMsg(const CProtoS2CQuerryPersonalInfoResp& reply) { SetInfo(reply); }

  const std::string& GetRoleID() const { return RoleID; }
  const std::string& GetAllianceID() const { return AllianceUid; }
  int32_t GetFaceID() const { return FaceId; }
  int32_t GetVipLevel() const { return VipLevel; }
  int32_t GetOnline() const { return Online; }
  int64_t GetKillEnemyCount() const;
  int64_t GetDevelopmentVal() const;
  int64_t GetPowerVal() const;
  // Through "no_bind_role_name" while the binding flag is 0; "" before any answer.
  std::string GetRoleName() const;
  // The translation while it shows, otherwise the introduction.
  const std::string& GetIntro() const { return is_translate ? translate_content : Intro; }
  const std::string& GetOriginalIntro() const { return Intro; }
  bool NotHaveAlliance() const { return AllianceUid.empty() || AllianceUid == "0"; }
  bool IsTranslate() const { return is_translate; }
  // Shows the introduction again; the translation stays stored.
  void CancelTranslate() { is_translate = false; }
  // Asks the translation manager for the introduction's plain sections. An answer that comes
  // after the record took another player or introduction is dropped.
  void TranslateDesc();

 private:
  void TakeTranslation(const std::string& role_id, const std::string& intro, const std::vector<std::string>& text);

  std::string RoleID;
  std::string RoleName;
  int32_t BindName = 0;
  std::string Intro;
  std::string AllianceUid = "0";
  int32_t FaceId = 0;
  int32_t VipLevel = 0;
  int32_t Online = 0;
  std::string KillEnemyCount = "0";
  std::string DevelopmentVal = "0";
  std::string PowerVal = "0";
  bool is_translate = false;
  std::string translate_content;
};

class CQueryInfoMgr {
 public:
  // Receives a fresh record of the answer, or nullptr when the role has no player.
  using Callback = std::function<void(const COtherPlayerInfo*)>;

  // Registers the reply, reached only through the query's wait.
  CQueryInfoMgr();
  // Sends the query; an empty role id or one that is no 64-bit id sends nothing (false).
  bool SendMsg(std::string_view role_id);
  // Keeps the callback under the role id (replacing one waiting there) and sends the query.
  void QueryOtherRoleInfo(std::string_view role_id, Callback callback);
  // A named player fills the shared record and raises QUERY_PLAYER_SUCCESS; an empty name shows
  // "query_player_no_player". A reply cut off part-way is refused and changes nothing. A callback
  // waiting under the role id runs either way and is removed.
  void HandleMsg(const CProtoS2CQuerryPersonalInfoResp* reply, int id);
  void HandleMsgCut(const CProtoS2CQuerryPersonalInfoResp* reply, int id);

  std::map<std::string, Callback, std::less<>> map_callback;

 private:
  Callback TakeCallback(const std::string& role_id);
};

namespace query_info_mgr {
// The module load: makes the shared record and the query manager into the game client's fields.
void Init();
}  // namespace query_info_mgr

}  // namespace game
