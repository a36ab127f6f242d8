// The player's own state end to end: the enter reply of the sample account fills it, the local
// server's pushes keep it current, and the statistics tip shows what the server answers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/ui_tip_get_reward.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/task/task_mgr.h"
#include "game/script/chat/chat_msg_mgr.h"
#include "support/loopback_road.h"
#include "support/shown.h"

namespace {

using namespace game;
using namespace ::testing;

// Checks one shared object, the client's player attribute, from three sides: the enter reply,
// messages pushed by the server and requests the player sends. Each fixture enters the game first
// and then keeps a plain pointer to that object, which the tests poll while they pump. Checks on
// events clear the history before the action, so counts and orders cover that action alone. The
// later fixtures build on the first, and the last one replaces SetUp to make the server refuse a
// claim once.
class PlayerStateEndToEnd : public test_support::LoopbackRoad {
 protected:
  void SetUp() override {
    EnterOn("existing_role.json");
    // Borrowed from the client, which keeps ownership, and taken only after the entry has created
    // the client.
    player_ = g_game_client->player_attribute.get();
  }
  // Sends a message of the description's form and waits until done() holds.
  void Push(const char* message, const std::function<bool()>& done) {
    // An ASSERT here leaves only this helper, so the calling test goes on with its next line. The
    // condition should be false before the message is sent, otherwise the wait ends at once and
    // proves nothing about the message.
    std::string error;
    ASSERT_TRUE(server_->Send(nlohmann::json::parse(message), &error)) << error;
    ASSERT_TRUE(Pump(done));
  }
  CPlayerAttribute* player_ = nullptr;
};

TEST_F(PlayerStateEndToEnd, TheEnterReplyFillsResourcesPropertiesTheAllianceAndTheHatredList) {
  EXPECT_EQ(player_->GetGold(), 9000000000);
  EXPECT_EQ(player_->GetDiamond(), 100);
  EXPECT_EQ(player_->GetFaceIcon(), "/image/icon/hero_head/head_7.png");
  EXPECT_EQ(player_->GetPropertiesValById(3031), 40);
  EXPECT_EQ(player_->GetPropertiesDisplayValById(2), 125000) << "100000 with 25.0% more storage";
  EXPECT_EQ(player_->GetPropertiesDisplayUnitValById(7), "15%");
  EXPECT_EQ(player_->GetPropertiesDisplayUnitValById(17), "12.5%");
  const int64_t stock = *player_->GetResource(static_cast<int>(EResourceInBackpackType::Res1));
  // The stock grows with the clock, so only a lower bound holds for the current moment.
  EXPECT_GE(stock, 4200);
  // Asking for a fixed moment makes the figure exact: 3600 an hour is 1 a second, so 10 seconds
  // after the last time 4200 has become 4210.
  EXPECT_EQ(player_->GetResourceAt(static_cast<int>(EResourceInBackpackType::Res1), player_->res_1_last_time + 10),
            4210) << "3600 an hour";
  EXPECT_EQ(player_->GetAllianceUid(), "5001");
  EXPECT_EQ(player_->GetAllianceName(), "Iron Wolves");
  EXPECT_THAT(player_->GetInviteRoleList(), ElementsAre("2002"));
  // The alliance passed is the player's own, yet the answer is Hatred: the hatred list goes before
  // the alliance. Role 2002 with the same alliance gives SameAlliance.
  EXPECT_EQ(player_->GetRoleRelation("3003", "5001"), ERoleRelation::Hatred);
  EXPECT_EQ(player_->GetRoleRelation("2002", "5001"), ERoleRelation::SameAlliance);
}

TEST_F(PlayerStateEndToEnd, AnAttributePushAndAPropertyPushKeepTheStateCurrent) {
  eng_.events().ClearHistory();
  // Large amounts travel as strings and small ones as numbers, and the record must be read
  // correctly from both.
  Push(R"({"id": "S2C_PLAYER_ATTR_SYN", "record": {"Name": "Knight", "Gold": "123", "DiamondSys": 1, "DiamondBuy": 2,
           "Res1": "500", "Res1Inc": 7200, "Res1TimeOffset": {"now": 0}}})",
       [&] { return player_->GetGold() == 123; });
  // The total is the sum of both kinds, 1 from DiamondSys and 2 from DiamondBuy.
  EXPECT_EQ(player_->GetDiamond(), 3);
  EXPECT_EQ(player_->GetPropertiesDisplayValById(1), 7200) << "the production display follows the record";
  // One event for the whole record, however many fields it changes.
  EXPECT_EQ(RaisedCount(EVTID::PLAYER_ATTRIBUTE_UPDATE), 1);

  Push(R"({"id": "S2C_SYN_PLAYER_PROPERTIES_INFO", "record": {"PlayerProperties": [{"PropertyId": 1201, "Val": "40"}]}})",
       [&] { return player_->GetPropertiesValById(1201) == 40; });
  // Display value 7 follows property 1201: it was 15% after the entry and is 40% once the push has
  // set 1201 to 40.
  EXPECT_EQ(player_->GetPropertiesDisplayUnitValById(7), "40%");
  EXPECT_EQ(player_->GetPropertiesValById(3031), 40) << "unlisted properties stay";
}

TEST_F(PlayerStateEndToEnd, AClaimedTasksDiamondsArriveWithTheServersAttributePush) {
  ASSERT_EQ(player_->GetDiamond(), 100);
  // A true result means only that the request went out. The balance moves from 100 to 120 when the
  // server's push arrives, so the test waits for the balance.
  eng_.Call("claim", [] { EXPECT_TRUE(g_game_client->mgr_task->task_list.SendPickTaskAward(102)); });
  // Task 102 gives 20 diamonds.
  ASSERT_TRUE(Pump([&] { return player_->GetDiamond() == 120; }));
  EXPECT_EQ(player_->GetName(), "Knight");
  EXPECT_EQ(player_->GetGold(), 9000000000) << "the push carries the rest unchanged";
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(PlayerStateEndToEnd, LeavingTheAllianceClosesItsScreensAfterItsUpdateAndClearsItsChat) {
  // Puts one message into the alliance channel first. Without it the later check for an empty list
  // would pass even if nothing were cleared.
  Push(R"({"id": "S2C_N_PLAYER_SYN_CHAT", "record": {"Channel": 2, "MsgType": 1, "RoleId": "2002", "Content": "hi"}})",
       [&] { return g_game_client->mgr_chat->GetOneMsgList(2).size() == 1; });
  eng_.events().ClearHistory();
  // An alliance id of 0 stands for no alliance, which turns HasInAlliance to false.
  Push(R"({"id": "S2C_SYN_PLAYER_ALLIANCE", "record": {"AllianceUid": "0", "TeamUid": "0", "Position": 0}})",
       [&] { return !player_->HasInAlliance(); });
  EXPECT_THAT(g_game_client->mgr_chat->GetOneMsgList(2), IsEmpty());
  EXPECT_EQ(RaisedCount(EVTID::CHAT_INFO_UPDATE), 1) << "only the alliance channel is cleared";
  // The ids come back in the order they were raised, and ElementsAre compares that order too: the
  // need-update event, the two closes, then the player's alliance update.
  EXPECT_THAT(RaisedIds({EVTID::ALLIANCE_NEED_UPDATE, EVTID::ALLIANCE_MAIN_CLOSE, EVTID::ALLIANCE_HUDONG_CLOSE,
                         EVTID::PLAYER_ALLIANCE_UPDATE}),
              ElementsAre(EVTID::ALLIANCE_NEED_UPDATE, EVTID::ALLIANCE_MAIN_CLOSE, EVTID::ALLIANCE_HUDONG_CLOSE,
                                 EVTID::PLAYER_ALLIANCE_UPDATE));
  // The same arguments gave SameAlliance after the entry. The relation is worked out against the
  // player's current alliance, which is no longer 5001.
  EXPECT_EQ(player_->GetRoleRelation("2002", "5001"), ERoleRelation::NeutralAlliance);
}

TEST_F(PlayerStateEndToEnd, TheStatisticsTipShowsTheServersFigures) {
  // Added before the tip is raised, so that its texts are there when the tip is drawn.
  CLanguageMgr::Get().AddFileByResource("/language/lang_player_detail.xml");
  eng_.Call("raise", [&] { eng_.events().Raise(EVTID::PLAYER_STATISTIC_TIP_OPEN, engine::Args(0, "1001")); });
  // The path reads as list 1, row 7, control 2, followed by the shown text with its thousands
  // separator.
  const std::string row = "CPlayerStatisticTipUI/CPlayerStatisticTipPrefab/1[7]/2: 12,345";
  // The tip can be on screen before the answer is, so the wait is for a figure and not for the
  // window.
  ASSERT_TRUE(Pump([&] {
    const auto shown = ui_touch::Shown();
    return std::find(shown.begin(), shown.end(), row) != shown.end();
  })) << ::testing::PrintToString(ui_touch::Shown());
  EXPECT_EQ(server_->CountOf(MSGID::C2S_GET_PLAYER_INFO_STATISTIC), 1);
  EXPECT_THAT(ui_touch::Shown(), Contains("CPlayerStatisticTipUI/CPlayerStatisticTipPrefab/1[0]/1: Battle"));
  EXPECT_THAT(ui_touch::Shown(), Contains("CPlayerStatisticTipUI/CPlayerStatisticTipPrefab/1[1]/2: 98,765"));
  EXPECT_TRUE(server_->failures().empty());
}

}  // namespace

namespace {

class StaminaVipEndToEnd : public PlayerStateEndToEnd {};

TEST_F(StaminaVipEndToEnd, AStaminaPurchaseFillsStaminaBeforeItsReply) {
  CLanguageMgr::Get().AddFileByResource("/language/lang_player_detail.xml");
  EXPECT_EQ(player_->GetTiliMax(), 120) << "VIP 2";
  EXPECT_EQ(player_->GetTiliCount(), std::make_pair(int32_t{2}, int64_t{8}));
  // Stamina has to start below the maximum, or the purchase could not be seen to fill it.
  EXPECT_LT(player_->GetTili().whole, 120);
  eng_.events().ClearHistory();
  eng_.Call("touch", [&] { player_->SendTiliBuy(); });
  // This event marks the reply. Stamina, count and diamonds are then read without another wait, so
  // they must have been updated before it: the count goes from 2 to 3 and the diamonds from 100 to
  // 50.
  ASSERT_TRUE(Pump([&] { return RaisedCount(EVTID::PLAYER_TILI_BUY_UPDATE) == 1; }));
  EXPECT_EQ(player_->GetTili().whole, 120);
  EXPECT_EQ(player_->GetTiliCount().first, 3);
  EXPECT_EQ(player_->GetDiamond(), 50);
  EXPECT_THAT(Tooltips(), Contains("Stamina bought"));
  // The attribute update has to come first, so that a listener to the purchase event already finds
  // the new stamina.
  const std::vector<int> order = RaisedIds({EVTID::PLAYER_ATTRIBUTE_UPDATE, EVTID::PLAYER_TILI_BUY_UPDATE});
  EXPECT_EQ(order, (std::vector<int>{EVTID::PLAYER_ATTRIBUTE_UPDATE, EVTID::PLAYER_TILI_BUY_UPDATE}));

  eng_.events().ClearHistory();
  eng_.Call("touch", [&] { player_->SendTiliBuy(); });
  // The refused purchase raises the same event, so the event tells that a reply came and not that
  // stamina was bought. The tooltip tells the two apart.
  ASSERT_TRUE(Pump([&] { return RaisedCount(EVTID::PLAYER_TILI_BUY_UPDATE) == 1; }));
  EXPECT_THAT(Tooltips(), Contains("No stamina purchases left today"));
}

TEST_F(StaminaVipEndToEnd, AVipRewardClaimEndsInTheRewardTip) {
  EXPECT_TRUE(player_->GetRewardsByVipLevel(1)->taken) << "taken before, by the enter reply";
  ASSERT_FALSE(player_->GetRewardsByVipLevel(2)->taken);
  eng_.events().ClearHistory();
  eng_.Call("touch", [&] { player_->ReceiveVipReward(2); });
  ASSERT_TRUE(Pump([&] { return RaisedCount(EVTID::TIP_GET_REWARD_OPEN) == 1; }));
  EXPECT_TRUE(player_->GetRewardsByVipLevel(2)->taken);
  std::vector<std::pair<int, int64_t>> tip;
  for (const CAbstractItem& r : g_game_client->mgr_tip_get_reward->GetRewardArray()) tip.emplace_back(r.Type, r.GetNum());
  // Pairs of type and amount in the order of the tip. The two entries of type 3 stay separate and
  // are not added up to 7, which is why the list on screen has 3 rows as well.
  EXPECT_EQ(tip, (std::vector<std::pair<int, int64_t>>{{3, 2}, {3, 5}, {1, 2000}}));
  ASSERT_TRUE(CUIManage::Singleton().GetUIController("CTipGetRewardUI")->IsShowing());
  EXPECT_EQ(ui_touch::Lookup("CTipGetRewardUI/CTipGetRewardPrefab_Small/1[0]/1")->list()->Count(), 3);
  // Touching this control also empties the manager's reward array, so no old rewards are left for
  // the next tip.
  ASSERT_TRUE(ui_touch::Touch("CTipGetRewardUI/CTipGetRewardPrefab_Small/2"));
  EXPECT_TRUE(g_game_client->mgr_tip_get_reward->GetRewardArray().empty());
}

// The VIP page's claim refused by the server: the player is told its code and may claim again.
class RefusedVipClaim : public StaminaVipEndToEnd {
 protected:
  // Does not call the base SetUp, which would enter on the unedited account, so player_ has to be
  // set here again.
  void SetUp() override {
    StartServer(Account("existing_role.json", [](nlohmann::json& d) {
      // Limited to one use: the first claim gets result 3, and the second falls through to the
      // account's usual answer.
      First(d, R"({"on": "C2S_RECEIVE_VIP_REWARD", "times": 1, "send": [{"record": {"Result": 3}}]})");
    }));
    EnterTheGame();
    player_ = g_game_client->player_attribute.get();
  }
};

TEST_F(RefusedVipClaim, TheClaimButtonTellsTheRefusalAndClaimsOnTheNextTouch) {
  // The VIP page is reached through the screens as a player would, each tap needing the window
  // that the one before it opened.
  ASSERT_TRUE(Tap("CMainBaseInfoUI/CMainBaseInfoPrefab/btn_diamond"));
  ASSERT_TRUE(Tap("CPurchaseUI/CPurchasePrefab/btn_vip"));
  const std::string claim = "CPurchaseUI/CVipPrefab/btn_claim";
  ASSERT_TRUE(test_support::ControlShows(claim));
  eng_.events().ClearHistory();
  ASSERT_TRUE(Tap(claim));
  ASSERT_TRUE(Pump([&] { return !Tooltips().empty(); }));
  EXPECT_THAT(Tooltips(), ElementsAre("The server refused the request (code 3)."));
  EXPECT_FALSE(player_->GetRewardsByVipLevel(2)->taken);
  // The refusal has to leave input unblocked, or the player could not touch the button again.
  EXPECT_FALSE(eng_.net().IsInputBlocked());
  ASSERT_TRUE(Tap(claim));
  ASSERT_TRUE(Pump([&] { return RaisedCount(EVTID::TIP_GET_REWARD_OPEN) == 1; }));
  EXPECT_TRUE(player_->GetRewardsByVipLevel(2)->taken);
}

}  // namespace
