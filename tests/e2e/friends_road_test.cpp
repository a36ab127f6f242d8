// Friends and rankings end to end: the sample friends account's enter reply fills the friends
// and applications, the bottom bar opens the friends screen and the rankings, accepting an
// application brings the friend by push, and the invitations window collects an income.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/ui_tip_get_reward.h"
#include "game/script/friend/friend_mgr.h"
#include "game/script/friend/ui_friend_main.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/ranking_list/ranking_list_mgr.h"
#include "support/loopback_road.h"

namespace {

using namespace game;
using namespace ::testing;

const std::string kBar = "CMainRightDownFunUI/CMainDownFunPrefab/";
const std::string kFriends = "CFriendMainUI/CFriendMainPrefab/";
const std::string kApply = "CFriendApplyMainUI/CFriendApplyMainPrefab/";
// Baron, the friend who joined with the player's code: a role of logic server 7.
const std::string kBaron = "1970324836976594";

class FriendsEndToEnd : public test_support::LoopbackRoad {
 protected:
  void SetUp() override {
    EnterOn("friends.json", {"/language/lang_mail.xml"});
  }
  CFriendMgr& Friends() { return *g_game_client->mgr_friend; }
  // Pumps with the manual clock running, as the caches and the delayed rows need.
  bool Frames(const std::function<bool()>& done) {
    return Pump([&] {
      eng_.Advance(1.0 / 60);
      return done();
    });
  }
  bool Answered(int request, int times = 1) {
    return Frames([&] { return server_->CountOf(request) >= times && !eng_.net().IsInputBlocked(); });
  }
  static engine::Control* At(const std::string& path) { return ui_touch::Lookup(path); }
};

TEST_F(FriendsEndToEnd, TheBarOpensTheFriendsAndAnAcceptedApplicationArrivesByPush) {
  EXPECT_EQ(Friends().arr_friend.size(), 2u);
  EXPECT_EQ(Friends().arr_friend_apply.size(), 2u);
  EXPECT_TRUE(Friends().GetFriendApplyCorner()) << "applications at entry raise the badge";
  ASSERT_TRUE(Tap(kBar + "10"));
  ASSERT_TRUE(Tap(kBar + "main_friend/0"));
  ASSERT_TRUE(Showing("CFriendMainUI"));
  ASSERT_TRUE(Frames([] { return At(kFriends + "CFriendItemPrefab_2001/3") &&
                                  At(kFriends + "CFriendItemPrefab_2001/3")->text == "Archer"; }));
  EXPECT_TRUE(At(kFriends + "CFriendItemPrefab_" + kBaron + "/7")->visible) << "the invitee's mark";
  EXPECT_TRUE(At(kFriends + "11")->visible) << "the application badge";

  ASSERT_TRUE(Tap(kFriends + "10"));
  ASSERT_TRUE(Showing("CFriendApplyMainUI"));
  ASSERT_TRUE(Frames([] { return At(kApply + "CFriendApplyItemPrefab_2003/6") != nullptr; }));
  ASSERT_TRUE(Tap(kApply + "CFriendApplyItemPrefab_2003/6"));
  ASSERT_TRUE(Answered(MSGID::C2S_PROCESS_FRIEND_APPLY));
  ASSERT_TRUE(Frames([&] { return Friends().GetFriendInfo("2003") != nullptr; }));
  EXPECT_EQ(Friends().GetFriendApplyInfo("2003"), nullptr);
  EXPECT_EQ(Sent<CProtoC2SProcessFriendApply>(MSGID::C2S_PROCESS_FRIEND_APPLY).Flag, 1);

  // Back to the friends screen: the badge is cleared on leaving, the new friend is listed.
  ASSERT_TRUE(Tap("CFriendApplyMainUI/CVanoCommonBgPrefab/93"));
  EXPECT_FALSE(Friends().GetFriendApplyCorner());
  ASSERT_TRUE(Showing("CFriendMainUI"));
  ASSERT_TRUE(Frames([] { return At(kFriends + "CFriendItemPrefab_2003/3") != nullptr; }));
  EXPECT_FALSE(At(kFriends + "11")->visible);
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(FriendsEndToEnd, TheInvitationsCollectAnIncomeIntoTheRewardTip) {
  ASSERT_TRUE(Tap(kBar + "10"));
  ASSERT_TRUE(Tap(kBar + "main_friend/0"));
  ASSERT_TRUE(Tap(kFriends + "30"));
  ASSERT_TRUE(Answered(MSGID::C2S_GET_INVITEES_LIST));
  ASSERT_TRUE(Frames([&] { return Friends().GetInvitedFriendInfo(kBaron) != nullptr; }));
  ASSERT_TRUE(Showing("Cui_friend_invite_mainUI"));
  // The new-invitees tab: the own code, and the invitee with its server.
  const std::string invitees = "Cui_friend_invite_listUI/Cui_friend_invite_listPrefab/";
  ASSERT_TRUE(Frames([&] { return At(invitees + "4[0]/1[0]/4") != nullptr; }));
  EXPECT_EQ(At(invitees + "1")->text, "2AFYRGFQE5N");
  EXPECT_EQ(At(invitees + "4[0]/1[0]/3")->text, "Name: Baron");
  EXPECT_EQ(At(invitees + "4[0]/1[0]/4")->text, "Server: S 7");
  EXPECT_TRUE(Friends().IncomeCanGet());
  ASSERT_TRUE(Tap("Cui_friend_invite_mainUI/CVanoCommonBgPrefab/common_side_tab_item_2/0"));
  const std::string row = "CInvitedFriendUI/CInvitedFriendPrefab/CInviteesItemPrefab_" + kBaron + "/";
  ASSERT_TRUE(Frames([&] { return At(row + "6") != nullptr; }));
  ASSERT_TRUE(Tap(row + "6"));
  ASSERT_TRUE(Answered(MSGID::C2S_RECEIVE_INVITEES));
  ASSERT_TRUE(Frames([&] { return !Friends().IncomeCanGet(); }));
  EXPECT_EQ(Friends().GetInvitedFriendInfo(kBaron)->GetTotalInvomeNumber(), 65);
  EXPECT_TRUE(Raised(EVTID::TIP_GET_REWARD_OPEN));
  EXPECT_EQ(At(row + "3")->text, "65");
  EXPECT_EQ(At("CInvitedFriendUI/CInvitedFriendPrefab/10")->text, "65");
  // The collected income reaches the diamonds.
  const std::string diamonds = "CMainBaseInfoUI/CMainBaseInfoPrefab/lb_diamond";
  ASSERT_TRUE(Frames([&] { return At(diamonds)->text != "100"; }));
  EXPECT_EQ(At(diamonds)->text, "125");

  // Opened again, the server's list names the income as collected: nothing waits, the totals
  // stay, and the diamonds do not move.
  ASSERT_TRUE(Tap("Cui_friend_invite_mainUI/CVanoCommonBgPrefab/btn_back"));
  ASSERT_TRUE(Frames([&] { return Showing("CFriendMainUI") && !Showing("Cui_friend_invite_mainUI"); }));
  ASSERT_TRUE(Tap(kFriends + "30"));
  ASSERT_TRUE(Answered(MSGID::C2S_GET_INVITEES_LIST, 2));
  ASSERT_TRUE(Frames([&] { return Showing("Cui_friend_invite_mainUI"); }));
  EXPECT_FALSE(Friends().IncomeCanGet());
  ASSERT_TRUE(Tap("Cui_friend_invite_mainUI/CVanoCommonBgPrefab/common_side_tab_item_2/0"));
  ASSERT_TRUE(Frames([&] { return At(row + "3") != nullptr && At(row + "3")->text == "65"; }));
  EXPECT_FALSE(At(row + "6")->visible) << "no collect button";
  EXPECT_FALSE(At(row + "4")->visible) << "no waiting income";
  EXPECT_EQ(At("CInvitedFriendUI/CInvitedFriendPrefab/10")->text, "65");
  EXPECT_EQ(At(diamonds)->text, "125");
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(FriendsEndToEnd, TheRankingButtonShowsBothTabsWithTheOwnRow) {
  ASSERT_TRUE(Tap(kBar + "10"));
  ASSERT_TRUE(Tap(kBar + "rank/0"));
  ASSERT_TRUE(Showing("CRankingListMainUI"));
  ASSERT_TRUE(Answered(MSGID::C2S_RANK_REFRESH));
  const std::string person = "CRankingListPersonUI/CRankingListPersonPrefab/";
  ASSERT_TRUE(Frames([&] { return At(person + "201[0]/1") != nullptr; }));
  EXPECT_EQ(At(person + "201[0]/1")->text, "1") << "the player leads the development ranking";
  EXPECT_EQ(At(person + "201[0]/4")->text, "15.4K");
  EXPECT_EQ(g_game_client->mgr_ranking_list->GetPersonRankingList().size(), 4u);

  ASSERT_TRUE(Tap("CRankingListMainUI/CVanoCommonBgPrefab/common_side_tab_item_2/0"));
  ASSERT_TRUE(Answered(MSGID::C2S_RANK_REFRESH, 2));
  const std::string alliance = "CRankingListAllianceUI/CRankingListAlliancePrefab/";
  ASSERT_TRUE(Frames([&] { return At(alliance + "201[0]/1") != nullptr; }));
  EXPECT_EQ(At(alliance + "201[0]/1")->text, "2");
  EXPECT_FALSE(Showing("CRankingListPersonUI"));
  ASSERT_TRUE(Frames([&] { return At(alliance + "200[0]/5") && At(alliance + "200[0]/5")->text == "Wolves"; }));
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(FriendsEndToEnd, ComposesContactsButtonOpensThePickerWithTheAllianceAndTeamFromTheServer) {
  eng_.Call("raise", [&] { eng_.events().Raise(EVTID::MAIL_EDIT_OPEN, engine::Args(0)); });
  ASSERT_TRUE(Showing("CMailEditUI"));
  ASSERT_TRUE(Tap("CMailEditUI/CMailEditMainPrefab/9"));
  ASSERT_TRUE(Showing("CMailFriendUI"));
  ASSERT_TRUE(Answered(MSGID::C2S_GET_CONTACTS));
  const std::string picker = "CMailFriendUI/CMailFriendPrefab/";
  ASSERT_TRUE(Frames([&] { return At(picker + "CMailFriendTitlePrefab_4/1") != nullptr; }));
  EXPECT_NE(At(picker + "CMailFriendTitlePrefab_4/1")->text.find("Vanguard"), std::string::npos);
  ASSERT_TRUE(Tap(picker + "CMailFriendTitlePrefab_2/4"));
  ASSERT_TRUE(Frames([&] { return At(picker + "CMailFriendMemberPrefab2001/1") &&
                                  At(picker + "CMailFriendMemberPrefab2001/1")->text == "Archer"; }));
  ASSERT_TRUE(Tap(picker + "CMailFriendMemberPrefab2001/11"));
  EXPECT_FALSE(Showing("CMailFriendUI"));
  EXPECT_EQ(At("CMailEditUI/CMailEditMainPrefab/5")->text, "Archer");
}

// A friend application awaits its reply, and its connection dying before the answer is met
// as a lost connection: the server window opens over the menu's screen, and nothing tells of an
// application sent.
class FriendApplicationConnectionEnds : public FriendsEndToEnd,
                                        public WithParamInterface<test_support::FaultRelay::Fault> {
 protected:
  void SetUp() override {
    StartRelayed(Account("friends.json"), GetParam(), MSGID::S2C_SEND_FRIEND_APPLY_RESP);
    EnterTheGame();
    CLanguageMgr::Get().AddFileByResource("/language/lang_mail.xml");
  }
};

TEST_P(FriendApplicationConnectionEnds, BeforeItsAnswerAndTheServerWindowOpens) {
  ASSERT_TRUE(Tap(kBar + "btn_shrink"));
  ASSERT_TRUE(Tap(kBar + "rank/btn_icon"));
  const std::string row = "CRankingListPersonUI/CRankingListPersonPrefab/CRankingListPersonItemPrefab2003/btn_option";
  ASSERT_TRUE(Frames([&] { return At(row) != nullptr; }));
  ASSERT_TRUE(Tap(row));
  eng_.events().ClearHistory();
  ASSERT_TRUE(Tap("CInteractiveMenuUI/CInteractiveMenuPrefab/CInteractiveMenuFriendApply/btn_item"));
  const engine::DialogRequest* window = nullptr;
  ASSERT_TRUE(Frames([&] { return (window = eng_.dialogs().Shown()) != nullptr; }));
  EXPECT_EQ(window->text, "The connection to the server was lost");
  EXPECT_EQ(server_->CountOf(MSGID::C2S_SEND_FRIEND_APPLY), 1);
  EXPECT_TRUE(relay_->played());
  EXPECT_FALSE(eng_.net().IsConnected());
  EXPECT_THAT(Tooltips(), Not(Contains("Friend request sent")));
  EXPECT_TRUE(Showing("CRankingListMainUI")) << "the window shows over the screens";
}

// A server whose answer for a friend's role gives a power below zero: the answer is refused with
// the dispatcher's line, the friend's row never shows the figure (nor the name and development
// that came with it), and the other friend's row shows its own.
class FriendWithAPowerBelowZero : public FriendsEndToEnd {
 protected:
  void SetUp() override {
    StartServer(Account("friends.json", [](nlohmann::json& d) { d["players"]["2001"]["PowerVal"] = "-5"; }));
    EnterTheGame();
    CLanguageMgr::Get().AddFileByResource("/language/lang_mail.xml");
  }
};

TEST_F(FriendWithAPowerBelowZero, IsRefusedAndTheRowShowsNoFigure) {
  ASSERT_TRUE(Tap(kBar + "10"));
  ASSERT_TRUE(Tap(kBar + "main_friend/0"));
  ASSERT_TRUE(Showing("CFriendMainUI"));
  const std::string baron = kFriends + "CFriendItemPrefab_" + kBaron + "/";
  ASSERT_TRUE(Frames([&] { return At(baron + "3") && At(baron + "3")->text == "Baron"; }));
  ASSERT_TRUE(Frames([&] {
    return eng_.console().HasPart("\tCProtoS2CQuerryRoleListInfoResp.PowerVal -5 is out of range (0..)");
  }));
  EXPECT_TRUE(eng_.console().HasPart("Recv out-of-range record\t" + std::to_string(MSGID::S2C_QUERY_ROLE_LIST_INFO_RESP) +
                                     "\tS2C_QUERY_ROLE_LIST_INFO_RESP\tCProtoS2CQuerryRoleListInfoResp\t"));
  EXPECT_EQ(At(baron + "5")->text, "900");
  // Nothing of the refused answer is taken: the row stays as it is before any answer came.
  const std::string archer = kFriends + "CFriendItemPrefab_2001/";
  ASSERT_NE(At(archer + "5"), nullptr);
  EXPECT_EQ(At(archer + "3")->text, "");
  EXPECT_EQ(At(archer + "4")->text, "0");
  EXPECT_EQ(At(archer + "5")->text, "0");
}

INSTANTIATE_TEST_SUITE_P(Faults, FriendApplicationConnectionEnds,
                         Values(test_support::FaultRelay::Fault::DropBefore, test_support::FaultRelay::Fault::CutThenDrop,
                                test_support::FaultRelay::Fault::BadLength));

}  // namespace
