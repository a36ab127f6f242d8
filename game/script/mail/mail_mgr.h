// The mail box: files the mails of the enter reply and of the new-mail push into buckets and
// person conversations, gives the mail screens their ordered lists and the badges their marks,
// sends every mail request and applies its reply, and keeps the send cooldowns and the batch
// selection of the mail list.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/script/mail/mail_msg.h"
#include "game/script/pvp/pvp_mgr.h"

namespace game {

struct CProtoMailList;
struct CProtoMailInfo;
struct CProtoS2CSynNewMail;
struct CProtoS2CProcessMailResp;
struct CProtoS2CMailReceiveAwardResp;
struct CProtoS2CDelMailResp;
struct CProtoS2CDelPlayerMailResp;
struct CProtoS2CFavourMailResp;
struct CProtoS2CSendMailResp;
struct CProtoS2CLookupBattleReportMailResp;

class CMailMsgMgr {
 public:
  static constexpr int64_t kPlayerMailCd = 10;
  static constexpr int64_t kAllianceMailCd = 60;

  // One entry of a tab's list: a mail, or on the person tab a conversation.
  using BatchObject = std::variant<CMailMsg*, CPersonMailMsgListData*>;

  CMailMsgMgr();
  ~CMailMsgMgr();
  CMailMsgMgr(const CMailMsgMgr&) = delete;
  CMailMsgMgr& operator=(const CMailMsgMgr&) = delete;

  // Filling.
  void InitFromGameMessage(const CProtoMailList& list);
  static std::unique_ptr<CMailMsg> CreatMailInfo(const CProtoMailInfo& record);
  void SetMailInfo(const CProtoMailInfo& record);

  // Reading. Lists are new on every call, in the mail order (conversations in theirs).
  std::vector<CMailMsg*> GetMailListByType(int type) const;
  std::vector<CPersonMailMsgListData*> GetPersonMailList() const;
  static void GetOrderNormalMailList(std::vector<CMailMsg*>& list);
  CMailMsg* GetOneMailDataByMailId(const std::string& mail_id, std::optional<int> type = std::nullopt) const;
  CPersonMailMsgListData* GetPersonMailDataList(const std::string& role_id) const;
  CMailMsg* GetShareMailInfo() const { return check_mail_msg.get(); }
  ECorner ShowTabCorner(int type) const;
  ECorner ShowCorner() const;

  // Batch selection.
  void SetBatchMailId(const std::string& key, BatchObject object);
  void CancelBatchMailId(const std::string& key);
  void ClearBatchMailIdArr();
  std::optional<BatchObject> GetBatchMailData(const std::string& key) const;
  const std::map<std::string, BatchObject>& GetBatchMailIdArr() const { return arr_batch_mail_id; }
  int GetBatchMailNum() const { return batch_mail_num; }
  void SetIsPerson() { is_person = true; }
  void SetNotIsPerson() { is_person = false; }
  bool IsPerson() const { return is_person; }

  // Requests.
  void SendReadMail(const std::vector<std::string>& mail_ids);
  void SendProcessMail(const std::string& mail_id, int choice);
  void SendGetMailReward(const std::vector<CMailMsg*>& mails);
  void SendDelMail(const std::vector<std::string>& mail_ids);
  void SendDelPersonMail(const std::vector<std::string>& role_ids);
  void SendFavourMail(const std::string& mail_id, int operation);
  bool CheckMail(int send_type, const std::string& text) const;
  // True when the request went out; the own role id is refused with "contact_is_self". The
  // target "-1" (whole alliance or team) goes out as kMailAllRecipientsRoleId.
  bool SendSendMail(int send_type, const std::string& target_role_id, const std::string& text,
                    bool from_conversation = false);
  void SendGetMailInfo(const std::string& mail_id);
  // Starts the replay of one battle's PvP record, telling it the sides the report knows.
  void SendViewBattleReport(const std::string& replay_id, std::optional<VideoPlayerInfoMap> info = std::nullopt);

  // Told the result of every send reply (0 for success): the compose screen clears its text only
  // then.
  // Each listener hears every send reply while its owner's token lives.
  void AddSendResultListener(std::weak_ptr<const int> owner, std::function<void(int result)> listener) {
    send_result_listeners.emplace_back(std::move(owner), std::move(listener));
  }
  std::vector<std::pair<std::weak_ptr<const int>, std::function<void(int result)>>> send_result_listeners;

  // A bucket's mails in the order of their id texts.
  class MailBucket {
   public:
    CMailMsg* Find(std::string_view id) const;
    // Puts the mail under its id, in place of a mail of the same id.
    void Put(std::unique_ptr<CMailMsg> mail);
    // Takes out the mail of the id; none when there is none.
    std::unique_ptr<CMailMsg> Take(std::string_view id);
    std::size_t size() const { return mails_.size(); }
    bool empty() const { return mails_.empty(); }
    auto begin() const { return mails_.begin(); }
    auto end() const { return mails_.end(); }

   private:
    std::vector<std::unique_ptr<CMailMsg>> mails_;
  };
  std::map<int, MailBucket> arr_mail;
  std::map<std::string, std::unique_ptr<CPersonMailMsgListData>> arr_person_mail;
  std::map<std::string, BatchObject> arr_batch_mail_id;
  int batch_mail_num = 0;
  bool is_person = false;
  int64_t player_mail_cd = 0;
  int64_t alliance_mail_cd = 0;
  int type = 0;
  bool is_in_person = false;
  std::unique_ptr<CMailMsg> check_mail_msg;

 private:
  void HandleSynNewMail(const CProtoS2CSynNewMail* push, int);
  void HandleProcessMail(const CProtoS2CProcessMailResp* reply, int);
  void HandleReceiveAward(const CProtoS2CMailReceiveAwardResp* reply, int);
  void HandleDelMail(const CProtoS2CDelMailResp* reply, int);
  void HandleDelPlayerMail(const CProtoS2CDelPlayerMailResp* reply, int);
  void HandleFavourMail(const CProtoS2CFavourMailResp* reply, int);
  void HandleSendMail(const CProtoS2CSendMailResp* reply, int);
  void HandleLookupReport(const CProtoS2CLookupBattleReportMailResp* reply, int);
  // The state of filing a whole box inside one engine call.
  struct Filing;
  // Files one mail; while a box is filed, a conversation mail is only appended, to be put in order
  // at the end.
  void File(const CProtoMailInfo& record, Filing* filing);
  // The bucket key of the bucket holding the id, or none.
  std::optional<int> FindBucket(const std::string& mail_id) const;
};

namespace mail_mgr {
// The module load: puts the mail box on the game client.
void Init();
}  // namespace mail_mgr

}  // namespace game
