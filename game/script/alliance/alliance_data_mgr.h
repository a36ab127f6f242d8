// The alliance's spine: its enumerations and result codes, the checks every alliance request and
// reply goes through, and the manager of the alliance detail last received with its requests.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/launch_res/common/launch_enum.h"
#include "game/script/alliance/alliance_assist_info.h"

namespace game {

struct CProtoAllianceBaseData;
struct CProtoAllianceDetailData;
struct CProtoS2CCreateAllianceResp;
struct CProtoS2CQueryAllianceDetailResp;
struct CProtoS2CModifyAllianceResp;
struct CProtoS2CDismissAllianceResp;
struct CProtoS2CCheckAllianceNameVaildResp;
struct CProtoS2CAllianceInviteJoinResp;
struct CProtoS2CNotifyAllianceInviteJoinErr;
struct CProtoS2CLaunchAllianceAssistApplyResp;
struct CProtoS2CGetAllianceAssistListResp;
struct CProtoS2CAllianceAssistResp;
struct CProtoAllianceAssistList;
struct CProtoS2CNotifyAssistedSuccess;
struct CProtoS2CSynSelfAssistList;

#define ENUM_EAllianceJoinType(X) X(Anyone, 1) X(Apply, 2) X(Invite, 3) X(NoWay, 4)
GAME_DECLARE_ENUM(EAllianceJoinType, ENUM_EAllianceJoinType)
#define ENUM_EAllianceJoinRequirement(X) X(None, 1) X(DevelopmentVal, 2)
GAME_DECLARE_ENUM(EAllianceJoinRequirement, ENUM_EAllianceJoinRequirement)
#define ENUM_EAlliancePosition(X) \
  X(Member, 0) X(Chairman, 1) X(Diplomat, 2) X(Commander, 3) X(Captain, 4) X(TeamMember, 5)
GAME_DECLARE_ENUM(EAlliancePosition, ENUM_EAlliancePosition)
#define ENUM_EAllianceAssistType(X) X(Building, 1) X(Tech, 2)
GAME_DECLARE_ENUM(EAllianceAssistType, ENUM_EAllianceAssistType)

// The result codes of the alliance replies. 10 and 14 both say that the alliance does not exist;
// the second is named apart here and shares the first one's key.
#define ENUM_EAllianceError(X)                                                                              \
  X(NoErr, 0) X(PlayerErr, 1) X(NameErr, 2) X(DescErr, 3) X(LangueErr, 4) X(JoinTypeErr, 5)                  \
  X(RequirementErr, 6) X(GoldNotEnough, 7) X(PlayerNoAlliance, 8) X(NotJoinNeed, 9) X(AllianceNotExist, 10)   \
  X(MaxMembersNum, 11) X(DayApplyLimit, 12) X(HasApplied, 13) X(AllianceNotExist2, 14) X(NoPower, 15)         \
  X(NotApplyAlli, 16) X(AuditOptionInvaild, 17) X(AppointPositionNotExist, 18) X(PositionFull, 19)            \
  X(HaveCurPosition, 20) X(HavePosition, 21) X(NotSelfTeamMember, 22) X(NotSameAlliance, 23)                  \
  X(HasAlliance, 24) X(ResignationNotPosition, 25) X(NameLengthTooLang, 26) X(NameInvaild, 27)                \
  X(DiamondNotEnough, 28) X(DiamondCalcErr, 29) X(AssistTypeErr, 30) X(AssistTargetNot, 31)                   \
  X(AssistNotExist, 32) X(AssistMax, 33) X(HasAssisted, 34) X(NameHasExisted, 35) X(PowerDataErr, 36)         \
  X(PowerCannotEdit, 37) X(NameLengthTooShort, 38) X(InviteOuttime, 39) X(HasInvited, 40)                     \
  X(InviteCountLimit, 41) X(HasRejected, 42) X(InvitorNotIn, 43) X(RallyResponse, 44) X(RallySupport, 45)     \
  X(RallyAttack, 46) X(HasLaunched, 47)
GAME_DECLARE_ENUM(EAllianceError, ENUM_EAllianceError)

// The member cap that screens show beneath an alliance's member count.
inline constexpr int g_alliance_member_max_num = 50;

// The dictionary key of a result code: "EAllianceError_" and its member's name; "" for 0 and any
// code outside 1 to 47.
std::string g_fnAllianceErrorKey(int32_t code);
// True for 0; otherwise the code's tooltip, and false.
bool g_fnCheckAllianceMsgResultSucessed(int32_t code);
// The not-in-alliance dialog; OK runs on_ok.
void g_fnAllianceErrTip(std::function<void()> on_ok = {});
// Before a request that needs a power: without an alliance the dialog (OK raises close_event),
// without the power for the player's own position the tooltip "EAllianceError_NoPower".
bool g_fnAllianceCheckCommon(int power_id, int close_event);
// The first test of a reply: for the alliance-gone codes (8, 10, 14) the dialog, whose OK raises
// close_event, and true.
bool g_fnAllianceHandleCommonErr(int32_t code, int close_event);
// The dictionary text of "EAlliancePosition_" and the position.
std::string g_fnGetPostionStr(int64_t position);
// One alliance's base record.
class CAllianceBaseData {
 public:
  explicit CAllianceBaseData(const CProtoAllianceBaseData* record);

  const std::string& GetAllianceUid() const { return alliance_uid; }
  int32_t GetFlagId() const { return flag_id; }
  int32_t GetLangId() const { return lang_id; }
  const std::string& GetName() const { return name; }
  int64_t GetAtk() const { return atk; }
  int64_t GetDevelopmentVal() const { return development_val; }
  int32_t GetMemberNum() const { return member_num; }
  int32_t GetJoinType() const { return join_type; }
  int64_t GetGiftExp() const { return gift_exp; }

  std::string alliance_uid = "0";
  int32_t flag_id = 0;
  int32_t lang_id = 0;
  std::string name;
  int64_t atk = 0;
  int64_t development_val = 0;
  int32_t member_num = 0;
  int32_t join_type = 0;
  int64_t gift_exp = 0;
  // The record it was built from, for the orders the record readings give.
  std::shared_ptr<const CProtoAllianceBaseData> record;
};

// The dictionary text of the language row's ShowName; none without the row.
std::optional<std::string> g_fnAllianceLanguageName(int64_t lang_id);

class CAllianceDataMgr {
 public:
  CAllianceDataMgr();

  const CAllianceBaseData* GetAllianceBase() const { return alliance_base.get(); }
  std::optional<int32_t> GetReqType() const { return req_type; }
  std::optional<int32_t> GetReqVal() const { return req_val; }
  const std::optional<std::string>& GetChairmanRoleId() const { return chairman_role_id; }
  std::optional<int32_t> GetApplyNum() const { return apply_num; }
  std::optional<int32_t> GetOperatorPosition() const { return operator_position; }
  bool IsTranslate() const { return is_translate; }
  // The translation while one is shown, else the description as written.
  const std::string& GetDesc() const;
  // The description as written, whatever is shown.
  const std::string& GetOriginalDesc() const { return desc; }
  void CancelTranslate() { is_translate = false; }
  void TranslateDesc();

  void SendCreateAlliance(const std::string& name, const std::string& desc, int32_t flag_id, int32_t lang_id,
                          int32_t join_type, int32_t req_type, const std::string& req_val, int32_t need_diamonds);
  void SendQueryDetail(const std::string& alliance_uid);
  void SendModifyAlliance(const std::string& desc, int32_t flag_id, int32_t lang_id, int32_t join_type,
                          int32_t req_type, const std::string& req_val);
  void SendDismissAlliance();
  void SendCheckNameVaild(const std::string& name);
  void SendAllianceInviteJoin(const std::string& role_id);

  // Takes a detail; false (nothing changed) for none.
  bool SetDataFromMsg(const CProtoAllianceDetailData* detail);

  void HandleCreate(const CProtoS2CCreateAllianceResp* reply, int id);
  void HandleDetail(const CProtoS2CQueryAllianceDetailResp* reply, int id);
  void HandleModify(const CProtoS2CModifyAllianceResp* reply, int id);
  void HandleDismiss(const CProtoS2CDismissAllianceResp* reply, int id);
  void HandleCheckName(const CProtoS2CCheckAllianceNameVaildResp* reply, int id);
  void HandleInvite(const CProtoS2CAllianceInviteJoinResp* reply, int id);
  void HandleInviteNotice(const CProtoS2CNotifyAllianceInviteJoinErr* push, int id);

  // Help requests.
  const CAllianceAssistInfo* GetAssistInfo() const { return assist_info.get(); }
  // Whether other members ask for help that the player has not given.
  bool HasOthersAssist() const { return assist_info && !assist_info->GetOtherAssistApply().empty(); }
  // The own launched requests of a kind (EAllianceAssistType); none for any other kind.
  const std::vector<CAllianceSelfAssistData>& GetAssistList(int32_t type) const;
  // Whether the player has launched a request naming this upgrade.
  bool AssistRequested(int32_t type, int32_t tid, int32_t position) const;
  void SendAssistApply(int32_t type, int32_t tid, int32_t position);
  void SendAssistList();
  void SendAssistOther(const std::string& request_uid);
  // Every uid of the other map, also of requests that are complete.
  void SendAssistOtherAll();
  void DeleteAssistInfo();
  // The enter reply's list, taken without testing its result.
  void InitAssistFromGameMessage(const CProtoS2CGetAllianceAssistListResp& list);

  void HandleLaunchAssist(const CProtoS2CLaunchAllianceAssistApplyResp* reply, int id);
  void HandleAssistList(const CProtoS2CGetAllianceAssistListResp* reply, int id);
  void HandleAssistOne(const CProtoS2CAllianceAssistResp* reply, int id);
  void HandleAssistAll(const CProtoS2CAllianceAssistResp* reply, int id);
  void HandleSynAssists(const CProtoAllianceAssistList* push, int id);
  void HandleAssistedSuccess(const CProtoS2CNotifyAssistedSuccess* push, int id);
  void HandleSynSelfAssist(const CProtoS2CSynSelfAssistList* push, int id);

  std::unique_ptr<CAllianceBaseData> alliance_base;
  std::optional<std::string> chairman_role_id;
  std::string desc;
  std::optional<int32_t> req_type;
  std::optional<int32_t> req_val;
  std::optional<int32_t> apply_num;
  std::optional<int32_t> operator_position;
  bool is_translate = false;
  std::string translate_desc;
  std::unique_ptr<CAllianceAssistInfo> assist_info;
  // Technology requests by tid, the later replacing; building requests in order.
  std::vector<CAllianceSelfAssistData> assist_tech_list;
  std::vector<CAllianceSelfAssistData> assist_building_list;

 private:
  void RegAssistHandlers();
  // A full list from the list or a help reply: the common alliance-gone test first.
  template <class Reply>
  bool TakeAssistReply(const char* handler, const Reply* reply);
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

namespace alliance_assist {
// Whether the player has asked for help with the upgrade; false without the data manager.
bool Requested(int32_t type, int64_t tid, int64_t position);
// The main screen's help button: the launch, then the list fetched again.
void Launch(int32_t type, int64_t tid, int64_t position);
// Whether other members ask for help; false without the data manager.
bool OthersAsk();
}  // namespace alliance_assist

namespace alliance_data_mgr {
// The module load: puts the data manager on the game client.
void Init();
}  // namespace alliance_data_mgr

}  // namespace game
