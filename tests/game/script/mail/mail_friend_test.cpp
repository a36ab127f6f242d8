// The mail contacts and the recipient picker: the recent contacts kept per role, the gathering
// with and without an alliance, the headers' counts, the collapsible lists and the picks that
// hand the compose screen its recipient.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/friend/friend_mgr.h"
#include "game/script/game_event.h"
#include "game/script/mail/mail_friend_mgr.h"
#include "game/script/mail/mail_msg.h"
#include "game/script/mail/ui_edit_mail.h"
#include "game/script/mail/ui_mail_friend.h"
#include "game/script/player/player_attribute.h"
#include "support/game_road.h"

namespace {

using namespace game;
using namespace ::testing;

constexpr int64_t kNow = 1'700'000'000;
// The start of every control path in the picker; At and Tap add the row and the control's number
// to it.
const std::string kPicker = "CMailFriendUI/CMailFriendPrefab/";

class MailFriendTest : public test_support::GameRoad {
 protected:
  // The role id is set after the load because the recent contacts are stored under it. The
  // histories are cleared last, so that a test sees its own events and messages alone.
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_mail.xml", "/language/lang_common_messagebox.xml"});
    Player().role_id = "1001";
    eng_.events().ClearHistory();
    eng_.net().ClearCalls();
  }
  CMailFriendMgr& Contacts() { return *g_game_client->mgr_mail_friend; }
  // Makes a friend in two messages: the first files the role as a friend, the second brings its
  // name, online state and the two values the list sorts by. The name is "P" and the id, so a test
  // can tell from a label who is shown.
  void Friend(const std::string& id, bool online, const char* development = "0", const char* power = "0") {
    CProtoS2CFriendNotify push;
    push.Tag = 1;
    push.FriendInfo.RoleId = id;
    push.FriendInfo.GameFriend = 1;
    push.FriendInfo.Invitees = 0;
    Arrive(MSGID::S2C_FRIEND_NOTIFY, push);
    CProtoS2CQuerryRoleListInfoResp info;
    info.RoleID = id;
    info.RoleName = "P" + id;
    info.BindName = 1;
    info.IsOnline = online ? 1 : 0;
    info.DevelopmentVal = development;
    info.PowerVal = power;
    Arrive(MSGID::S2C_QUERY_ROLE_LIST_INFO_RESP, info);
  }
  // Delivers a mail from a player, which is what enters the sender among the recent contacts. The
  // mail id is built from the sender, so a second mail from the same sender arrives under the same
  // mail id.
  void PersonMail(const std::string& sender) {
    CProtoS2CSynNewMail push;
    CProtoMailInfo& m = push.MailInfo;
    m.MailId = "9" + sender;
    m.FunctionId = 40001;
    m.CreateTime = static_cast<uint32_t>(kNow);
    m.SenderRoleId = sender;
    m.SenderRoleName = "S";
    m.SenderBindName = 1;
    m.IsRead = 0;
    m.TargetRoleId = "1001";
    m.ParamN64_1 = "0";
    m.ParamN64_2 = "0";
    m.ParamU64_1 = "0";
    m.ParamU64_2 = "0";
    m.ContentText = "hi";
    Arrive(MSGID::S2C_SYN_NEW_MAIL, push);
  }
  // Looks for the four possible headers by number and skips those that are not there, so the
  // result shows both which headers exist and what they say.
  std::vector<std::string> Headers() {
    std::vector<std::string> texts;
    for (int i = 1; i <= 4; ++i)
      if (engine::Control* c = At(kPicker + "CMailFriendTitlePrefab_" + std::to_string(i) + "/1")) texts.push_back(c->text);
    return texts;
  }
  int SentContacts() { return SentCount(MSGID::C2S_GET_CONTACTS); }
};

TEST_F(MailFriendTest, RecentContactsKeepTheLatestTwentyDistinctSendersPerRole) {
  // Senders 2001 to 2021 are one more than the list holds, so 2001 drops out and 2002 becomes the
  // first.
  for (int i = 1; i <= 21; ++i) PersonMail(std::to_string(2000 + i));
  std::vector<std::string> ids = CMailFriendMgr::ReadRecentContacts();
  ASSERT_EQ(ids.size(), 20u);
  EXPECT_EQ(ids.front(), "2002") << "the oldest went";
  EXPECT_EQ(ids.back(), "2021");
  // 2005 is already in the full list. It is taken out and put at the end, so the size stays 20 and
  // no other sender is pushed out.
  PersonMail("2005");
  ids = CMailFriendMgr::ReadRecentContacts();
  EXPECT_EQ(ids.size(), 20u);
  EXPECT_EQ(ids.back(), "2005") << "a repeat moves to the end";
  EXPECT_EQ(std::count(ids.begin(), ids.end(), "2005"), 1);
  // The setting's key ends in the role id, and the stored text ends in a comma after the last id.
  EXPECT_EQ(eng_.settings().GetString("arr_recent_contacts_1001", "").back(), ',');
  // Changing the role is enough: the reader takes the key from the current role at each call.
  Player().role_id = "1002";
  EXPECT_THAT(CMailFriendMgr::ReadRecentContacts(), IsEmpty()) << "another role keeps its own";
}

TEST_F(MailFriendTest, WithoutAnAllianceTwoHeadersShowAndNoContactsAreAsked) {
  // Friends 3000, 3001 and 3002 are online, the other seven are not, which gives the 3/10 in the
  // header.
  const bool online[] = {true, true, true, false, false, false, false, false, false, false};
  for (int i = 0; i < 10; ++i) Friend(std::to_string(3000 + i), online[i]);
  PersonMail("2001");
  // The messages of the set-up are dropped, so a count of 0 below speaks of opening the picker.
  eng_.net().ClearCalls();
  Raise(EVTID::MAIL_FRIEDN_OPEN);
  EXPECT_EQ(SentContacts(), 0);
  EXPECT_THAT(Headers(), ElementsAre("Recent contacts(0/1)", "Friends(3/10)"));
  EXPECT_EQ(At(kPicker + "CMailFriendMemberPrefab3000/1"), nullptr) << "collapsed";
  ASSERT_TRUE(Tap(kPicker + "CMailFriendTitlePrefab_2/4"));
  ASSERT_NE(At(kPicker + "CMailFriendMemberPrefab3000/1"), nullptr);
  // Rows 0 and 1 are the two headers, as the recent contacts stay collapsed, so row 2 is the first
  // friend. Of the three online, 3002 has the greatest id.
  EXPECT_EQ(At(kPicker + "3[2]/1")->text, "P3002") << "online first, then the greater id as text";
  eng_.events().ClearHistory();
  ASSERT_TRUE(Tap(kPicker + "CMailFriendMemberPrefab3001/11"));
  EXPECT_THAT(RaisedLines(EVTID::MAIL_EDIT_RECIPIENTS_UPDATE), ElementsAre("0 3001 P3001 0"));
  EXPECT_FALSE(CUIManage::Singleton().GetUIController("CMailFriendUI")->IsShowing());
  // Hiding empties the gathered contacts but not the memory of which lists are open, so the next
  // opening gathers the friends again and shows them at once.
  EXPECT_THAT(Contacts().GetFriends(), IsEmpty()) << "cleared on hiding";
  Raise(EVTID::MAIL_FRIEDN_OPEN);
  EXPECT_NE(At(kPicker + "CMailFriendMemberPrefab3000/1"), nullptr) << "still expanded";
}

// Friends go online first, then by development, then by power, each higher first, and by the
// greater id only when all are equal.
TEST_F(MailFriendTest, FriendsGoOnlineFirstThenByDevelopmentThenByPower) {
  // Each friend tests one step of the order. 3001 has the highest values but is offline and goes
  // last; 3004 leads on development 200 in spite of power 0; 3002 falls behind on power 1; 3003
  // and 3005 are equal in both, so the greater id goes first.
  Friend("3001", false, "900", "900");
  Friend("3002", true, "100", "1");
  Friend("3003", true, "100", "5");
  Friend("3004", true, "200", "0");
  Friend("3005", true, "100", "5");
  Raise(EVTID::MAIL_FRIEDN_OPEN);
  ASSERT_TRUE(Tap(kPicker + "CMailFriendTitlePrefab_2/4"));
  std::vector<std::string> names;
  // Walks down the list until a row is missing. Header rows are passed over because their texts do
  // not begin with "P".
  for (int row = 0; engine::Control* c = At(kPicker + "3[" + std::to_string(row) + "]/1"); ++row)
    if (c->text.rfind("P", 0) == 0) names.push_back(c->text);
  EXPECT_THAT(names, ElementsAre("P3004", "P3005", "P3003", "P3002", "P3001"));
}

TEST_F(MailFriendTest, TheAllianceAndTeamListsComeFromTheReplyAndTheWholeTeamRowPicksMinusOne) {
  // An alliance and a team make the picker ask the server for contacts; without them it builds its
  // lists at once.
  Player().alliance_uid = "5001";
  Player().alliance_team_uid = "7001";
  Player().alliance_position = 1;
  Raise(EVTID::MAIL_FRIEDN_OPEN);
  EXPECT_EQ(SentContacts(), 1);
  EXPECT_THAT(Headers(), IsEmpty()) << "built when the reply is in";
  // A group's name comes as a string and its members as ids. Group 1 fills the alliance list and
  // group 2 the team list.
  CProtoS2CGetContactsResp reply;
  CProtoContacts& alliance = reply.AddContacts();
  alliance.Group = 1;
  alliance.AddMessageStr().String = "Iron Wolves";
  // The player's own id is put among the members on purpose: of the two ids sent, the header
  // counts one.
  alliance.AddMessageU64().Value = "1001";
  alliance.AddMessageU64().Value = "2001";
  CProtoContacts& team = reply.AddContacts();
  team.Group = 2;
  team.AddMessageStr().String = "Vanguard";
  team.AddMessageU64().Value = "2001";
  Arrive(MSGID::S2C_GET_CONTACTS_RESP, reply);
  EXPECT_EQ(Contacts().GetAllianceMembers().count("1001"), 0u) << "the player is left out";
  EXPECT_THAT(Headers(), ElementsAre("Recent contacts(0/0)", "Friends(0/0)", "Alliance mail(0/1)", "Team Vanguard(0/1)"));

  ASSERT_TRUE(Tap(kPicker + "CMailFriendTitlePrefab_3/4"));
  // The list is open now, so the row for the whole alliance is missing because of the player's
  // position and not because the list is collapsed.
  EXPECT_EQ(At(kPicker + "CMailFriendAllMemberPrefab_3/1"), nullptr) << "no GroupMail power";
  ASSERT_TRUE(Tap(kPicker + "CMailFriendTitlePrefab_4/4"));
  ASSERT_NE(At(kPicker + "CMailFriendAllMemberPrefab_4/1"), nullptr);
  eng_.events().ClearHistory();
  ASSERT_TRUE(Tap(kPicker + "CMailFriendAllMemberPrefab_4/2"));
  // With -1 in place of a role id the send type has to tell the compose screen which group is
  // meant, so the row passes Team where a single friend passes 0.
  EXPECT_THAT(RaisedLines(EVTID::MAIL_EDIT_RECIPIENTS_UPDATE),
              ElementsAre("0 -1 the whole team " + std::to_string(static_cast<int>(EMailSendType::Team))));
}

TEST_F(MailFriendTest, ComposesContactsButtonOpensThePickerWhosePickSetsTheRecipient) {
  Friend("3001", true);
  Raise(EVTID::MAIL_EDIT_OPEN, engine::Args(0));
  const std::string edit = "CMailEditUI/CMailEditMainPrefab/";
  auto* compose = static_cast<CMailEditUI*>(CUIManage::Singleton().GetUIController("CMailEditUI"));
  ASSERT_TRUE(compose->IsShowing());
  // The path is built from the button's own id, so the tap follows the button if its number
  // changes.
  ASSERT_TRUE(Tap(edit + std::to_string(compose->ui_mail_edit->btn_contacts->id)));
  ASSERT_TRUE(CUIManage::Singleton().GetUIController("CMailFriendUI")->IsShowing());
  ASSERT_TRUE(Tap(kPicker + "CMailFriendTitlePrefab_2/4"));
  ASSERT_TRUE(Tap(kPicker + "CMailFriendMemberPrefab3001/11"));
  // The pick has to reach both the id the mail is sent to and the name shown in the field; either
  // one alone would mislead the player.
  EXPECT_EQ(compose->ui_mail_edit->role_id, "3001");
  EXPECT_EQ(At(edit + "5")->text, "P3001");
}

}  // namespace
