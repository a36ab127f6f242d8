// The mail box: filing and ordering, badges, the batch selection, every request and reply, the
// send cooldowns, and refused incomplete records.
#include "game/script/mail/mail_mgr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/mail.h"
#include "game/script/common/ui_tip_get_reward.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "support/mail_record.h"
#include "support/out_of_range.h"
#include "support/world_map_road.h"

namespace {

using namespace game;
using namespace ::testing;

CProtoMailInfo Record(const char* id, int function_id, int64_t time, int read = 0, const char* sender = "2002") {
  return test_support::MailRecord(id, function_id, time, read, sender);
}

// Builds any reply that is a plain list of ids, such as those for deleted mails and for collected
// rewards.
template <class Rec>
Rec Ids(std::initializer_list<const char*> ids) {
  Rec r;
  for (const char* id : ids) r.MessageU64.emplace_back().Value = id;
  return r;
}

class MailBox : public test_support::WorldMapRoad {
 protected:
  // The base has to set the game up first, as the role id is written into the client it makes. The
  // id 1001 is the one the test of writing to oneself relies on.
  void SetUp() override {
    WorldMapRoad::SetUp();
    CLanguageMgr::Get().AddFileByResource("/language/lang_mail.xml");
    g_game_client->player_attribute->role_id = "1001";
  }
  CMailMsgMgr& Box() { return *g_game_client->mgr_mail; }
  // Puts a record straight into the box, while Push below brings it as a server message and so
  // also runs the message's handler and its checks.
  void File(const CProtoMailInfo& r) {
    eng_.Call("enter", [&] { Box().SetMailInfo(r); });
  }
  // With cut set, the message arrives incomplete.
  void Push(const CProtoMailInfo& r, bool cut = false) {
    CProtoS2CSynNewMail push;
    push.MailInfo = r;
    Arrive(MSGID::S2C_SYN_NEW_MAIL, push, cut);
  }
  static std::vector<std::string> IdsOf(const std::vector<CMailMsg*>& list) {
    std::vector<std::string> ids;
    for (const CMailMsg* m : list) ids.push_back(m->GetMailId());
    return ids;
  }
  // Runs a step as the engine's own call, the way a touch would reach the box.
  void Do(const std::function<void()>& fn) { eng_.Call("touch", fn); }
};

TEST_F(MailBox, MailsFileIntoBucketsInTheMailOrder) {
  File(Record("9", 10001, kNow - 10));
  File(Record("12", 10001, kNow - 10));
  File(Record("3", 10001, kNow - 50, 1));
  File(Record("4", 10001, kNow - 100));
  // Read mails go first, so 3 leads although 4 is older. The unread ones follow from the oldest
  // on, and at the same time the ids go by their text: "12" comes before "9".
  EXPECT_THAT(IdsOf(Box().GetMailListByType(1)), ElementsAre("3", "4", "12", "9"));
  CProtoMailInfo kept = Record("5", 20005, kNow);
  // The favoured mark decides the bucket before the function id does: the mail is filed in bucket
  // 5 and in no other list.
  kept.Favored = 1;
  eng_.events().ClearHistory();
  Push(kept);
  EXPECT_THAT(RaisedLines(EVTID::MAIL_LIST_CONTENT_UPDATE), ElementsAre("5 5 2002"));
  EXPECT_THAT(IdsOf(Box().GetMailListByType(5)), ElementsAre("5"));
  EXPECT_THAT(IdsOf(Box().GetMailListByType(2)), IsEmpty());
  EXPECT_NE(Box().GetOneMailDataByMailId("5"), nullptr);
  // Without a bucket the lookup searches them all; with bucket 2 given it does not find a mail
  // that lies in 5.
  EXPECT_EQ(Box().GetOneMailDataByMailId("5", 2), nullptr);
  // The same id replaces the mail in its bucket.
  File(Record("9", 10001, kNow - 10, 1));
  // Mail 9 came again, now read: the count stays at 4 and the mail found under the id is the new
  // one.
  EXPECT_EQ(Box().GetMailListByType(1).size(), 4u);
  EXPECT_TRUE(Box().GetOneMailDataByMailId("9")->IsRead());
}

TEST_F(MailBox, ConversationsAndBadges) {
  EXPECT_EQ(Box().ShowCorner(), ECorner::None);
  File(Record("1", 40001, kNow - 30, 0, "2002"));
  EXPECT_EQ(Box().ShowTabCorner(4), ECorner::New);
  EXPECT_EQ(Box().ShowCorner(), ECorner::New);
  // The own reply, read, does not hide the unread mail before it.
  File(Record("2", 40002, kNow - 20, 1, "2002"));
  CPersonMailMsgListData* talk = Box().GetPersonMailDataList("2002");
  ASSERT_NE(talk, nullptr);
  // A conversation is read only when all its mails are. The newer mail is read, but the one from
  // the other player is not.
  EXPECT_FALSE(talk->IsRead());
  // The time is that of the newest mail, here the own reply, whatever the read state of the
  // others.
  EXPECT_EQ(talk->final_time, kNow - 20);
  EXPECT_EQ(talk->GetMailArr().front()->GetMailId(), "2") << "read mails first";
  File(Record("3", 40001, kNow - 100, 1, "2003"));
  File(Record("4", 40001, kNow - 5, 1, "2004"));
  const auto list = Box().GetPersonMailList();
  ASSERT_EQ(list.size(), 3u);
  // 2003 and 2004 are read and go by their last mail, the older first; 2002 still has an unread
  // mail and goes behind both, although its time lies between theirs.
  EXPECT_EQ(list[0]->GetRoleId(), "2003");
  EXPECT_EQ(list[2]->GetRoleId(), "2002") << "unread last";
  CProtoMailInfo gift = Record("7", 10001, kNow, 1);
  // The mail is read but still holds an item to collect, so its tab shows a red point and not the
  // mark for new mail.
  gift.AbstractItemArray.AbstractItem.emplace_back().Type = 3;
  File(gift);
  EXPECT_EQ(Box().ShowTabCorner(1), ECorner::RedPoint);
  // Tab 4 still has unread mail. Of the two marks the box as a whole shows the red point, so a
  // reward goes before new mail.
  EXPECT_EQ(Box().ShowCorner(), ECorner::RedPoint);
  // A tab number that has no mails behind it answers None instead of failing.
  EXPECT_EQ(Box().ShowTabCorner(9), ECorner::None);
}

// Conversations go read first, then by their last mail's time, then the higher role id first.
TEST_F(MailBox, ConversationsOfOneReadStateAndTimeGoByTheHigherRoleId) {
  File(Record("1", 40001, kNow - 10, 1, "2003"));
  File(Record("2", 40001, kNow - 10, 1, "2005"));
  File(Record("3", 40001, kNow - 10, 1, "2004"));
  File(Record("4", 40001, kNow - 20, 1, "2001"));
  File(Record("5", 40001, kNow - 30, 0, "2009"));
  File(Record("6", 40001, kNow - 30, 0, "2008"));
  std::vector<std::string> roles;
  for (const CPersonMailMsgListData* talk : Box().GetPersonMailList()) roles.push_back(talk->GetRoleId());
  // 2001 is the oldest of the read ones. 2005, 2004 and 2003 share one time and go down by role
  // id. The two unread ones end the list although their time is the oldest of all.
  EXPECT_THAT(roles, ElementsAre("2001", "2005", "2004", "2003", "2009", "2008"));
}

// What a box filed at entry leaves: each conversation's mails in order, its read flag, time and
// name, every bucket and the events, as one by one.
TEST_F(MailBox, ABoxFiledAtEntryEndsAsFilingItsMailsOneByOne) {
  CProtoMailList box;
  const char* senders[] = {"2002", "2003", "2004"};
  for (int i = 0; i < 24; ++i) {
    // Equal times and ids out of text order; a repeated id; a read own reply after unread mails.
    const std::string id = std::to_string(i % 7 == 6 ? 5 : 100 - i * 7 % 13);
    // i / 3 gives three mails in a row the same second, so the order within a second is tested
    // too. The sender and the read flag both follow i % 3, so the mails made here for 2002 are
    // read and those for the others are not.
    CProtoMailInfo r = Record(id.c_str(), i % 5 == 4 ? 40002 : 40001, kNow - 100 + i / 3, i % 3 == 0, senders[i % 3]);
    // These mails go to a plain bucket and not to a conversation; they keep the id already chosen,
    // so id 5 also turns up outside the conversations.
    if (i % 6 == 1) r = Record(id.c_str(), 10001, kNow - i, 0);
    if (i % 8 == 3) r.Favored = 1;
    box.MailInfo.push_back(r);
  }
  // A second, small box whose mails are all read and whose sender is new, filed on top of what the
  // first one left.
  CProtoMailList all_read;
  for (int i = 0; i < 2; ++i) all_read.MailInfo.push_back(Record(std::to_string(i + 1).c_str(), 40001, kNow - 40, 1, "2005"));
  // What the two ways of filing have to agree on: the state of the box as text, and the update
  // events in their order.
  struct Snapshot {
    std::vector<std::string> lines, events;
    bool operator==(const Snapshot&) const = default;
  };
  auto fill = [&](bool at_entry) {
    // A new box for each way, so the second run does not start from the mails of the first.
    mail_mgr::Init();
    // A conversation held before, put out of order by a mail read since.
    File(Record("1", 40001, kNow - 300, 0, "2003"));
    File(Record("2", 40001, kNow - 200, 1, "2003"));
    // Filing has put the read mail 2 before the unread mail 1. The flags are now swapped on the
    // mails themselves, behind the box's back, so the order is wrong until the conversation is
    // sorted again. A filing that only sorted in the new mails would leave a different order.
    Box().GetPersonMailDataList("2003")->GetMailArr().front()->is_read = 0;
    Box().GetPersonMailDataList("2003")->GetMailArr().back()->UpdateRead();
    // Cleared after the two mails held before, so their events are not counted in the total below.
    eng_.events().ClearHistory();
    if (at_entry) {
      eng_.Call("enter", [&] { Box().InitFromGameMessage(box); });
      // Filed outside the engine's call, just as the other branch does, so that the two runs
      // differ only in how the mails are filed.
      Box().InitFromGameMessage(all_read);
    } else {
      for (const CProtoMailInfo& r : box.MailInfo) File(r);
      for (const CProtoMailInfo& r : all_read.MailInfo) Box().SetMailInfo(r);
    }
    Snapshot shot{{}, RaisedLines(EVTID::MAIL_LIST_CONTENT_UPDATE)};
    for (const CPersonMailMsgListData* talk : Box().GetPersonMailList()) {
      std::string line = talk->GetRoleId() + " " + talk->GetRoleName() + " " + std::to_string(talk->final_time) +
                         (talk->IsRead() ? " read:" : " unread:");
      // Each mail is written as its id with r or u, so a wrong order and a wrong read flag both
      // show in the text.
      for (const auto& m : talk->GetMailArr()) line += " " + m->GetMailId() + (m->IsRead() ? "r" : "u");
      shot.lines.push_back(line);
    }
    // Bucket 4 is left out because it holds the conversations, which are written out above.
    for (int bucket : {1, 2, 3, 5}) {
      std::string line = std::to_string(bucket) + ":";
      for (const std::string& id : IdsOf(Box().GetMailListByType(bucket))) line += " " + id;
      shot.lines.push_back(line);
    }
    return shot;
  };
  const Snapshot one_by_one = fill(false);
  // Runs after the one-by-one filing, whose result is the measure for it.
  const Snapshot at_entry = fill(true);
  EXPECT_EQ(at_entry.lines, one_by_one.lines);
  EXPECT_EQ(at_entry.events, one_by_one.events);
  // One event for each mail filed, repeated ids included: 24 from the first box and 2 from the
  // second. The fixed number keeps two empty lists from passing as equal.
  ASSERT_EQ(one_by_one.events.size(), 26u);
  // Names one conversation outright, so the test does not rest on the two ways agreeing with each
  // other alone: read throughout, its two mails of one second in the order of their ids.
  EXPECT_THAT(one_by_one.lines, ::testing::Contains("2005 Ann " + std::to_string(kNow - 40) + " read: 1r 2r"));
}

TEST_F(MailBox, BatchSelection) {
  File(Record("1", 10001, kNow));
  CMailMsg* mail = Box().GetOneMailDataByMailId("1");
  eng_.events().ClearHistory();
  Do([&] {
    // Selecting a mail twice counts it once, and just the step from none to one opens the batch
    // bar.
    Box().SetBatchMailId("1", mail);
    Box().SetBatchMailId("1", mail);
  });
  EXPECT_EQ(Box().GetBatchMailNum(), 1);
  Do([&] {
    // The first call empties the selection and closes the bar; the second finds nothing to take
    // out and raises nothing.
    Box().CancelBatchMailId("1");
    Box().CancelBatchMailId("1");
  });
  EXPECT_THAT(RaisedIds({EVTID::MAIL_BATCH_PROCESS_OPEN, EVTID::MAIL_BATCH_PROCESS_CLOSE}),
              ElementsAre(EVTID::MAIL_BATCH_PROCESS_OPEN, EVTID::MAIL_BATCH_PROCESS_CLOSE));
  Do([&] { Box().SetBatchMailId("1", mail); });
  eng_.events().ClearHistory();
  // Clearing everything at once raises no close event, unlike taking out the last mail by its id.
  // Whoever calls it has to close the bar in another way if it is open.
  Do([&] { Box().ClearBatchMailIdArr(); });
  EXPECT_EQ(Box().GetBatchMailNum(), 0);
  EXPECT_THAT(RaisedIds({EVTID::MAIL_BATCH_PROCESS_CLOSE}), IsEmpty());
}

TEST_F(MailBox, DeletingAndFavouringMoveMailsBetweenBuckets) {
  File(Record("1", 10001, kNow));
  File(Record("2", 10001, kNow));
  File(Record("3", 40001, kNow, 0, "2003"));
  // One of the two mails is selected before it is deleted, to see that the reply also takes it out
  // of the selection.
  Do([&] { Box().SetBatchMailId("1", Box().GetOneMailDataByMailId("1")); });
  Do([&] { Box().SendDelMail({"1", "2"}); });
  eng_.events().ClearHistory();
  // The mails leave the box when the reply names them; sending the request alone is not what is
  // tested here.
  Arrive(MSGID::S2C_DEL_MAIL_RESP, Ids<CProtoS2CDelMailResp>({"1", "2"}));
  EXPECT_EQ(RaisedCount(EVTID::MAIL_LIST_UPDATE), 8);
  EXPECT_THAT(Box().GetMailListByType(1), IsEmpty());
  EXPECT_EQ(Box().GetBatchMailNum(), 0) << "a deleted mail leaves the selection";
  // Whole conversations are deleted by the other player's role id and not by mail ids.
  Do([&] { Box().SendDelPersonMail({"2003"}); });
  Arrive(MSGID::S2C_DEL_PLAYER_MAIL_RESP, Ids<CProtoS2CDelPlayerMailResp>({"2003"}));
  EXPECT_EQ(Box().GetPersonMailDataList("2003"), nullptr);

  File(Record("5", 10001, kNow));
  // The request goes first and the reply moves the mail, so each step below is a pair of the two.
  Do([&] { Box().SendFavourMail("5", 1); });
  CProtoS2CFavourMailResp favour;
  favour.Result = 0;
  favour.MailId = "5";
  favour.Operate = 1;
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_FAVOUR_MAIL_RESP, favour);
  // The event names the bucket the mail has left: 1 when it is favoured and 5, below, when it goes
  // back.
  EXPECT_THAT(RaisedLines(EVTID::MAIL_LIST_UPDATE), ElementsAre("1"));
  EXPECT_THAT(IdsOf(Box().GetMailListByType(5)), ElementsAre("5"));
  EXPECT_TRUE(Box().GetOneMailDataByMailId("5")->IsFavored());
  Do([&] { Box().SendFavourMail("5", 0); });
  favour.Operate = 0;
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_FAVOUR_MAIL_RESP, favour);
  EXPECT_THAT(RaisedLines(EVTID::MAIL_LIST_UPDATE), ElementsAre("5"));
  // Taking the mark off brings the mail back to the bucket its function id belongs to.
  EXPECT_THAT(IdsOf(Box().GetMailListByType(1)), ElementsAre("5"));
  // A refusal shows its tooltip and moves nothing.
  Do([&] { Box().SendFavourMail("5", 1); });
  // Any result but 0 is a refusal; this one has a text of its own, and the mail stays in bucket 1.
  favour.Result = 203;
  favour.Operate = 1;
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_FAVOUR_MAIL_RESP, favour);
  EXPECT_THAT(Tooltips(), ElementsAre("Too many kept mails"));
  EXPECT_THAT(IdsOf(Box().GetMailListByType(1)), ElementsAre("5"));
  const auto sent = SentRecords<CProtoC2SFavourMail>(MSGID::C2S_FAVOUR_MAIL);
  // The refused try is counted too, since the box had sent it before the server said no: on, off
  // and on again.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].MailId, "5");
  EXPECT_EQ(sent[0].Operate.value(), 1);
}

TEST_F(MailBox, ChoicesAndRewardsMarkTheMailExecuted) {
  // This kind of mail waits for an answer from the player, which IsNeedChoice reports until a
  // choice is confirmed.
  CProtoMailInfo invite = Record("1", 15000, kNow);
  File(invite);
  CProtoMailInfo gift = Record("2", 10001, kNow);
  CProtoAbstractItem& item = gift.AbstractItemArray.AbstractItem.emplace_back();
  item.Type = 3;
  item.TableID = 101;
  item.Num = 2;
  File(gift);
  Do([&] { Box().SendProcessMail("1", 1); });
  CProtoS2CProcessMailResp choice;
  choice.Result = 0;
  choice.MailId = "1";
  choice.Choice = 1;
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_PROCESS_MAIL_RESP, choice);
  // The reply carries the choice made, and with it the mail no longer asks for one.
  EXPECT_FALSE(Box().GetOneMailDataByMailId("1")->IsNeedChoice());
  EXPECT_THAT(RaisedLines(EVTID::MAIL_SHOW_CONTENT), ElementsAre("1 1"));

  Do([&] { Box().SendGetMailReward({Box().GetOneMailDataByMailId("2")}); });
  // The rewards are put into the reward tip when the request goes out, before any reply, because
  // the reply brings nothing but the mail's id.
  EXPECT_EQ(g_game_client->mgr_tip_get_reward->GetRewardArray().size(), 1u);
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_MAIL_RECEIVE_AWARD_RESP, Ids<CProtoS2CMailReceiveAwardResp>({"2"}));
  EXPECT_FALSE(Box().GetOneMailDataByMailId("2")->IsCanGetReward());
  // The open mail is refreshed first, so that it no longer offers the reward when the tip comes up
  // over it.
  EXPECT_THAT(RaisedIds({EVTID::MAIL_REFRESH_SHOW_CONTENT, EVTID::TIP_GET_REWARD_OPEN}),
              ElementsAre(EVTID::MAIL_REFRESH_SHOW_CONTENT, EVTID::TIP_GET_REWARD_OPEN));
  const auto sent = SentRecords<CProtoC2SMailReceiveAward>(MSGID::C2S_MAIL_RECEIVE_AWARD);
  // The mail went in as a pointer and goes out as one id in one request.
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].MessageU64.size(), 1u);
  EXPECT_EQ(sent[0].MessageU64[0].Value, "2");
}

TEST_F(MailBox, SendingChecksTheCooldownsAndTheOwnId) {
  eng_.events().ClearHistory();
  // Starts as true, so that the false below must come from the call.
  bool sent = true;
  Do([&] { sent = Box().SendSendMail(0, "1001", "hi", true); });
  EXPECT_FALSE(sent);
  // The flag given with the call is kept even though the mail itself is refused.
  EXPECT_TRUE(Box().is_in_person);
  EXPECT_THAT(Tooltips(), ElementsAre("You cannot write to yourself"));
  EXPECT_THAT(Sent(), IsEmpty());

  Do([&] { EXPECT_TRUE(Box().SendSendMail(0, "2002", "hi")); });
  // A successful reply is what starts the cooldown; the seconds in the record are 0, so the wait
  // comes from the box's own constant.
  CProtoS2CSendMailResp ok;
  ok.Result = 0;
  ok.SendCd = 0;
  std::vector<int> results;
  const auto owner = std::make_shared<const int>(0);
  // Added before the first reply, so the listener hears the result of every mail that is really
  // sent. It writes into results, which is declared before the owner and so outlives it.
  Box().AddSendResultListener(owner, [&](int r) { results.push_back(r); });
  Arrive(MSGID::S2C_SEND_MAIL_RESP, ok);
  const int64_t t = eng_.server_clock().Now();
  // The player mail's wait is 10 seconds: at t + 10 one second is still left, and at t + 11 a mail
  // is taken.
  eng_.server_clock().Set(t + 10);
  eng_.events().ClearHistory();
  Do([&] { EXPECT_FALSE(Box().CheckMail(0, "again")); });
  EXPECT_THAT(Tooltips(), ElementsAre("Wait 1 s before the next mail"));
  Do([&] { EXPECT_TRUE(Box().CheckMail(1, "alliance mail has its own cooldown")); });
  eng_.server_clock().Set(t + 11);
  Do([&] { EXPECT_TRUE(Box().CheckMail(0, "again")); });
  // The cooldown is over by now, so it is the empty text that is refused.
  Do([&] { EXPECT_FALSE(Box().CheckMail(0, "")); });

  // The whole alliance: the agreed id; the server's cooldown shows its seconds.
  Do([&] { EXPECT_TRUE(Box().SendSendMail(1, "-1", "to all")); });
  CProtoS2CSendMailResp cd;
  cd.Result = 333;
  cd.SendCd = 42;
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_SEND_MAIL_RESP, cd);
  EXPECT_THAT(Tooltips(), ElementsAre("Wait 42 s before the next alliance mail"));
  // The refused mail starts no cooldown of the box's own; the 42 seconds appear in the tooltip
  // alone.
  EXPECT_EQ(Box().alliance_mail_cd, 0);
  // The listener gets the result as the server sent it, a failure as well as a success.
  EXPECT_THAT(results, ElementsAre(0, 333));
  const auto records = SentRecords<CProtoC2SSendMail>(MSGID::C2S_SEND_MAIL);
  // Two sends left the box. The mail to the own id was stopped earlier, and CheckMail tests
  // without sending.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].SendMailType.value(), 1);
  EXPECT_EQ(records[1].TargetRoleId, std::string(kMailAllRecipientsRoleId));
  EXPECT_EQ(records[0].TargetRoleId, "2002");
}

// Each kind's cooldown runs from its own sent mail and ends at its last second: a mail at the
// second it ends is taken, one a second earlier waits.
TEST_F(MailBox, EachSendCooldownEndsAtItsLastSecond) {
  const struct {
    int send_type;
    const char* target;
    int64_t cooldown;
    const char* tip;
  } kinds[] = {
      {0, "2002", CMailMsgMgr::kPlayerMailCd, "Wait 1 s before the next mail"},
      {1, "-1", CMailMsgMgr::kAllianceMailCd, "Wait 1 s before the next alliance mail"},
  };
  // Goes through the same seconds for each kind with that kind's own length, so the constants may
  // change without touching the test.
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.send_type);
    // A new box forgets the other kind's sent mail, whose cooldown could otherwise reach into this
    // round.
    mail_mgr::Init();
    const int64_t t = eng_.server_clock().Now();
    Do([&] { EXPECT_TRUE(Box().SendSendMail(k.send_type, k.target, "hi")); });
    CProtoS2CSendMailResp ok;
    ok.Result = 0;
    ok.SendCd = 0;
    Arrive(MSGID::S2C_SEND_MAIL_RESP, ok);
    // The last second that still refuses, t plus the full length; one second more, further down,
    // and the mail is taken.
    eng_.server_clock().Set(t + k.cooldown);
    eng_.events().ClearHistory();
    Do([&] { EXPECT_FALSE(Box().CheckMail(k.send_type, "again")); });
    EXPECT_THAT(Tooltips(), ElementsAre(k.tip));
    // 1 - send_type swaps the two kinds, 0 for 1 and 1 for 0, to show that they do not share a
    // cooldown.
    Do([&] { EXPECT_TRUE(Box().CheckMail(1 - k.send_type, "the other kind waits for nothing")); });
    eng_.server_clock().Set(t + k.cooldown + 1);
    eng_.events().ClearHistory();
    Do([&] { EXPECT_TRUE(Box().CheckMail(k.send_type, "again")); });
    EXPECT_THAT(Tooltips(), IsEmpty());
    // The clock is not set back between the rounds, so the next kind takes its start from here.
    eng_.server_clock().Set(t + k.cooldown + 2);
  }
}

TEST_F(MailBox, IncompleteRecordsAreRefusedWhole) {
  CProtoMailInfo r = Record("1", 40001, kNow);
  r.ContentText = std::string(200, 'x');
  eng_.events().ClearHistory();
  // A record that breaks off is dropped as a whole: no conversation, not even one with the fields
  // that did arrive, and no event.
  Push(r, true);
  EXPECT_EQ(Box().GetPersonMailDataList("2002"), nullptr);
  EXPECT_EQ(RaisedCount(EVTID::MAIL_LIST_CONTENT_UPDATE), 0);
  const auto lines = eng_.console().Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    // The refusal leaves a line on the console, the one trace of a mail the player does not get to
    // see.
    return l.find("CMailMsgMgr::HandleSynNewMail refuses the incomplete") != std::string::npos;
  }));
}

// A reward count outside 0 .. 999,999,999,999 cannot be true: the mail is left out with a line,
// and a mail already filed under its id stays as it was.
TEST_F(MailBox, AMailWithARewardCountThatCannotBeTrueIsLeftOut) {
  // Every mail made here has the id 7, so a wrong one that was let in would replace the good one
  // and show at once.
  const auto rewarded = [](const char* count) {
    CProtoMailInfo r = Record("7", 10001, kNow);
    CProtoAbstractItem& gold = r.AbstractItemArray.AddAbstractItem();
    gold.Type = 2;
    gold.Num = count;
    return r;
  };
  // The largest count allowed, so the limit itself is tested from inside before the values beyond
  // it.
  Push(rewarded("999999999999"));
  ASSERT_NE(Box().GetOneMailDataByMailId("7"), nullptr) << "the largest count is taken";
  EXPECT_EQ(Box().GetOneMailDataByMailId("7")->GetItemArr().at(0).GetNum(), 999999999999);
  // One above the limit, the largest 64-bit number and a negative one. All three can be held in a
  // signed 64-bit integer, so it is the range that refuses them.
  for (const char* count : {"1000000000000", "9223372036854775807", "-1"}) {
    SCOPED_TRACE(count);
    eng_.events().ClearHistory();
    Push(rewarded(count));
    EXPECT_EQ(RaisedCount(EVTID::MAIL_LIST_CONTENT_UPDATE), 0);
    // Still the count of the first mail: the check comes before filing, so nothing of the old mail
    // is overwritten.
    EXPECT_EQ(Box().GetOneMailDataByMailId("7")->GetItemArr().at(0).GetNum(), 999999999999);
    // The line names the field, the count as it was sent and the allowed range, which is enough to
    // find the record at fault.
    EXPECT_TRUE(eng_.console().Has(test_support::OutOfRangeLine<CProtoS2CSynNewMail>(
        MSGID::S2C_SYN_NEW_MAIL, std::string("CProtoAbstractItem.Num ") + count + " is out of range (0..999999999999)")));
  }
}

TEST_F(MailBox, ALookedUpReportIsKeptAndAFailureKeepsTheOldOne) {
  // Mail 9 is not in the box; the report comes with the reply and is kept apart as the shared
  // mail.
  Do([&] { Box().SendGetMailInfo("9"); });
  CProtoS2CLookupBattleReportMailResp reply;
  reply.Result = 0;
  reply.MailInfo.push_back(Record("9", 20005, kNow));
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_LOOKUP_BATTLE_REPORT_MAIL_RESP, reply);
  ASSERT_NE(Box().GetShareMailInfo(), nullptr);
  EXPECT_EQ(Box().GetShareMailInfo()->GetMailId(), "9");
  EXPECT_THAT(RaisedLines(EVTID::SHARE_BATTLE_REPORT_OPEN), ElementsAre("0"));
  Do([&] { Box().SendGetMailInfo("10"); });
  CProtoS2CLookupBattleReportMailResp none;
  // A failed lookup brings no mail, so there is nothing that could take the place of the report
  // kept before.
  none.Result = 3;
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_LOOKUP_BATTLE_REPORT_MAIL_RESP, none);
  EXPECT_THAT(Tooltips(), ElementsAre("The report is gone"));
  // The earlier report is still there, so a window showing it does not lose its mail when a later
  // lookup fails.
  EXPECT_EQ(Box().GetShareMailInfo()->GetMailId(), "9");
}

}  // namespace
