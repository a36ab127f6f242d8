/*
 * Holds the player's mail in two stores: four buckets sorted by id text, and conversations keyed
 * by the sender's role id. Incoming records pass through CreatMailInfo and File, which choose the
 * store and raise an event. The choice, award, delete and favour requests leave the stores alone
 * until their reply is handled. Pointers given to screens and to the batch selection stay owned by
 * the stores and end when a mail is deleted or replaced. SendSendMail leaves the send type and
 * conversation flag for HandleSendMail, which picks the cooldown and the tip by them.
 */
#include "game/script/mail/mail_mgr.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/engine.h"
#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/script/common/abstract_item.h"
#include "game/script/game_client_access.h"
#include "game/script/mail/mail_friend_mgr.h"
#include "game/script/game_client.h"
#include "game/script/mail/report/report_collect.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {

// The person type is left out because its mails live in arr_person_mail. The constructor makes one
// arr_mail entry for each key listed here.
constexpr int kBuckets[] = {static_cast<int>(EMailType::System), static_cast<int>(EMailType::Report),
                            static_cast<int>(EMailType::Alliance), static_cast<int>(EMailType::Favored)};
constexpr int kPerson = static_cast<int>(EMailType::Person);
constexpr int kFavored = static_cast<int>(EMailType::Favored);

int64_t Now() { return Eng().server_clock().Now(); }

// Made on the first call and shared from then on. HandleProcessMail and HandleFavourMail go on
// only when it gives true; HandleSendMail calls it for its effect alone.
const CErrCheckFunc& ErrCheck() {
  static const CErrCheckFunc check = g_fnCreateErrCheckFunc("EMailErr", EMailErr_members);
  return check;
}



// Fits the request records whose payload is a MessageU64 list; the ids travel as text. An empty
// list still gives a valid record with no entries.
template <class Rec>
Rec IdList(const std::vector<std::string>& ids) {
  Rec request;
  for (const std::string& id : ids) {
    CProtoMessageU64 value;
    value.Value = id;
    request.MessageU64.push_back(value);
  }
  return request;
}

// Entries without a value are skipped, so the result can be shorter than the list.
template <class L>
std::vector<std::string> IdsOf(const L& list) {
  std::vector<std::string> ids;
  for (const CProtoMessageU64& v : list)
    if (v.Value.has_value()) ids.emplace_back(v.Value.value());
  return ids;
}

template <class Rec>
bool Send(int id, const Rec& record) {
  return g_game_client && g_game_client->SendNetMessage(id, record);
}

// Whether a request of the id will be held back because the answer to the last one is owed: what
// it would keep for its answer stays that one's.
bool AnswerOwed(int id) { return g_game_client && g_game_client->IsAnswerOwed(id); }

// Read conversations first, older before newer, so the newest unread one ends up last. On equal
// times the greater role id comes first, the reverse of the mail order.
bool ConversationBefore(const CPersonMailMsgListData* a, const CPersonMailMsgListData* b) {
  if (a->IsRead() != b->IsRead()) return a->IsRead();
  if (a->final_time != b->final_time) return a->final_time < b->final_time;
  return a->GetRoleId() > b->GetRoleId();
}

// Empty while there are no player attributes; the self check in SendSendMail then matches only an
// empty target.
std::string OwnRoleId() {
  return g_game_client && g_game_client->player_attribute ? g_game_client->player_attribute->GetRoleIdString()
                                                          : std::string();
}

// The place of the id in a bucket's mails (const or not), or where it would go.
template <class Mails>
auto LowerBound(Mails& mails, std::string_view id) {
  // Ids compare as text, not as numbers: "9" sorts after "10". Find, Put and Take all search by
  // this order, so a bucket must never be filled in another one.
  return std::lower_bound(mails.begin(), mails.end(), id, [](const std::unique_ptr<CMailMsg>& m, std::string_view key) {
    return std::string_view(m->GetMailId()) < key;
  });
}

}  // namespace

CMailMsgMgr::CMailMsgMgr() {
  // The indexing alone creates the empty bucket. It comes before the client check because File
  // only looks buckets up and does not create them.
  for (int bucket : kBuckets) arr_mail[bucket];
  if (!g_game_client) return;
  g_game_client->RegNetMessage<&CMailMsgMgr::HandleSynNewMail>(MSGID::S2C_SYN_NEW_MAIL, this, Refuse::Incomplete);
  g_game_client->RegNetMessage<&CMailMsgMgr::HandleProcessMail>(MSGID::S2C_PROCESS_MAIL_RESP, this,
                                                         Refuse::Incomplete, false);
  g_game_client->RegNetMessage<&CMailMsgMgr::HandleReceiveAward>(MSGID::S2C_MAIL_RECEIVE_AWARD_RESP, this,
                                                              Refuse::Incomplete, false);
  g_game_client->RegNetMessage<&CMailMsgMgr::HandleDelMail>(MSGID::S2C_DEL_MAIL_RESP, this, Refuse::Incomplete, false);
  g_game_client->RegNetMessage<&CMailMsgMgr::HandleDelPlayerMail>(MSGID::S2C_DEL_PLAYER_MAIL_RESP, this,
                                                           Refuse::Incomplete, false);
  g_game_client->RegNetMessage<&CMailMsgMgr::HandleFavourMail>(MSGID::S2C_FAVOUR_MAIL_RESP, this,
                                                        Refuse::Incomplete, false);
  g_game_client->RegNetMessage<&CMailMsgMgr::HandleSendMail>(MSGID::S2C_SEND_MAIL_RESP, this, Refuse::Incomplete,
                                                      false);
  g_game_client->RegNetMessage<&CMailMsgMgr::HandleLookupReport>(MSGID::S2C_LOOKUP_BATTLE_REPORT_MAIL_RESP, this,
                                                                    Refuse::Incomplete, false);
}

CMailMsgMgr::~CMailMsgMgr() = default;

// ---- Filling ----

struct CMailMsgMgr::Filing {
  // The conversations given mails, each once.
  std::vector<CPersonMailMsgListData*> unordered;
  // The conversations met so far by sender (keys view their role ids): many mails of a box come
  // from a few senders, whose ids share most of their digits.
  std::unordered_map<std::string_view, CPersonMailMsgListData*> by_sender;
};

// Adds to what is held instead of starting over. Outside an engine call each mail is filed alone,
// so its conversation is already in order when its event goes out.
void CMailMsgMgr::InitFromGameMessage(const CProtoMailList& list) {
  if (!Eng().InCall()) {
    for (const CProtoMailInfo& info : list.MailInfo) SetMailInfo(info);
    return;
  }
  // Inside an engine call no receiver hears of a mail before the whole box is filed, so each
  // conversation is put in order once, after its last mail.
  Filing filing;
  for (const CProtoMailInfo& info : list.MailInfo) File(info, &filing);
  // A conversation made in this pass with a single mail is not in the list: its constructor has
  // already set the order and the read mark.
  for (CPersonMailMsgListData* conversation : filing.unordered) conversation->PutInOrder();
}

std::unique_ptr<CMailMsg> CMailMsgMgr::CreatMailInfo(const CProtoMailInfo& record) {
  // The whole ten-thousands of the function id are the mail type: 20003 gives 2. A record without
  // the id counts as 0 and becomes a plain mail.
  const int function_id = record.FunctionId.has_value() ? static_cast<int>(record.FunctionId.value()) : 0;
  if (function_id / 10000 != static_cast<int>(EMailType::Report)) return std::make_unique<CMailMsg>(record);
  return g_fnMakeReportMail(record);
}

void CMailMsgMgr::SetMailInfo(const CProtoMailInfo& record) { File(record, nullptr); }

CMailMsg* CMailMsgMgr::MailBucket::Find(std::string_view id) const {
  // The lower bound is only the first id not less than the one asked for, so the id itself must
  // still be compared. The pointer outlives growth of the vector, since the mails are held one by
  // one on the heap.
  const auto at = LowerBound(mails_, id);
  return at != mails_.end() && (*at)->GetMailId() == id ? at->get() : nullptr;
}

void CMailMsgMgr::MailBucket::Put(std::unique_ptr<CMailMsg> mail) {
  const std::string_view id = mail->GetMailId();
  // A box comes in id order: a mail past the last one goes in at the end without a search.
  if (mails_.empty() || std::string_view(mails_.back()->GetMailId()) < id) {
    mails_.push_back(std::move(mail));
    return;
  }
  const auto at = LowerBound(mails_, id);
  // With "100" and "205" held, "150" goes in between them, while a second "205" takes the place of
  // the first and destroys the old mail, ending every pointer to it.
  if (at != mails_.end() && (*at)->GetMailId() == id) *at = std::move(mail);
  else mails_.insert(at, std::move(mail));
}

// The mail object itself does not move, so pointers to it hold as long as the caller keeps the
// result. HandleFavourMail files it again; HandleDelMail lets it go, which destroys it.
std::unique_ptr<CMailMsg> CMailMsgMgr::MailBucket::Take(std::string_view id) {
  const auto at = LowerBound(mails_, id);
  if (at == mails_.end() || (*at)->GetMailId() != id) return nullptr;
  std::unique_ptr<CMailMsg> mail = std::move(*at);
  mails_.erase(at);
  return mail;
}

void CMailMsgMgr::File(const CProtoMailInfo& record, Filing* filing) {
  std::unique_ptr<CMailMsg> mail = CreatMailInfo(record);
  // The favoured mark wins over the type when a bucket is chosen. A person mail goes to its
  // conversation whatever the mark says.
  const int bucket = mail->IsFavored() ? kFavored : mail->GetMailType();
  // The id and the sender are copied out now because the event at the end needs them after the
  // mail has been moved into its store.
  std::string mail_id = mail->GetMailId();
  std::string sender = mail->GetSenderRoleId();
  if (mail->GetMailType() == kPerson) {
    CPersonMailMsgListData* conversation = nullptr;
    if (filing) {
      if (auto met = filing->by_sender.find(sender); met != filing->by_sender.end()) conversation = met->second;
    }
    if (!conversation) {
      if (auto it = arr_person_mail.find(sender); it != arr_person_mail.end()) {
        conversation = it->second.get();
        // The key views the role id held by the conversation, not the local sender text, which
        // ends with this call while the filing goes on.
        if (filing) filing->by_sender.emplace(conversation->GetRoleId(), conversation);
      }
    }
    if (!conversation) {
      // Name and time are read before the mail is moved into the new list; after that the pointer
      // is empty.
      std::string name = mail->GetSenderRoleName();
      const int64_t time = mail->GetTime();
      std::vector<std::unique_ptr<CMailMsg>> mails;
      mails.push_back(std::move(mail));
      auto& made = arr_person_mail[sender];
      made = std::make_unique<CPersonMailMsgListData>(std::move(name), time, sender, std::move(mails));
      if (filing) filing->by_sender.emplace(made->GetRoleId(), made.get());
    } else if (filing) {
      // AppendPersonMail gives true only for the first append since the conversation was last put
      // in order, which keeps each one in the list once.
      if (conversation->AppendPersonMail(std::move(mail))) filing->unordered.push_back(conversation);
    } else {
      conversation->SetPersonMail(std::move(mail));
    }
  } else if (auto it = arr_mail.find(bucket); it != arr_mail.end()) {
    // A mail whose bucket has no entry is not kept and ends with this call; the event goes out all
    // the same.
    it->second.Put(std::move(mail));
  }
  // The texts moved in, not copied through a list of them.
  engine::EventArgs args{bucket, 0, {}};
  args.texts.reserve(2);
  args.texts.push_back(std::move(mail_id));
  args.texts.push_back(std::move(sender));
  // Raised last, so a receiver that runs at once finds the mail already in its store.
  Raise(EVTID::MAIL_LIST_CONTENT_UPDATE, std::move(args));
}

void CMailMsgMgr::HandleSynNewMail(const CProtoS2CSynNewMail* push, int) {
  if (!push) return;
  SetMailInfo(push->MailInfo);
  const int64_t function_id = push->MailInfo.FunctionId.value_or(0);
  // Only a person mail makes its sender a recent contact; a record without a sender counts as role
  // "0".
  if (function_id / 10000 == kPerson)
    if (CMailFriendMgr* contacts = game_client::Find(&CGameClient::mgr_mail_friend))
      contacts->AddRecentContacts(push->MailInfo.SenderRoleId.value_or("0"));
}

// ---- Reading ----

void CMailMsgMgr::GetOrderNormalMailList(std::vector<CMailMsg*>& list) {
  // Read mails first, each side then by time and id: a side already in order (a bucket lists
  // its mails by id, mostly in time order too) is left as it is.
  const auto later = [](const CMailMsg* a, const CMailMsg* b) {
    if (a->GetTime() != b->GetTime()) return a->GetTime() < b->GetTime();
    return a->GetMailId() < b->GetMailId();
  };
  // For an unread mail of time 5, a read one of time 3 and an unread one of time 1 the result is
  // 3, 1, 5: the read side comes first and the newest unread mail last.
  const auto unread = std::stable_partition(list.begin(), list.end(), [](const CMailMsg* m) { return m->IsRead(); });
  if (!std::is_sorted(list.begin(), unread, later)) std::stable_sort(list.begin(), unread, later);
  if (!std::is_sorted(unread, list.end(), later)) std::stable_sort(unread, list.end(), later);
}

// An unknown bucket gives an empty list. The pointers are borrowed and must not be kept past a
// reply that can delete mails.
std::vector<CMailMsg*> CMailMsgMgr::GetMailListByType(int bucket) const {
  std::vector<CMailMsg*> list;
  if (auto it = arr_mail.find(bucket); it != arr_mail.end()) {
    list.reserve(it->second.size());
    for (const auto& mail : it->second) list.push_back(mail.get());
  }
  GetOrderNormalMailList(list);
  return list;
}

std::vector<CPersonMailMsgListData*> CMailMsgMgr::GetPersonMailList() const {
  std::vector<CPersonMailMsgListData*> list;
  list.reserve(arr_person_mail.size());
  for (const auto& [id, conversation] : arr_person_mail) list.push_back(conversation.get());
  std::stable_sort(list.begin(), list.end(), ConversationBefore);
  return list;
}

// Without a bucket all of them are searched in key order. Mails inside conversations are not found
// here.
CMailMsg* CMailMsgMgr::GetOneMailDataByMailId(const std::string& mail_id, std::optional<int> bucket) const {
  for (const auto& [key, mails] : arr_mail) {
    if (bucket && key != *bucket) continue;
    if (CMailMsg* mail = mails.Find(mail_id)) return mail;
  }
  return nullptr;
}

CPersonMailMsgListData* CMailMsgMgr::GetPersonMailDataList(const std::string& role_id) const {
  auto it = arr_person_mail.find(role_id);
  return it == arr_person_mail.end() ? nullptr : it->second.get();
}

// Replies name a mail only by its id, so its bucket has to be searched for. A mail held in a
// conversation gives none, and the handlers then stop.
std::optional<int> CMailMsgMgr::FindBucket(const std::string& mail_id) const {
  for (const auto& [key, mails] : arr_mail)
    if (mails.Find(mail_id)) return key;
  return std::nullopt;
}

// The person tab shows at most New. In the other tabs RedPoint outranks New, so the loop may stop
// at the first RedPoint but must go on after a New.
ECorner CMailMsgMgr::ShowTabCorner(int bucket) const {
  if (bucket == kPerson) {
    for (const auto& [id, conversation] : arr_person_mail)
      if (!conversation->IsRead()) return ECorner::New;
    return ECorner::None;
  }
  auto it = arr_mail.find(bucket);
  if (it == arr_mail.end()) return ECorner::None;
  ECorner mark = ECorner::None;
  for (const auto& mail : it->second) {
    const ECorner c = mail->ShowCorner();
    if (c == ECorner::RedPoint) return ECorner::RedPoint;
    if (c == ECorner::New) mark = ECorner::New;
  }
  return mark;
}

ECorner CMailMsgMgr::ShowCorner() const {
  // An unread conversation only counts as New, so it is remembered while the buckets are checked:
  // with a reward still to be claimed in one of them the whole box shows RedPoint.
  bool any_new = ShowTabCorner(kPerson) == ECorner::New;
  for (int bucket : kBuckets) {
    const ECorner c = ShowTabCorner(bucket);
    if (c == ECorner::RedPoint) return ECorner::RedPoint;
    any_new = any_new || c == ECorner::New;
  }
  return any_new ? ECorner::New : ECorner::None;
}

// ---- Batch selection ----

void CMailMsgMgr::SetBatchMailId(const std::string& key, BatchObject object) {
  // A key already chosen gets its object replaced without being counted twice. The open event goes
  // out for each new key, not just for the first.
  const bool known = arr_batch_mail_id.contains(key);
  arr_batch_mail_id[key] = object;
  if (known) return;
  ++batch_mail_num;
  Raise(EVTID::MAIL_BATCH_PROCESS_OPEN);
}

void CMailMsgMgr::CancelBatchMailId(const std::string& key) {
  // An unknown key changes nothing, which keeps the count from falling below zero and the close
  // event from going out twice.
  if (arr_batch_mail_id.erase(key) == 0) return;
  if (--batch_mail_num == 0) Raise(EVTID::MAIL_BATCH_PROCESS_CLOSE);
}

// Raises no close event, unlike cancelling the last key.
void CMailMsgMgr::ClearBatchMailIdArr() {
  arr_batch_mail_id.clear();
  batch_mail_num = 0;
}

std::optional<CMailMsgMgr::BatchObject> CMailMsgMgr::GetBatchMailData(const std::string& key) const {
  auto it = arr_batch_mail_id.find(key);
  if (it == arr_batch_mail_id.end()) return std::nullopt;
  return it->second;
}

// ---- Requests ----

void CMailMsgMgr::SendReadMail(const std::vector<std::string>& ids) {
  // Tells the server only; the local read mark is set by CMailMsg::UpdateRead.
  Send(MSGID::C2S_READ_MAIL, IdList<CProtoC2SReadMail>(ids));
}

void CMailMsgMgr::SendProcessMail(const std::string& mail_id, int choice) {
  CProtoC2SProcessMail request;
  request.MailId = mail_id;
  request.Choice = choice;
  Send(MSGID::C2S_PROCESS_MAIL, request);
}

void CMailMsgMgr::SendGetMailReward(const std::vector<CMailMsg*>& mails) {
  std::vector<std::string> ids;
  const bool owed = AnswerOwed(MSGID::C2S_MAIL_RECEIVE_AWARD);
  for (CMailMsg* mail : mails) {
    ids.push_back(mail->GetMailId());
    // The items go into the reward tip before the request, because HandleReceiveAward takes only
    // ids from the reply and then opens the tip. While an earlier answer is owed they are left
    // out, or they would appear among that answer's rewards.
    if (!owed) mail->SetRewardItem();
  }
  Send(MSGID::C2S_MAIL_RECEIVE_AWARD, IdList<CProtoC2SMailReceiveAward>(ids));
}

void CMailMsgMgr::SendDelMail(const std::vector<std::string>& ids) {
  Send(MSGID::C2S_DEL_MAIL, IdList<CProtoC2SDelMail>(ids));
}

void CMailMsgMgr::SendDelPersonMail(const std::vector<std::string>& role_ids) {
  Send(MSGID::C2S_DEL_PLAYER_MAIL, IdList<CProtoC2SDelPlayerMail>(role_ids));
}

void CMailMsgMgr::SendFavourMail(const std::string& mail_id, int operation) {
  CProtoC2SFavourMail request;
  request.MailId = mail_id;
  request.Operate = operation;
  Send(MSGID::C2S_FAVOUR_MAIL, request);
}

bool CMailMsgMgr::CheckMail(int send_type, const std::string& text) const {
  const int64_t now = Now();
  if (send_type == static_cast<int>(EMailSendType::Normal)) {
    // The stored value is the time the wait ends. After a send accepted at 1000 it is 1011: at
    // 1004 the tip says 7, and at 1011 the difference is 0 and the mail may go. Every other send
    // type is measured against the alliance cooldown.
    if (player_mail_cd - now > 0) {
      Tip(g_fnStringFormat("mail_player_send_cd", player_mail_cd - now));
      return false;
    }
  } else if (alliance_mail_cd - now > 0) {
    Tip(g_fnStringFormat("mail_alliance_send_cd", alliance_mail_cd - now));
    return false;
  }
  if (text.empty()) {
    Tip(g_fnStringFormat("mail_is_null"));
    return false;
  }
  return true;
}

// Does not call CheckMail: the cooldown and the empty text are for the caller to check first.
bool CMailMsgMgr::SendSendMail(int send_type, const std::string& target, const std::string& text,
                               bool from_conversation) {
  // While the last mail's answer is owed this one is held back, and what that answer is read
  // against stays the last mail's.
  const bool owed = AnswerOwed(MSGID::C2S_SEND_MAIL);
  if (!owed) is_in_person = from_conversation;
  if (target == OwnRoleId()) {
    Tip(g_fnStringFormat("contact_is_self"));
    return false;
  }
  if (!owed) type = send_type;
  CProtoC2SSendMail request;
  request.SendMailType = send_type;
  request.TargetRoleId = target == "-1" ? std::string(kMailAllRecipientsRoleId) : target;
  request.ContentText = text;
  return Send(MSGID::C2S_SEND_MAIL, request);
}

void CMailMsgMgr::SendGetMailInfo(const std::string& mail_id) {
  CProtoC2SLookupBattleReportMail request;
  request.MailId = mail_id;
  Send(MSGID::C2S_LOOKUP_BATTLE_REPORT_MAIL, request);
}

void CMailMsgMgr::SendViewBattleReport(const std::string& replay_id, std::optional<VideoPlayerInfoMap> info) {
  // Without a PvP manager nothing starts.
  if (CPvpMgr* pvp = game_client::Find(&CGameClient::mgr_pvp)) pvp->StartOne(replay_id, std::move(info));
}

// ---- Replies ----

void CMailMsgMgr::HandleProcessMail(const CProtoS2CProcessMailResp* reply, int) {
  if (!reply) return;
  if (!ErrCheck()(reply->Result.value())) return;
  const std::string id(reply->MailId.value());
  const auto bucket = FindBucket(id);
  if (!bucket) return;
  // FindBucket has just found the id in this bucket, so the result is not null.
  CMailMsg* mail = arr_mail[*bucket].Find(id);
  mail->UpdateChoice(reply->Choice.value());
  Raise(EVTID::MAIL_SHOW_CONTENT, engine::Args(mail->IsFavored() ? kFavored : mail->GetMailType(), id));
}

void CMailMsgMgr::HandleReceiveAward(const CProtoS2CMailReceiveAwardResp* reply, int) {
  if (!reply) return;
  // Choice 1 marks the reward as taken, after which IsCanGetReward is false and the red point
  // goes. Ids that are not held are passed over.
  for (const std::string& id : IdsOf(reply->MessageU64))
    for (auto& [bucket, mails] : arr_mail)
      if (CMailMsg* mail = mails.Find(id)) mail->UpdateChoice(1);
  Raise(EVTID::MAIL_REFRESH_SHOW_CONTENT);
  // Opened after the refresh; it shows what SendGetMailReward put into the tip.
  Raise(EVTID::TIP_GET_REWARD_OPEN);
}

void CMailMsgMgr::HandleDelMail(const CProtoS2CDelMailResp* reply, int) {
  if (!reply) return;
  for (const std::string& id : IdsOf(reply->MessageU64))
    for (int bucket : kBuckets) {
      // The selection holds a bare pointer to the mail, so its entry goes before Take destroys the
      // mail.
      arr_batch_mail_id.erase(id);
      arr_mail[bucket].Take(id);
      // Raised for each id and bucket, whether or not a mail was there: two ids give eight events.
      Raise(EVTID::MAIL_LIST_UPDATE, bucket);
    }
  // The loop erases without counting, so the number is taken again from the map.
  batch_mail_num = static_cast<int>(arr_batch_mail_id.size());
}

void CMailMsgMgr::HandleDelPlayerMail(const CProtoS2CDelPlayerMailResp* reply, int) {
  if (!reply) return;
  // These ids are role ids, and each one removes a whole conversation. The selection entry goes
  // first here too, since it points to the conversation.
  for (const std::string& id : IdsOf(reply->MessageU64)) {
    arr_batch_mail_id.erase(id);
    arr_person_mail.erase(id);
    Raise(EVTID::MAIL_LIST_UPDATE, kPerson);
  }
  batch_mail_num = static_cast<int>(arr_batch_mail_id.size());
}

void CMailMsgMgr::HandleFavourMail(const CProtoS2CFavourMailResp* reply, int) {
  if (!reply) return;
  if (!ErrCheck()(reply->Result.value())) return;
  const std::string id(reply->MailId.value());
  const auto bucket = FindBucket(id);
  if (!bucket) return;
  MailBucket& from = arr_mail[*bucket];
  // The same object is taken out and filed again, so pointers to it stay good across the move.
  std::unique_ptr<CMailMsg> mail = from.Take(id);
  const int operation = reply->Operate.value();
  mail->ChangeFavored(operation);
  // Operation 0 sends the mail back to the bucket of its type, any other value to the favoured
  // one. If the target has no bucket, the mail returns to where it was.
  const int target = operation == 0 ? mail->GetMailType() : kFavored;
  auto it = arr_mail.find(target);
  (it != arr_mail.end() ? it->second : from).Put(std::move(mail));
  // Names the bucket the mail has left, not the one it went to.
  Raise(EVTID::MAIL_LIST_UPDATE, *bucket);
}

void CMailMsgMgr::HandleSendMail(const CProtoS2CSendMailResp* reply, int) {
  if (!reply) return;
  const int result = reply->Result.value();
  // The send type is the one SendSendMail kept for the request now answered, as the reply is not
  // asked for it.
  const bool normal = type == static_cast<int>(EMailSendType::Normal);
  if (result == 0) {
    if (!is_in_person) Tip(g_fnStringFormat("mail_send_success"));
    // The wait ends one past its length: a send accepted at 1000 gives 1011 for a normal mail and
    // 1061 for the others.
    if (normal)
      player_mail_cd = Now() + kPlayerMailCd + 1;
    else
      alliance_mail_cd = Now() + kAllianceMailCd + 1;
  } else if (result == static_cast<int>(EMailErr::InCooldown)) {
    // Shows the remaining time given by the server; the stored cooldowns stay as they are.
    Tip(g_fnStringFormat(normal ? "mail_player_send_cd" : "mail_alliance_send_cd", reply->SendCd.value()));
  } else {
    ErrCheck()(result);
  }
  std::erase_if(send_result_listeners, [](const auto& l) { return l.first.expired(); });
  // The loop runs over a copy because a listener may add another one, which can move the vector's
  // storage. The owner is tested again before each call, since an earlier listener may have ended
  // it.
  const auto listeners = send_result_listeners;
  for (const auto& [owner, listener] : listeners)
    if (!owner.expired()) listener(result);
}

void CMailMsgMgr::HandleLookupReport(const CProtoS2CLookupBattleReportMailResp* reply, int) {
  if (!reply) return;
  if (reply->Result.value() != 0 || reply->MailInfo.empty()) {
    Tip(g_fnStringFormat("battle_is_null"));
    return;
  }
  // Kept apart from the buckets, so it counts for no corner mark. The mail looked up before is
  // destroyed here, and pointers from GetShareMailInfo end with it.
  check_mail_msg = CreatMailInfo(reply->MailInfo.front());
  Raise(EVTID::SHARE_BATTLE_REPORT_OPEN, 0);
}

namespace mail_mgr {
void Init() {
  // The constructor registers the reply handlers on the game client, so the client must exist by
  // now; without one nothing is made.
  if (g_game_client) g_game_client->mgr_mail.reset(std::make_unique<CMailMsgMgr>());
}
}  // namespace mail_mgr

}  // namespace game
