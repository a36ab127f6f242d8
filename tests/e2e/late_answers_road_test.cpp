// Answers that come after their wait ran out, end to end behind the fault relay: the server goes
// silent after one request (its answer and every later frame held) for longer than the wait. At
// the time-out the player is told the answer has not come and the mask lifts; pressing again sends
// nothing and says the answer is still awaited; when the answer comes it is handled once, as if it
// had come in time, with its notice, also when the screen that asked was closed meanwhile, which
// then opens no screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_gift_mgr.h"
#include "game/script/alliance/alliance_member_list_mgr.h"
#include "game/script/alliance/alliance_war_mgr.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/friend/friend_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/game_state_main.h"
#include "game/script/mail/mail_mgr.h"
#include "game/script/mail/ui_mail_main.h"
#include "game/script/player/player_attribute.h"
#include "game/script/points_activity.h"
#include "game/script/ranking_list/ranking_list_mgr.h"
#include "support/loopback_road.h"
#include "support/shown.h"

namespace {

using namespace game;
using namespace ::testing;
using Fault = test_support::FaultRelay::Fault;

constexpr const char* kNotYet = "The server has not answered yet. Its answer is still awaited.";
constexpr const char* kStillAwaited = "The server's answer to your last request has not come yet. Please wait for it.";

class LateAnswerRoad;
struct Road;
void PrintTo(const Road& road, std::ostream* os);

// One request a player makes, on its sample account: the way to the screen that asks, the press,
// the way out of that screen, what the answer shows and what it changes.
struct Road {
  const char* name;
  const char* account;
  std::vector<const char*> dictionaries;
  int request;
  int reply;
  std::function<void(LateAnswerRoad&)> open;
  std::function<void(LateAnswerRoad&)> press;
  std::function<void(LateAnswerRoad&)> leave;
  const char* notice;  // the answer's tooltip; nullptr: it tells nothing, or by its event
  std::function<bool(LateAnswerRoad&)> answered;
  int notice_event = 0;  // a notice that is a screen of its own (the reward tip)
  int silent_from = 0;   // the server frame the silence starts at: the reply's by default
  bool again = true;     // false: the press closes its screen, which a silent server cannot open again
  // Late: the server is silent from that frame on; Hold: only that frame is held, for a road whose
  // press asks the server for more than its request.
  Fault fault = Fault::Late;
};

class LateAnswerRoad : public test_support::LoopbackRoad {
 public:
  using LoopbackRoad::Pump;
  using LoopbackRoad::Raise;
  using LoopbackRoad::RaisedCount;
  using LoopbackRoad::Settle;
  using LoopbackRoad::Tooltips;

  // A tap that must reach a shown control, and what it sends and gets.
  void Press(const std::string& path) {
    ASSERT_TRUE(LoopbackRoad::Tap(path)) << path;
  }
  void Until(const char* what, const std::function<bool()>& done) {
    ASSERT_TRUE(Pump([&] {
      eng_.Advance(1.0 / 60);
      return done();
    })) << what << "; " << Ids();
  }
  engine::Engine& eng() { return eng_; }
  using LoopbackRoad::At;
  using LoopbackRoad::Player;
  using LoopbackRoad::Text;
  void ShowsUp(const char* screen) {
    Until(screen, [&] { return Showing(screen); });
  }
  std::set<std::string> ShownScenes() {
    std::set<std::string> shown;
    for (const std::string& name : eng_.gui().SceneNames())
      if (const engine::Scene* scene = eng_.gui().FindScene(name); scene && scene->IsShown()) shown.insert(name);
    return shown;
  }

 protected:
  void Start(const Road& road) {
    StartRelayed(Account(road.account));
    EnterTheGame();
    for (const char* dictionary : road.dictionaries) CLanguageMgr::Get().AddFileByResource(dictionary);
    road.open(*this);
    Settle();
  }
  // The press whose answer, and all the server sends after it, comes late.
  void PressIntoSilence(const Road& road) {
    relay_->SetFault(road.fault, static_cast<uint32_t>(road.silent_from ? road.silent_from : road.reply));
    eng_.events().ClearHistory();
    asked_ = server_->CountOf(road.request);
    road.press(*this);
    ASSERT_TRUE(Pump([&] { return relay_->played(); })) << Ids();
    EXPECT_EQ(server_->CountOf(road.request), ++asked_);
    EXPECT_TRUE(eng_.net().IsInputBlocked()) << "the mask covers the wait";
  }
  void RunOutTheWait(const Road& road) {
    eng_.Advance(eng_.net().wait_timeout());
    Settle();
    EXPECT_THAT(Tooltips(), Contains(kNotYet));
    EXPECT_FALSE(eng_.net().IsInputBlocked());
    EXPECT_TRUE(eng_.net().IsConnected());
    EXPECT_FALSE(eng_.dialogs().Shown()) << "no server window";
    EXPECT_FALSE(road.answered(*this));
  }
  int asked_ = 0;  // the requests the server has received
 public:
  // Whether a message of the id has reached its handler.
  bool Received(int id) { return Lines("Recv---------------\t" + std::to_string(id) + "\t") > 0; }
 protected:
  int Lines(const std::string& part) {
    int n = 0;
    for (const std::string& line : eng_.console().Lines()) n += line.find(part) != std::string::npos;
    return n;
  }
};

void PrintTo(const Road& road, std::ostream* os) { *os << road.name; }

// The answer's notice shows once.
void ExpectNotice(LateAnswerRoad& r, const Road& road, const std::vector<std::string>& tips) {
  if (road.notice) EXPECT_EQ(std::count(tips.begin(), tips.end(), road.notice), 1) << PrintToString(tips);
  if (road.notice_event) EXPECT_EQ(r.RaisedCount(road.notice_event), 1);
  EXPECT_THAT(tips, Not(Contains(kNotYet)));
}

std::vector<Road> Roads();

class LateAnswers : public LateAnswerRoad, public WithParamInterface<Road> {};

// The screen that asked stays: the press again is answered by the tip alone, and the answer, when
// it comes, is handled there.
TEST_P(LateAnswers, AreHandledOnceAndTheRequestIsNotSentAgainMeanwhile) {
  const Road& road = GetParam();
  Start(road);
  PressIntoSilence(road);
  RunOutTheWait(road);

  if (road.again) {
    eng_.events().ClearHistory();
    road.press(*this);
    Settle();
    EXPECT_THAT(Tooltips(), Contains(kStillAwaited));
    EXPECT_EQ(server_->CountOf(road.request), asked_) << "the answer is owed: nothing goes";
    EXPECT_EQ(Lines("Unsent-------------\t" + std::to_string(road.request)), 1);
  }

  eng_.events().ClearHistory();
  relay_->Release();
  Until("the answer's handling", [&] { return road.answered(*this); });
  Settle();
  ExpectNotice(*this, road, Tooltips());
  EXPECT_EQ(Lines("has no receiver"), 0);
  EXPECT_EQ(Lines("Recv---------------\t" + std::to_string(road.reply)), 1) << "handled once";
  EXPECT_EQ(server_->CountOf(road.request), asked_);
  EXPECT_TRUE(server_->failures().empty()) << server_->failures().front();
}

// The player leaves the screen that asked before the answer comes: the answer still changes
// what it changes and tells its notice, and opens no screen.
TEST_P(LateAnswers, ChangeStateAndTellTheirNoticeOnceTheScreenThatAskedHasClosed) {
  const Road& road = GetParam();
  Start(road);
  PressIntoSilence(road);
  RunOutTheWait(road);
  road.leave(*this);
  Settle();
  const std::set<std::string> before = ShownScenes();

  eng_.events().ClearHistory();
  relay_->Release();
  Until("the answer's handling", [&] { return road.answered(*this); });
  Settle();
  ExpectNotice(*this, road, Tooltips());
  std::set<std::string> after = ShownScenes();
  // The notice's own: a tooltip, and the reward tip of what a claim granted.
  for (const char* notice : {"CTooltipUI", "CTipGetRewardUI"}) {
    after.erase(notice);
  }
  std::set<std::string> was = before;
  for (const char* notice : {"CTooltipUI", "CTipGetRewardUI"}) was.erase(notice);
  EXPECT_THAT(after, IsSubsetOf(was)) << "opened: " << PrintToString(after);
  EXPECT_EQ(Lines("Recv---------------\t" + std::to_string(road.reply)), 1);
}

std::string Named(const TestParamInfo<Road>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Roads, LateAnswers, ValuesIn(Roads()), Named);

class LateAnswerFaults : public LateAnswerRoad {
 protected:
  const Road& RoadNamed(const char* name) {
    static const std::vector<Road> roads = Roads();
    for (const Road& road : roads)
      if (std::string_view(road.name) == name) return road;
    ADD_FAILURE() << name;
    return roads.front();
  }
};

// The connection ends while an answer is owed: the answer is gone with it, and after the
// reconnect the same request goes out and is answered.
TEST_F(LateAnswerFaults, AfterAReconnectTheRequestWhoseAnswerWasOwedGoesAgain) {
  const Road& shop = RoadNamed("ShopBuy");
  Start(shop);
  PressIntoSilence(shop);
  RunOutTheWait(shop);
  shop.press(*this);
  EXPECT_EQ(server_->CountOf(shop.request), 1) << "owed";
  server_->CloseClient();
  ASSERT_TRUE(Pump([&] { return eng_.dialogs().Shown() != nullptr; })) << "the server window";
  EXPECT_TRUE(eng_.net().PendingWaits().empty());
  ASSERT_TRUE(eng_.dialogs().TapOk());
  ASSERT_TRUE(Pump([&] { return eng_.states().Current() == static_cast<int>(EGameState::Login) && !g_game_client; }));
  PressEnter();
  ASSERT_TRUE(Pump([&] { return InMain(); })) << Ids();
  shop.open(*this);
  eng_.events().ClearHistory();
  shop.press(*this);
  // The server remembers the first purchase: the count goes on from it.
  Until("the answer over the new connection", [&] { return !Tooltips().empty(); });
  EXPECT_THAT(Tooltips(), ElementsAre("Bought Metal pack x2."));
  EXPECT_EQ(server_->CountOf(shop.request), 2);
  EXPECT_EQ(g_game_client->mgr_back_pack->GetItemCountById(102), 6);
}

// The join's answer is lost, but the membership push that comes before it has arrived: the player
// has joined and is told so, and nothing says the server did not answer.
TEST_F(LateAnswerFaults, AJoinWhoseAnswerIsLostAfterItsMembershipSaysNothingOfSilence) {
  const Road& join = RoadNamed("AllianceJoin");
  Start(join);
  relay_->SetFault(Fault::Hold, MSGID::S2C_JOIN_ALLIANCE_RESP);
  join.press(*this);
  Until("the membership", [&] { return join.answered(*this) && relay_->played(); });
  Settle();
  eng_.events().ClearHistory();
  eng_.Advance(eng_.net().wait_timeout());
  Settle();
  EXPECT_THAT(Tooltips(), ElementsAre("You joined Falcons"));
  EXPECT_TRUE(eng_.net().PendingWaits().empty()) << "the membership answered the join";
  EXPECT_FALSE(eng_.net().IsInputBlocked());
  EXPECT_EQ(Player().GetAllianceUid(), "6001");
}

// The order's reply is cut and the server's verdict on the purchase follows, or does not.
class CutOrderReply : public LateAnswerFaults {
 protected:
  void Buy(bool verdict) {
    StartServer(Account("purchase.json", [verdict](nlohmann::json& d) {
      for (auto& rule : d["rules"])
        if (rule["on"] == "C2S_PREPARE_PAY" && rule.contains("match") && rule["match"]["Index"] == 1) {
          rule["send"][0]["cut_after"] = "Result";
          if (!verdict) rule["send"] = nlohmann::json::array({rule["send"][0]});
        }
    }));
    EnterTheGame();
    CLanguageMgr::Get().AddFileByResource("/language/lang_purchase.xml");
    Press("CMainBaseInfoUI/CMainBaseInfoPrefab/btn_diamond");
    ShowsUp("CPurchaseUI");
    eng_.events().ClearHistory();
    Press("CPurchaseUI/CPurchasePrefab/btn_buy[0]");
    Until("the cut reply", [&] { return Lines("Recv incomplete record\t" + std::to_string(MSGID::S2C_PREPARE_PAY_RESP)) == 1; });
  }
};

TEST_F(CutOrderReply, FollowedByItsVerdictTellsOnlyThePurchase) {
  Buy(true);
  // The verdict comes a second later on the server's clock; the client's stands still meanwhile.
  ASSERT_TRUE(Pump([&] { return Player().GetDiamond() == 220; })) << "the verdict";
  Settle();
  eng_.Advance(eng_.net().wait_timeout());
  Settle();
  EXPECT_THAT(Tooltips(), ElementsAre("Purchase complete: 120 diamonds added."));
  EXPECT_FALSE(eng_.net().IsInputBlocked());
  EXPECT_TRUE(eng_.store().Purchases().empty()) << "an order unread is not paid";
}

TEST_F(CutOrderReply, WithoutAVerdictIsToldUnreadableOnceItsWaitRunsOut) {
  Buy(false);
  Settle();
  EXPECT_THAT(Tooltips(), IsEmpty()) << "the verdict may still come";
  EXPECT_FALSE(eng_.net().IsInputBlocked());
  eng_.Advance(eng_.net().wait_timeout());
  Settle();
  EXPECT_THAT(Tooltips(), ElementsAre("The server's answer could not be read. Please try again."));
  EXPECT_TRUE(eng_.net().PendingWaits().empty());
  EXPECT_TRUE(eng_.store().Purchases().empty());
}

const std::string kShopDialog = "CShopPurchaseUI/CShopPurchasePrefab/";
const std::string kInfo = "CAllianceInfoUI/CAllianceInfoPrefab_Self/";
const std::string kGift = "CAllianceGiftUI/CAllianceGiftMainPrefab/";
const std::string kPoints = "CPointsActivityUI/CPointsActivityPrefab/";
const std::string kAccept = "CFriendApplyMainUI/CFriendApplyMainPrefab/CFriendApplyItemPrefab_2003/btn_accept";
const std::string kRankRow = "CRankingListPersonUI/CRankingListPersonPrefab/CRankingListPersonItemPrefab2003/btn_option";
const std::string kMailEdit = "CMailEditUI/CMailEditMainPrefab/";
const std::string kMailSystem = "CMailMainUI/CMailSystemPrefab/";
const std::string kBar = "CMainRightDownFunUI/CMainDownFunPrefab/";

CMailMsgMgr& Box() { return *g_game_client->mgr_mail; }

std::vector<Road> Roads() {
  const auto in_alliance_window = [](LateAnswerRoad& r, int tab) {
    r.Raise(EVTID::ALLIANCE_MAIN_OPEN, tab);
    r.Settle();
  };
  return {
      {"ShopBuy", "purchase.json", {"/language/lang_purchase.xml", "/language/lang_materials.xml"},
       MSGID::C2S_BUY_ITEM_FORM_SHOP, MSGID::S2C_BUY_ITEM_FORM_SHOP_RESP,
       [](LateAnswerRoad& r) {
         r.Press("CMainBaseInfoUI/CMainBaseInfoPrefab/btn_shop");
         r.ShowsUp("CShopMainUI");
         r.Press("CShopMainUI/CVanoCommonBgPrefab/scl_tab[Materials]/btn_type");
         r.Press("CShopMainUI/CShopListPrefab/scl_item[7]/scl_cell[0]/btn_item");
         r.Press("CShopMainUI/CShopListPrefab/btn_buy");
         r.ShowsUp("CShopPurchaseUI");
         r.Press(kShopDialog + "btn_add");  // the sample sells two
       },
       [](LateAnswerRoad& r) { r.Press(kShopDialog + "btn_yes"); },
       [](LateAnswerRoad& r) {
         r.Press(kShopDialog + "btn_no");
         r.Press("CShopMainUI/CVanoCommonBgPrefab/btn_close");
       },
       "Bought Metal pack x2.",
       [](LateAnswerRoad&) { return g_game_client->mgr_back_pack->GetItemCountById(102) == 4; }},
      {"MailSend", "mailbox.json", {"/language/lang_mail.xml"}, MSGID::C2S_SEND_MAIL, MSGID::S2C_SEND_MAIL_RESP,
       [](LateAnswerRoad& r) {
         r.Press(kBar + "main_mail/btn_icon");
         r.ShowsUp("CMailMainUI");
         r.Press("CMailMainUI/CVanoCommonBgPrefab/common_side_tab_item_2/0");
         r.Press("CMailMainUI/CMailAlliancePrefab/4");
         r.ShowsUp("CMailEditUI");
         ASSERT_TRUE(ui_touch::Type(kMailEdit + "10", "On my way"));
       },
       [](LateAnswerRoad& r) { r.Press(kMailEdit + "6"); },
       [](LateAnswerRoad& r) {
         r.Raise(EVTID::MAIL_EDIT_CLOSE);
         r.Raise(EVTID::MAIL_MAIN_CLOSE);
       },
       "Mail sent", [](LateAnswerRoad&) { return Box().GetPersonMailDataList("2001")->GetMailArr().size() == 2; }},
      // The membership push comes before the answer: the silence begins with it.
      {"AllianceJoin", "alliance_join.json", {"/language/lang_alliance.xml"}, MSGID::C2S_JOIN_ALLIANCE,
       MSGID::S2C_JOIN_ALLIANCE_RESP,
       [](LateAnswerRoad& r) {
         r.Press(kBar + "alliance/btn_icon");
         r.ShowsUp("CAllianceListUI");
       },
       [](LateAnswerRoad& r) { r.Press("CAllianceListUI/CAllianceListPrefab/CAllianceListItemPrefab_2/btn_join"); },
       [](LateAnswerRoad& r) { r.Raise(EVTID::ALLIANCE_LIST_CLOSE); }, "You joined Falcons",
       [](LateAnswerRoad& r) { return r.Player().GetAllianceUid() == "6001"; }, 0, MSGID::S2C_SYN_PLAYER_ALLIANCE,
       false},
      {"RallyStart", "alliance_war.json", {"/language/lang_alliance.xml"}, MSGID::C2S_RALLY, MSGID::S2C_RALLY_RESP,
       [](LateAnswerRoad& r) {
         r.Until("the rival's base on the map", [] {
           const CGameStateMain* map = g_fnGetMainState();
           return map && map->loaded && map->GetSpot("2001");
         });
       },
       // The rally dialog, its waiting time, and the army picked, which closes both.
       [](LateAnswerRoad& r) {
         g_fnGetMainState()->selected_hexa_object = g_fnGetMainState()->GetSpot("2001");
         r.eng().Call("rally", [] { ASSERT_TRUE(CRallySponsor_SponsorEnemyPlayer(ERallyTargetType::Player)); });
         r.ShowsUp("CAssembleUI");
         r.Press("CAssembleUI/CAssemblePrefab/20");
         r.Press("CAssembleUI/CAssemblePrefab/2");
         r.ShowsUp("CAssembleSelectTroopUI");
         r.Press("CAssembleSelectTroopUI/CSelectTroopPrefab/1");
         if (r.eng().dialogs().OpenCount() > 0) r.eng().dialogs().TapOk();
       },
       [](LateAnswerRoad& r) { r.Raise(EVTID::ASSEMBLE_SELECT_TROOP_CLOSE); }, nullptr,
       [](LateAnswerRoad& r) { return r.Received(MSGID::S2C_RALLY_RESP); }, 0, 0, true, Fault::Hold},
      {"VipClaim", "existing_role.json", {}, MSGID::C2S_RECEIVE_VIP_REWARD, MSGID::S2C_RECEIVE_VIP_REWARD_RESP,
       [](LateAnswerRoad& r) {
         r.Press("CMainBaseInfoUI/CMainBaseInfoPrefab/btn_diamond");
         r.ShowsUp("CPurchaseUI");
         r.Press("CPurchaseUI/CPurchasePrefab/btn_vip");
       },
       [](LateAnswerRoad& r) { r.Press("CPurchaseUI/CVipPrefab/btn_claim"); },
       [](LateAnswerRoad& r) { r.Raise(EVTID::PURCHASE_CLOSE); }, nullptr,
       [](LateAnswerRoad& r) { return r.Player().GetRewardsByVipLevel(2)->taken; }, EVTID::TIP_GET_REWARD_OPEN},
      {"MailRewardClaim", "mailbox.json", {"/language/lang_mail.xml"}, MSGID::C2S_MAIL_RECEIVE_AWARD,
       MSGID::S2C_MAIL_RECEIVE_AWARD_RESP,
       [](LateAnswerRoad& r) {
         r.Press(kBar + "main_mail/btn_icon");
         r.ShowsUp("CMailMainUI");
         r.Press("CMailMainUI/CVanoCommonBgPrefab/common_side_tab_item_4/0");
         const auto& window = *static_cast<CMailMainUI*>(CUIManage::Singleton().GetUIController("CMailMainUI"));
         for (int i = 0; i < window.mail_frame->RowCount(); ++i)
           if (window.mail_frame->Row(i)->mail_data->GetMailId() == "9002")
             r.Press("CMailMainUI/CMailBasicMainPrefab/4[" + std::to_string(i) + "]/8");
         ASSERT_EQ(window.mail_info_frame->mail_data->GetMailId(), "9002");
       },
       [](LateAnswerRoad& r) { r.Press(kMailSystem + "6"); }, [](LateAnswerRoad& r) { r.Raise(EVTID::MAIL_MAIN_CLOSE); },
       nullptr, [](LateAnswerRoad&) { return !Box().GetOneMailDataByMailId("9002")->IsCanGetReward(); },
       EVTID::TIP_GET_REWARD_OPEN},
      {"AllianceGift", "alliance_officer.json", {"/language/lang_alliance.xml"}, MSGID::C2S_PICK_ALLIANCE_GIFT,
       MSGID::S2C_PICK_ALLIANCE_GIFT_RESP,
       [in_alliance_window](LateAnswerRoad& r) {
         in_alliance_window(r, 1);
         r.Press(kInfo + "CAllianceMainOpItemPrefab_2/9");
         r.ShowsUp("CAllianceGiftUI");
         r.Until("the gifts", [] { return test_support::TextAt(kGift + "1") == "3/30"; });
       },
       [](LateAnswerRoad& r) { r.Press(kGift + "CAllianceGiftItemPrefab_2/1"); },
       [](LateAnswerRoad& r) {
         r.Raise(EVTID::ALLIANCE_GIFT_CLOSE);
         r.Raise(EVTID::ALLIANCE_MAIN_CLOSE);
       },
       nullptr, [](LateAnswerRoad&) { return g_game_client->mgr_alliance_gift->GetGiftList().size() == 2; },
       EVTID::TIP_GET_REWARD_OPEN},
      {"MemberList", "alliance_officer.json", {"/language/lang_alliance.xml"}, MSGID::C2S_GET_ALLIANCE_MEMBER_LIST,
       MSGID::S2C_GET_ALLIANCE_MEMBER_LIST_RESP, [](LateAnswerRoad&) {},
       [in_alliance_window](LateAnswerRoad& r) {
         r.Raise(EVTID::ALLIANCE_MAIN_CLOSE);
         in_alliance_window(r, 2);
       },
       [](LateAnswerRoad& r) { r.Raise(EVTID::ALLIANCE_MAIN_CLOSE); }, nullptr,
       [](LateAnswerRoad&) { return !g_game_client->mgr_alliance_members->GetMemberList().empty(); }},
      {"Rankings", "friends.json", {}, MSGID::C2S_RANK_REFRESH, MSGID::S2C_RANK_REFRESH_RESP,
       [](LateAnswerRoad& r) { r.Press(kBar + "btn_shrink"); },
       [](LateAnswerRoad& r) {
         r.Raise(EVTID::RANKING_LIST_MAIN_CLOSE);
         r.Raise(EVTID::RANKING_LIST_MAIN_OPEN);
       },
       [](LateAnswerRoad& r) { r.Raise(EVTID::RANKING_LIST_MAIN_CLOSE); }, nullptr,
       [](LateAnswerRoad&) { return !g_game_client->mgr_ranking_list->GetPersonRankingList().empty(); }},
      {"PointsActivityReward", "activities.json", {}, MSGID::C2S_ACTIVITY_RECEIVE_PHASE_BONUS,
       MSGID::S2C_ACTIVITY_RECEIVE_PHASE_BONUS_RESP,
       [](LateAnswerRoad& r) {
         r.Raise(EVTID::POINTSACT_OPEN);
         r.ShowsUp("CPointsActivityUI");
         r.Until("the phases", [] { return test_support::TextAt(kPoints + "scl_activity_info[2]/lb_stage") == "Phase 1"; });
       },
       [](LateAnswerRoad& r) { r.Press(kPoints + "scl_activity_info[2]/btn_receive"); },
       [](LateAnswerRoad& r) { r.Raise(EVTID::POINTSACT_CLOSE); }, nullptr,
       [](LateAnswerRoad& r) { return r.RaisedCount(EVTID::TIP_GET_REWARD_OPEN) > 0; }, EVTID::TIP_GET_REWARD_OPEN},
      {"FriendAcceptance", "friends.json", {}, MSGID::C2S_PROCESS_FRIEND_APPLY, MSGID::S2C_PROCESS_FRIEND_APPLY_RESP,
       [](LateAnswerRoad& r) {
         r.Press(kBar + "btn_shrink");
         r.Press(kBar + "main_friend/btn_icon");
         r.ShowsUp("CFriendMainUI");
         r.Press("CFriendMainUI/CFriendMainPrefab/btn_apply");
         r.ShowsUp("CFriendApplyMainUI");
         r.Until("the application", [] { return test_support::ControlShows(kAccept); });
       },
       [](LateAnswerRoad& r) {
         r.Press(kAccept);
       },
       [](LateAnswerRoad& r) { r.Press("CFriendApplyMainUI/CVanoCommonBgPrefab/btn_close"); }, "Friend added",
       [](LateAnswerRoad&) { return g_game_client->mgr_friend->arr_friend.count("2003") == 1; }},
      // Sent without a wait before: a silent server left the player untold. The menu asks the
      // server for the role first, which answers.
      {"FriendApplication", "friends.json", {}, MSGID::C2S_SEND_FRIEND_APPLY, MSGID::S2C_SEND_FRIEND_APPLY_RESP,
       [](LateAnswerRoad& r) {
         r.Press(kBar + "btn_shrink");
         r.Press(kBar + "rank/btn_icon");
         r.Until("the ranking's rows", [] { return ui_touch::Lookup(kRankRow) != nullptr; });
       },
       [](LateAnswerRoad& r) {
         r.Press(kRankRow);
         const std::string apply = "CInteractiveMenuUI/CInteractiveMenuPrefab/CInteractiveMenuFriendApply/btn_item";
         r.Until("the menu", [&] { return test_support::ControlShows(apply); });
         r.Press(apply);
       },
       [](LateAnswerRoad& r) { r.Raise(EVTID::RANKING_LIST_MAIN_CLOSE); }, "Friend request sent",
       [](LateAnswerRoad& r) { return r.Received(MSGID::S2C_SEND_FRIEND_APPLY_RESP); }, 0, 0, true, Fault::Hold},
  };
}

}  // namespace
