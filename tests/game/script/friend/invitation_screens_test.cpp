// The invitation screens: the rules and code window of either kind with its copy, the new
// invitees two a row with their new marks, and the income rows' timed arrival and collecting.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/corner_mgr.h"
#include "game/script/friend/friend_mgr.h"
#include "game/script/friend/ui_friend_invite.h"
#include "game/script/friend/ui_invited_rule.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "support/game_road.h"

namespace {

using namespace game;
using namespace ::testing;

constexpr int64_t kNow = 1'700'000'000;
const std::string kRule = "CInvitedRuleUI/";
const std::string kNew = "Cui_friend_invite_listUI/Cui_friend_invite_listPrefab/";
const std::string kIncome = "CInvitedFriendUI/CInvitedFriendPrefab/";

// Loads the game at kNow and feeds the invitation screens through the invitee-list reply built by
// Lists. The invitee badge starts with a read time in the past, since the new marks depend on it.
class InvitationScreens : public test_support::GameRoad {
 protected:
  void SetUp() override {
    LoadGameAt(kNow, {"/language/lang_friend.xml", "/language/lang_login.xml"});
    g_game_client->player_attribute->role_id = "1001";
    // Set by hand before any test asks for the code, because the rule window test needs
    // GetInvitationCode to give a text that is not empty.
    eng_.net_login().SetInvitationAlphabet("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    // The invitee badge as the server last stored it: read an hour ago.
    eng_.Call("entry", [] {
      msgproto::List<CProtoCornerData> corners;
      CProtoCornerData& invitee = corners.emplace_back();
      invitee.CornerType = static_cast<int32_t>(ECornerType::FriendInvitee);
      invitee.CornerState = static_cast<int32_t>(ECorner::RedPoint);
      // An hour back is earlier than the invite times Lists hands out, which lie only seconds
      // before kNow, so the invitees count as new on the first visit.
      invitee.LastReadTime = static_cast<uint32_t>(kNow - 3600);
      g_game_client->mgr_corner->InitFromGameMessage(corners);
    });
    eng_.events().ClearHistory();
    eng_.net().ClearCalls();
  }
  CFriendMgr& Friends() { return *g_game_client->mgr_friend; }
  // An invitee-list reply: `recent` invitees (ids 2001.., invited at kNow - index), `income`
  // invitees with income (ids 3001.., waiting index + 1 each).
  void Lists(int recent, int income) {
    CProtoS2CGetInviteesListResp reply;
    reply.Result = 0;
    for (int i = 0; i < recent; ++i) {
      CProtoInviteRoleBase& r = reply.AddInviteRoleBase();
      r.RoleId = std::to_string(2001 + i);
      r.RoleName = "N" + std::to_string(i);
      r.BindName = 1;
      // Each further invitee is one second older, so index order is also newest first.
      r.InviteTime = static_cast<uint32_t>(kNow - i);
    }
    for (int i = 0; i < income; ++i) {
      CProtoInviteesInfo& r = reply.AddInviteesInfo();
      r.RoleId = std::to_string(3001 + i);
      r.RoleName = "I" + std::to_string(i);
      r.BindName = 1;
      r.TotalIncome = 10;
      r.CurIncome = 100 - i;
    }
    Arrive(MSGID::S2C_GET_INVITEES_LIST_RESP, reply);
  }
  int IncomeRows() {
    const auto* rows =
        static_cast<CInvitedFriendUI*>(CUIManage::Singleton().GetUIController("CInvitedFriendUI"))->ui_main->Rows(11);
    return rows ? static_cast<int>(rows->size()) : 0;
  }
};

TEST_F(InvitationScreens, TheRuleWindowShowsTheKindAskedForAndCopiesTheHintWithTheCode) {
  // The argument picks the content: 1 loads CInvitedRulePrefab1, the plain rules, and 0 loads
  // CInvitedRulePrefab, which holds the code and its copy button.
  Raise(EVTID::FRIEND_INVITED_RULE_OPEN, engine::Args(1));
  ASSERT_NE(At(kRule + "CInvitedRulePrefab1/1"), nullptr);
  EXPECT_EQ(At(kRule + "CInvitedRulePrefab1/1")->text, "Invitation rules");
  EXPECT_NE(At(kRule + "CInvitedRulePrefab1/2[0]/1")->text.find("Share your invitation code"), std::string::npos);
  ASSERT_TRUE(Tap(kRule + "CInvitedRulePrefab1/4"));
  EXPECT_FALSE(CUIManage::Singleton().GetUIController("CInvitedRuleUI")->IsShowing());
  // Closed, nothing of it stays on screen: the frame hides and the content goes.
  EXPECT_THAT(ui_touch::Shown(), Each(Not(StartsWith(kRule))));
  EXPECT_EQ(eng_.gui().FindScene("CInvitedRuleUI")->FindLayout("CInvitedRulePrefab1"), nullptr);
  Raise(EVTID::FRIEND_INVITED_RULE_OPEN, engine::Args(0));
  auto* window = static_cast<CInvitedRuleUI*>(CUIManage::Singleton().GetUIController("CInvitedRuleUI"));
  // The window keeps one content object in ui_main for both kinds. The cast fails if the object of
  // the first opening was kept instead of being replaced.
  EXPECT_NE(dynamic_cast<CInvitedRulePrefab*>(window->ui_main.get()), nullptr) << "not the earlier kind";
  // The slash at the end matters: without it the prefix CInvitedRulePrefab would also match the
  // paths of CInvitedRulePrefab1, and the two kinds could not be told apart.
  EXPECT_THAT(ui_touch::Shown(), Each(Not(StartsWith(kRule + "CInvitedRulePrefab1/"))));
  EXPECT_THAT(ui_touch::Shown(), Contains(StartsWith(kRule + "CInvitedRulePrefab/")));
  const std::string code = g_game_client->player_attribute->GetInvitationCode();
  ASSERT_FALSE(code.empty());
  EXPECT_EQ(At(kRule + "CInvitedRulePrefab/4")->text, code);
  ASSERT_TRUE(Tap(kRule + "CInvitedRulePrefab/6"));
  EXPECT_EQ(eng_.clipboard().text(), "Join me with invitation code " + code + "!");
  EXPECT_THAT(Tooltips(), ElementsAre("Invitation code copied"));
}

TEST_F(InvitationScreens, NewInviteesComeTwoARowMarkedNewUntilSeen) {
  Lists(3, 1);
  ASSERT_TRUE(CUIManage::Singleton().GetUIController("Cui_friend_invite_mainUI")->IsShowing());
  // The path is 4[row]/1[column], so invitee i stands at row i / 2, column i % 2. N1 is at row 0,
  // column 1, and N2 begins row 1, whose second place stays empty.
  EXPECT_EQ(At(kNew + "4[0]/1[1]/3")->text, "Name: N1");
  EXPECT_EQ(At(kNew + "4[1]/1[0]/3")->text, "Name: N2");
  EXPECT_EQ(At(kNew + "4[1]/1[1]/3"), nullptr) << "the odd last alone";
  EXPECT_TRUE(At(kNew + "4[0]/1[0]/5")->visible);
  EXPECT_EQ(At(kNew + "4[0]/1[0]/4")->text, "Server: S 0");
  // Building the list moves the read time from kNow - 3600 to kNow, but the marks just drawn were
  // judged by the old value, so they stay visible for this visit.
  EXPECT_EQ(g_game_client->mgr_corner->GetLastReadTime(ECornerType::FriendInvitee), kNow) << "seen now";
  // The rebuild compares with the new read time. N0 was invited at exactly kNow, so an invite time
  // equal to the read time has to count as seen.
  Raise(EVTID::FRIEND_NEW_INVITED_REFRESH);
  EXPECT_FALSE(At(kNew + "4[0]/1[0]/5")->visible) << "seen on the earlier visit";
  ASSERT_TRUE(Tap(kNew + "3"));
  EXPECT_TRUE(CUIManage::Singleton().GetUIController("CInvitedRuleUI")->IsShowing());
}

TEST_F(InvitationScreens, IncomeRowsSlideInEightThenTheRestAndCollectingWaitsForTheServer) {
  Lists(0, 9);
  ASSERT_TRUE(Tap("Cui_friend_invite_mainUI/CVanoCommonBgPrefab/common_side_tab_item_2/0"));
  // The total adds up TotalIncome, income already collected: nine invitees at 10 each make 90.
  // What still waits is not part of it.
  EXPECT_EQ(At(kIncome + "10")->text, "90");
  // The values only label a failure with the time reached. The array's size sets the number of
  // passes, and each pass advances by a fixed 0.03 s and must bring one more row.
  const double steps[] = {0.03, 0.06, 0.09, 0.12, 0.15, 0.18, 0.21};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    eng_.Advance(0.03);
    EXPECT_EQ(IncomeRows(), static_cast<int>(i) + 1) << steps[i];
  }
  eng_.Advance(0.03);
  EXPECT_EQ(IncomeRows(), 9) << "the eighth slides in at 0.24 s and the ninth appears with it";

  ASSERT_TRUE(Tap(kIncome + "CInviteesItemPrefab_3001/6"));
  EXPECT_THAT(Sent(), ::testing::Contains(SendOf(MSGID::C2S_RECEIVE_INVITEES)));
  // The button is locked from the tap to the reply, so a second tap cannot send the same request
  // again.
  EXPECT_FALSE(At(kIncome + "CInviteesItemPrefab_3001/6")->enabled) << "pending";
  EXPECT_TRUE(At(kIncome + "CInviteesItemPrefab_3001/4")->visible) << "nothing is shown collected yet";
  CProtoS2CReceiveInviteesResp reply;
  reply.Result = 4;
  // The refusal does not carry the id of the row asked for. The screen must therefore know by
  // itself which row is pending, or button 6 would stay locked.
  reply.RoleId = "0";
  Arrive(MSGID::S2C_RECEIVE_INVITEES_RESP, reply);
  EXPECT_TRUE(At(kIncome + "CInviteesItemPrefab_3001/6")->enabled) << "a refusal restores the offer";
  EXPECT_EQ(At(kIncome + "10")->text, "90");

  ASSERT_TRUE(Tap(kIncome + "CInviteesItemPrefab_3001/6"));
  reply.Result = 0;
  reply.RoleId = "3001";
  Arrive(MSGID::S2C_RECEIVE_INVITEES_RESP, reply);
  // The row's collected sum takes in what was waiting: 10 before plus 100 makes 110. The total
  // rises by the same 100, from 90 to 190.
  EXPECT_EQ(At(kIncome + "CInviteesItemPrefab_3001/3")->text, "110");
  EXPECT_FALSE(At(kIncome + "CInviteesItemPrefab_3001/4")->visible);
  EXPECT_EQ(At(kIncome + "CInviteesItemPrefab_3001/6")->text, "Collected");
  EXPECT_EQ(At(kIncome + "10")->text, "190");

  // Leaving and coming back builds the tab anew; closing cancels the rows still due.
  ASSERT_TRUE(Tap("Cui_friend_invite_mainUI/CVanoCommonBgPrefab/common_side_tab_item_1/0"));
  ASSERT_TRUE(Tap("Cui_friend_invite_mainUI/CVanoCommonBgPrefab/common_side_tab_item_2/0"));
  // One step brings one row of the nine, which leaves eight due at the moment of closing. The
  // count of 1 at the end shows that none of them arrived and that the built row was not removed.
  eng_.Advance(0.03);
  ASSERT_TRUE(Tap("Cui_friend_invite_mainUI/CVanoCommonBgPrefab/94"));
  eng_.Advance(1);
  EXPECT_EQ(IncomeRows(), 1) << "hidden: the rows still due never came";
}

}  // namespace
