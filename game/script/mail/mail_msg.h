// Mail records: one mail of any kind (CMailMsg), one person-to-person conversation
// (CPersonMailMsgListData), the base of every report (CReportMailMsg), and the vocabulary the
// mail box shares: function ids, mail types, report kinds, request enumerations and EMailErr.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/msgprotoclass/badge_value.h"
#include "game/login_res/common/msgprotoclass/item.h"
#include "game/script/common/abstract_item.h"
#include "game/script/common/common_function.h"
#include "game/script/common/inline_vector.h"

namespace engine {
class JsonDocument;
}

namespace game {

struct CProtoMailInfo;

#define ENUM_EMailFunctionId(X)                                                                          \
  X(INVALID, 0) X(System_Normal, 10001) X(System_AllianceAssist, 10002) X(System_LeagueInvite, 15000)      \
  X(Reprt_Collection, 20001) X(Reprt_SpyPlyer, 20002) X(Reprt_SpyRes, 20003) X(Reprt_BattleResult, 20005) \
  X(Reprt_DefenceResult, 20006) X(Reprt_RallyBattleResult, 20007) X(Reprt_RallyDefenceResult, 20008)      \
  X(Reprt_Normal, 20011) X(Reprt_SpyAllianceCollection, 20012) X(Report_BattleResultAA, 20013)            \
  X(Report_Transport, 20014) X(League_Normal, 30001) X(Player_Normal, 40001) X(Player_Reverse, 40002)
GAME_DECLARE_ENUM(EMailFunctionId, ENUM_EMailFunctionId)

#define ENUM_EMailType(X) X(System, 1) X(Report, 2) X(Alliance, 3) X(Person, 4) X(Favored, 5)
GAME_DECLARE_ENUM(EMailType, ENUM_EMailType)

// The report kinds: a report function id's value less 20000.
#define ENUM_EnumReportMailType(X)                                                                        \
  X(Reprt_Collection, 1) X(Reprt_SpyPlyer, 2) X(Reprt_SpyRes, 3) X(Reprt_BattleResult, 5)                 \
  X(Reprt_DefenceResult, 6) X(Reprt_RallyBattleResult, 7) X(Reprt_RallyDefenceResult, 8) X(Reprt_Normal, 11) \
  X(Reprt_SpyAllianceCollection, 12) X(Report_BattleResultAA, 13) X(Report_Transport, 14)
GAME_DECLARE_ENUM(EnumReportMailType, ENUM_EnumReportMailType)

#define ENUM_EFavourMailType(X) X(Cancel, 0) X(Favour, 1)
GAME_DECLARE_ENUM(EFavourMailType, ENUM_EFavourMailType)
#define ENUM_EChoiceMailType(X) X(No, 0) X(Yes, 1)
GAME_DECLARE_ENUM(EChoiceMailType, ENUM_EChoiceMailType)
#define ENUM_EMailSendType(X) X(Normal, 0) X(Alliance, 1) X(Team, 2)
GAME_DECLARE_ENUM(EMailSendType, ENUM_EMailSendType)
#define ENUM_EMailBatchType(X) X(All, 1) X(Read, 2)
GAME_DECLARE_ENUM(EMailBatchType, ENUM_EMailBatchType)

#define ENUM_EMailErr(X)                                                                                  \
  X(NoErr, 0) X(ParamError, 1) X(InternalError, 2) X(CannotFindMail, 3) X(AlreadyExecuted, 100)            \
  X(AlreadyAddFavored, 200) X(AlreadyRemoveFavored, 201) X(FavoredTooMuch, 203) X(ContentTooLong, 300)    \
  X(NoTargetRole, 310) X(InBlackList, 311) X(NoLeague, 330) X(NoPrivilege, 331) X(NoTeam, 332)            \
  X(InCooldown, 333)
GAME_DECLARE_ENUM(EMailErr, ENUM_EMailErr)

// The TargetRoleId of a mail to the whole alliance or team: the text "-1" of the compose screen
// written into the U64 field (docs/protocol.md).
inline constexpr std::string_view kMailAllRecipientsRoleId = "18446744073709551615";

// The list icon of a mail type x 10 + state; "" for another key.
std::string g_fnGetMailIcon(int key);

class CMailMsg {
 public:
  explicit CMailMsg(const CProtoMailInfo& record);
  virtual ~CMailMsg();
  CMailMsg(const CMailMsg&) = delete;
  CMailMsg& operator=(const CMailMsg&) = delete;

  int GetMailType() const { return function_id / 10000; }
  bool IsSys() const { return GetMailType() == static_cast<int>(EMailType::System); }
  const std::string& GetMailId() const { return mail_id; }
  int64_t GetTime() const { return create_time; }
  const std::string& GetSenderRoleId() const { return sender_role_id; }
  const std::string& GetTargetRoleId() const { return target_role_id; }
  bool IsMyMail() const { return function_id == static_cast<int>(EMailFunctionId::Player_Reverse); }
  bool SenderIsMe() const;
  bool IsRead() const { return is_read == 1; }
  // Marks read and raises CORNER_UPDATE.
  void UpdateRead();
  bool IsFavored() const { return favored == 1; }
  void ChangeFavored(int flag) { favored = flag; }
  // A mail of the choice range (an alliance invitation), answered or not.
  bool IsChoiceMail() const { return function_id >= 15000 && function_id < 20000; }
  bool IsNeedChoice() const;
  bool IsHaveReward() const { return !abstract_item_array.empty(); }
  bool IsCanGetReward() const;
  void UpdateChoice(int choice);
  std::vector<CAbstractItem> GetItemArr() const;
  // Queues the rewards for the reward tip.
  void SetRewardItem() const;
  std::string GetMailImg() const;
  ECorner ShowCorner() const;
  std::string GetPassTime() const;
  // The translated text while shown translated, else the content; emoticon codes as images. A
  // person or alliance mail's markup openers are stripped first, so it shows as text.
  std::string GetContent() const;
  void TranslateContent();
  bool GetIsTranslated() const { return is_translate; }
  void CancelTranslated() { is_translate = false; }
  virtual std::string GetSenderRoleName() const;
  std::string GetSpeakerInfo() const;
  // The speaker line of a conversation bubble: the sender's alliance flag and name, as text.
  std::string GetSpeakerInfoInPerson() const;
  std::string GetPosName() const;
  const std::string& GetFaceId() const { return param_n64_1; }
  std::optional<std::string> GetAllianceMailRecipients() const;
  std::string GetSystemTitle() const;
  virtual std::string GetSystemContent() const;
  std::string GetContentLang() const { return "mail_" + std::to_string(content_id); }
  std::string GetTitleLang() const;
  std::string GetYesName() const;
  std::string GetNoName() const;
  struct ReportLook {
    std::string title, layout, result;
  };
  ReportLook GetReportTitleAndTemplateAndResult(int battle_result) const;
  virtual bool IsDefenceResultFail() const { return false; }

  std::string mail_id = "0";
  int function_id = 0;
  int64_t create_time = 0;
  std::string target_role_id = "0";
  std::string sender_role_id = "0";
  std::string sender_role_name;
  int sender_bind_name = 0;
  int title_id = 0;
  int content_id = 0;
  int yes_id = 0;
  int no_id = 0;
  int is_read = 0;
  int favored = 0;
  int need_confirm = 0;
  int excute_times = 0;
  int choice_result = 0;
  // One attached reward as the record gives it.
  struct Reward {
    int type = 0;
    std::optional<int64_t> table_id;
    int64_t num = 0;
  };
  // A mail carries a few rewards and text parameters: the common case needs no block of its own.
  InlineVector<Reward, 2> abstract_item_array;
  std::string content_text;
  std::string param_n64_1 = "0";
  std::string param_n64_2 = "0";
  std::string param_u64_1 = "0";
  std::string param_u64_2 = "0";
  std::string param_str_1;
  std::string param_str_2;
  InlineVector<std::string, 2> message_str;
  std::string translate_content_text;
  bool is_translate = false;

 protected:
  std::vector<std::string> MadeParameters() const;
  // A person or alliance mail: its content is another player's words.
  bool IsPlayerText() const;
  // Outlives the mail: a translation answered after the mail was deleted changes nothing. Made
  // at the first translation.
  std::shared_ptr<const int> alive_;
};

class CPersonMailMsgListData {
 public:
  CPersonMailMsgListData(std::string role_name, int64_t time, std::string role_id,
                         std::vector<std::unique_ptr<CMailMsg>> mails);

  // In the mail order.
  const std::vector<std::unique_ptr<CMailMsg>>& GetMailArr() const { return mail_arr; }
  const std::string& GetRoleId() const { return role_id; }
  const std::string& GetRoleName() const { return role_name; }
  bool IsRead() const { return is_read; }
  void UpdateRead() { is_read = true; }
  void SetPersonMail(std::unique_ptr<CMailMsg> mail);
  // Filing many mails at once: each is appended as it comes, then the list is put in order once,
  // which gives the list and read flag that adding them one by one gives. True for the first mail
  // appended since the list was last put in order.
  bool AppendPersonMail(std::unique_ptr<CMailMsg> mail);
  void PutInOrder();
  std::string GetMailImg() const { return g_fnGetMailIcon(is_read ? 41 : 40); }
  std::string GetPassTime() const;
  ECorner ShowCorner() const { return is_read ? ECorner::None : ECorner::New; }

  std::string role_name;
  int64_t final_time = 0;
  std::string role_id;
  std::vector<std::unique_ptr<CMailMsg>> mail_arr;
  bool is_read = false;

 private:
  bool awaiting_order_ = false;
};

class CReportMailMsg : public CMailMsg {
 public:
  // Builds the report and runs its kind's parse hook once.
  template <class T, class... A>
  static std::unique_ptr<T> Make(const CProtoMailInfo& record, A&&... args) {
    auto report = std::make_unique<T>(record, std::forward<A>(args)...);
    report->RunJsonHook();
    return report;
  }

  explicit CReportMailMsg(const CProtoMailInfo& record);

  std::optional<EnumReportMailType> GetReportType() const;
  const std::string& GetPointId() const { return param_u64_1; }
  const std::optional<GridMapXY>& GetCoordinate() const { return coordinate; }
  // The coordinate link and the function the report views bind to it.
  std::pair<std::string, std::function<void()>> GetCoordLink() const;
  static void CoordLinkFunc(const CReportMailMsg& report);
  virtual std::string GetSenderRoleNameWithLink() const;
  virtual std::string GetNameLink() const;
  bool IsDefenceResultFail() const override;
  // The battle result of the report's battle data; none for kinds without one.
  virtual std::optional<int> GetBattleResult() const { return std::nullopt; }
  // The content did not parse (cut, not UTF-8, too large), holds a figure that cannot be true, or
  // is empty for a kind drawn from its document: the report cannot be read.
  bool IsUnreadable() const { return unreadable; }
  // The kinds whose views and records are made of the document: the scouting, battle and rally
  // reports.
  bool CarriesDocument() const;

  std::optional<GridMapXY> coordinate;
  std::optional<int32_t> name_type;
  std::optional<int64_t> name_n64param1;
  std::optional<std::string> name_key;

 protected:
  bool unreadable = false;
  // The parse hook: the base reads the name parameter and hands the document on (none when the
  // content is no JSON document). A kind's hook calls the base first.
  virtual std::unique_ptr<engine::JsonDocument> VirtualInitJsonContent();

 private:
  void RunJsonHook();
};

}  // namespace game
