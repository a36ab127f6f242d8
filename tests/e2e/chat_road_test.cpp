// Chat end to end: the chat sample account's channel lines fill the main screen's strip at
// entry, a tap opens the chat screen, a typed line goes to the local server and comes back as a
// row, a second line within the cooldown is refused, a share picks its channel, the server's
// announcements roll across the banner, and another player's link markup stays text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/gui/rich_markup.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/chat/chat_msg_mgr.h"
#include "game/script/chat/ui_chat_main.h"
#include "game/script/chat/ui_chat_share_select_channel.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/mail/ui_mail_main.h"
#include "game/script/mail/ui_mail_person.h"
#include "game/script/ui_main_chat.h"
#include "game/script/ui_main_city_msg_top.h"
#include "support/loopback_road.h"

namespace {

using namespace game;
using namespace ::testing;

const std::string kDown = "CChatMainUI/CChatMainDownPrefab/";
const std::string kMain = "CChatMainUI/CChatMainPrefab/";

class ChatEndToEnd : public test_support::LoopbackRoad {
 protected:
  void SetUp() override {
    EnterOn("chat.json", {"/language/lang_chat.xml"});
  }
  CChatMsgMgr& Chat() { return *g_game_client->mgr_chat; }
  CChatMainUI& Screen() { return *static_cast<CChatMainUI*>(CUIManage::Singleton().GetUIController("CChatMainUI")); }
  CMainChatUI& Strip() { return *static_cast<CMainChatUI*>(CUIManage::Singleton().GetUIController("CMainChatUI")); }
  void Type(const std::string& text) {
    eng_.Call("type", [&] { ui_touch::Type(kDown + "1", text); });
  }
  int Rows() { return Screen().ui_main->GetScrollListItemCount(Screen().ui_main->scl_msg); }
  std::string RowText(int i) { return ui_touch::Lookup(kMain + "3[" + std::to_string(i) + "]/3[0]/1")->text; }
  std::vector<std::string> StripRows() {
    std::vector<std::string> out;
    CMainChatPrefab& strip = *Strip().main_chat;
    for (int i = 0; i < strip.GetScrollListItemCount(strip.chat_scl); ++i)
      out.push_back(engine::RichShownText(ui_touch::Lookup("CMainChatUI/CMainChatPrefab/2[" + std::to_string(i) + "]/1")->text));
    return out;
  }
};

TEST_F(ChatEndToEnd, TheStripShowsTheEntryLinesAndATapOpensTheChatScreenWhereASendComesBack) {
  ASSERT_TRUE(Strip().IsShowing());
  const auto rows = StripRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_THAT(rows[0], HasSubstr("Good morning, world"));
  EXPECT_THAT(rows[2], HasSubstr("Alliance meeting at noon"));

  ASSERT_TRUE(Tap("CMainChatUI/CMainChatPrefab/3"));
  ASSERT_TRUE(Screen().IsShowing());
  EXPECT_EQ(Rows(), 2) << "the world channel";

  Type("Hello from the keep /e02");
  ASSERT_TRUE(Tap(kDown + "2"));
  ASSERT_TRUE(Pump([&] { return Rows() == 3 && Chat().GetNextTimeCd(1) > 0; })) << "echoed and confirmed";
  EXPECT_EQ(Sent<CProtoNClient2LogicChat>(MSGID::C2S_PLAYER_CHAT).Content.value(), "Hello from the keep ");
  EXPECT_THAT(RowText(2), HasSubstr("Hello from the keep "));
  EXPECT_THAT(RowText(2), HasSubstr("/i:")) << "the emoticon piece came back as an image";
  EXPECT_EQ(ui_touch::Lookup(kDown + "1")->text, "") << "the input empties on the send";

  // The echo's cooldown holds the channel: the next line is refused before it goes.
  eng_.events().ClearHistory();
  Type("Again");
  ASSERT_TRUE(Tap(kDown + "2"));
  bool cooldown = false;
  for (const auto& r : eng_.events().History())
    if (r.id == EVTID::TOOLTIP_ADD_MSG && r.args.Text(1).find("seconds") != std::string::npos) cooldown = true;
  EXPECT_TRUE(cooldown);
  EXPECT_EQ(server_->CountOf(MSGID::C2S_PLAYER_CHAT), 1);
  EXPECT_EQ(ui_touch::Lookup(kDown + "1")->text, "Again") << "a refused line stays";
}

TEST_F(ChatEndToEnd, PushedLinesArriveWithTheirLinksAsTextAndTheBannerRollsTheAnnouncements) {
  ASSERT_TRUE(Pump([&] { return Chat().GetOneMsgList(1).size() == 5; }, std::chrono::seconds(6)));
  const CChatMsg* baron = nullptr;
  for (const CChatMsg* m : Chat().GetOneMsgList(1))
    if (m->GetRoleId() == "2002" && m->content.find("Come") == 0) baron = m;
  ASSERT_NE(baron, nullptr);
  EXPECT_THAT(baron->GetContent(), Not(HasSubstr("/l:")));
  EXPECT_TRUE(engine::RichLinks(baron->GetContent()).empty()) << "nothing in it can be tapped";
  EXPECT_THAT(baron->GetRealContent(), HasSubstr("/e05"));

  CMainCityMsgTopUI& banner = *static_cast<CMainCityMsgTopUI*>(CUIManage::Singleton().GetUIController("CMainCityMsgTopUI"));
  ASSERT_TRUE(banner.IsShowing());
  ASSERT_TRUE(banner.maincity_msg_top->rolling);
  EXPECT_THAT(engine::RichShownText(banner.maincity_msg_top->rlb_msg->text), HasSubstr("the fort"));
  EXPECT_EQ(Chat().GetBroadcastMsgList().size(), 2u) << "the second waits its turn";
}

TEST_F(ChatEndToEnd, AShareInAnAllianceOffersItsChannelsAndGoesToThePickedOne) {
  SShareChat share;
  share.x = 100;
  share.y = 100;
  share.content = "Look here ";
  share.pieces = {g_fnGetShareChatHyperFormat({"8", "120", "88"})};
  eng_.Call("share", [&] { g_fnShareChat(share); });
  auto* picker = static_cast<CShareSelectChannelUI*>(CUIManage::Singleton().GetUIController("CShareSelectChannelUI"));
  ASSERT_TRUE(picker->IsShowing()) << "World and Alliance";
  ASSERT_TRUE(Tap("CShareSelectChannelUI/CShareSelectChannelPrefab/0[1]/0"));
  ASSERT_TRUE(Pump([&] { return Chat().GetOneMsgList(2).size() == 2; }));
  EXPECT_FALSE(picker->IsShowing());
  const auto share_sent = Sent<CProtoClient2LogicShare>(MSGID::C2S_PLAYER_SHARE);
  EXPECT_EQ(share_sent.NClient2LogicChat.Channel.value(), 2);
  const CChatMsg* shared = Chat().GetOneMsgList(2).back();
  EXPECT_EQ(shared->GetLogicType(), 1);
  EXPECT_THAT(shared->GetContent(), HasSubstr("Look here "));
}

TEST_F(ChatEndToEnd, ThePersonTabShowsTheConversationAndAReplyGoesThroughIt) {
  ASSERT_TRUE(Tap("CMainRightDownFunUI/CMainDownFunPrefab/main_mail/0"));
  auto& window = *static_cast<CMailMainUI*>(CUIManage::Singleton().GetUIController("CMailMainUI"));
  ASSERT_TRUE(window.IsShowing());
  ASSERT_NE(window.person_view, nullptr);
  CMailPersonPrefab& view = *window.person_view;
  EXPECT_EQ(view.role_id, "2001");
  const std::string rows = "CMailMainUI/CMailPersonPrefab/1";
  ASSERT_EQ(view.GetScrollListItemCount(view.scl_msg), 2);
  EXPECT_THAT(ui_touch::Lookup(rows + "[1]/3[0]/1")->text, HasSubstr("Meet me at the fort /i:"));
  eng_.Call("type", [&] { ui_touch::Type("CMailMainUI/CMailPersonPrefab/2", "See you there"); });
  ASSERT_TRUE(Tap("CMailMainUI/CMailPersonPrefab/3"));
  ASSERT_TRUE(Pump([&] { return window.person_view && window.person_view->GetScrollListItemCount(window.person_view->scl_msg) == 3; }));
  EXPECT_EQ(Sent<CProtoC2SSendMail>(MSGID::C2S_SEND_MAIL).ContentText, "See you there");
  EXPECT_EQ(ui_touch::Lookup("CMailMainUI/CMailPersonPrefab/2")->text, "");
}

// A line the server refuses, or whose confirmation comes cut, is back in the chat box with the
// notice: chat.json mutes the role after its first line, so each later one is refused as from a
// muted role however long the player waits, and no refusal claims a wait that would end.
TEST_F(ChatEndToEnd, ALineTheServerRefusesOrConfirmsCutComesBackToTheChatBox) {
  ASSERT_TRUE(Tap("CMainChatUI/CMainChatPrefab/3"));
  Type("First");
  ASSERT_TRUE(Tap(kDown + "2"));
  ASSERT_TRUE(Pump([&] { return Rows() == 3 && Chat().GetNextTimeCd(1) > 0; }));
  const int64_t cooldown = Chat().GetNextTimeCd(1);
  // The second goes once the first one's cooldown has passed, the third two minutes later.
  for (const auto& step : {std::pair{"Second", cooldown - eng_.server_clock().Now() + 1}, std::pair{"Third", int64_t{120}}}) {
    const std::string line = step.first;
    const int64_t wait = step.second;
    SCOPED_TRACE(line);
    const int sent = server_->CountOf(MSGID::C2S_PLAYER_CHAT);
    eng_.Advance(static_cast<double>(wait));
    eng_.events().ClearHistory();
    Type(line);
    ASSERT_TRUE(Tap(kDown + "2"));
    ASSERT_TRUE(Pump([&] { return server_->CountOf(MSGID::C2S_PLAYER_CHAT) == sent + 1 && !Tooltips().empty(); }));
    ASSERT_TRUE(Pump([&] { return ui_touch::Lookup(kDown + "1")->text == line; }));
    EXPECT_THAT(Tooltips(), Contains(g_fnStringFormat("chat_not_sent")));
    EXPECT_THAT(Tooltips(), Contains(g_fnStringFormat("EChatErr.SilenceErr")));
    EXPECT_THAT(Tooltips(), Not(Contains(HasSubstr("seconds before the next message"))));
    EXPECT_EQ(Rows(), 3) << "no echo of a refused line";
    EXPECT_EQ(Chat().GetNextTimeCd(1), cooldown) << "a refusal moves no cooldown";
  }
}

// The confirmation comes cut part-way, alone or after the line's echo: only a line not echoed
// comes back.
class ChatCutConfirmation : public ChatEndToEnd, public WithParamInterface<bool> {
 protected:
  void SetUp() override {
    const bool echoed = GetParam();
    StartServer(Account("chat.json", [echoed](nlohmann::json& d) {
      nlohmann::json rule = nlohmann::json::parse(R"({"on": "C2S_PLAYER_CHAT", "times": 1, "send": [
          {"id": "S2C_PLAYER_CHAT_RESP", "cut_after": "Result",
           "record": {"Result": 0, "NextTimeCD": {"now": 10}, "Channel": {"from_request": "Channel"}}}]})");
      if (echoed) rule["send"].insert(rule["send"].begin(), EchoOf(d));
      d["rules"].insert(d["rules"].begin(), rule);
    }));
    EnterTheGame();
    CLanguageMgr::Get().AddFileByResource("/language/lang_chat.xml");
  }
  // The account's echo of a chat line.
  static nlohmann::json EchoOf(const nlohmann::json& d) {
    for (const auto& rule : d["rules"])
      if (rule["on"] == "C2S_PLAYER_CHAT")
        for (const auto& message : rule["send"])
          if (message["id"] == "S2C_N_PLAYER_SYN_CHAT") return message;
    ADD_FAILURE() << "no echo of a chat line";
    return {};
  }
};

TEST_P(ChatCutConfirmation, ComesBackToTheChatBoxOnlyForALineNotEchoed) {
  const bool echoed = GetParam();
  ASSERT_TRUE(Tap("CMainChatUI/CMainChatPrefab/3"));
  eng_.events().ClearHistory();
  Type("Hello from the keep /e02");
  ASSERT_TRUE(Tap(kDown + "2"));
  ASSERT_TRUE(Pump([&] { return eng_.console().HasPart("Recv incomplete record"); }));
  Settle();
  EXPECT_TRUE(eng_.net().IsConnected());
  if (echoed) {
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(Screen().ui_main->last_content, "");
    EXPECT_THAT(Tooltips(), IsEmpty());
    return;
  }
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(Screen().ui_main->last_content, "Hello from the keep /e02");
  EXPECT_THAT(ui_touch::Lookup(kDown + "1")->text, HasSubstr("Hello from the keep /i:"));
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("chat_not_sent")));
}

INSTANTIATE_TEST_SUITE_P(Echo, ChatCutConfirmation, Bool(),
                         [](const TestParamInfo<bool>& info) { return std::string(info.param ? "AfterTheEcho" : "Alone"); });

class ChatThroughRelay : public ChatEndToEnd {
 protected:
  void SetUp() override {
    StartRelayed(Account("chat.json"));
    EnterTheGame();
    CLanguageMgr::Get().AddFileByResource("/language/lang_chat.xml");
  }
};

// A line's confirmation comes late past the wait's time-out (the server falls silent from it on,
// or only it is kept back) or comes cut with the connection kept: the line's echo came first, so
// it went; the time-out says nothing, what comes of the confirmation changes nothing and the chat
// box stays empty, so that Send posts nothing twice. A line the client cannot send at all stays
// in the box.
class ChatConfirmationFault : public ChatThroughRelay,
                              public WithParamInterface<test_support::FaultRelay::Fault> {};

TEST_P(ChatConfirmationFault, LeavesAnEchoedLineSent) {
  using Fault = test_support::FaultRelay::Fault;
  ASSERT_TRUE(Tap("CMainChatUI/CMainChatPrefab/3"));
  ASSERT_TRUE(Screen().IsShowing());
  relay_->SetFault(GetParam(), MSGID::S2C_PLAYER_CHAT_RESP);
  Type("Hello there");
  ASSERT_TRUE(Tap(kDown + "2"));
  ASSERT_TRUE(Pump([&] { return relay_->played() && Rows() == 3; })) << "the echo came, not the confirmation";
  EXPECT_THAT(RowText(2), HasSubstr("Hello there"));
  EXPECT_EQ(ui_touch::Lookup(kDown + "1")->text, "");
  EXPECT_FALSE(eng_.net().IsInputBlocked()) << "the confirmation blocks no input";
  eng_.events().ClearHistory();
  eng_.Advance(30);
  Settle();
  if (GetParam() != Fault::Cut) {
    relay_->Release();
    ASSERT_TRUE(Pump([&] { return eng_.console().HasPart("Recv---------------\t" + std::to_string(MSGID::S2C_PLAYER_CHAT_RESP)); }));
  }
  Settle();
  EXPECT_THAT(Tooltips(), IsEmpty());
  EXPECT_TRUE(eng_.net().IsConnected());
  EXPECT_EQ(Screen().ui_main->last_content, "");
  EXPECT_EQ(ui_touch::Lookup(kDown + "1")->text, "");
  ASSERT_TRUE(Tap(kDown + "2"));
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("chat_is_null")));
  Settle();
  EXPECT_EQ(server_->CountOf(MSGID::C2S_PLAYER_CHAT), 1);
  EXPECT_EQ(Rows(), 3);

  eng_.net().Disconnect();
  eng_.events().ClearHistory();
  Type("Once more");
  ASSERT_TRUE(Tap(kDown + "2"));
  EXPECT_EQ(ui_touch::Lookup(kDown + "1")->text, "Once more") << "a line that cannot go stays";
}

INSTANTIATE_TEST_SUITE_P(Faults, ChatConfirmationFault,
                         Values(test_support::FaultRelay::Fault::Late, test_support::FaultRelay::Fault::Hold,
                                test_support::FaultRelay::Fault::Cut),
                         [](const TestParamInfo<test_support::FaultRelay::Fault>& info) {
                           switch (info.param) {
                             case test_support::FaultRelay::Fault::Late: return std::string("Late");
                             case test_support::FaultRelay::Fault::Hold: return std::string("Held");
                             default: return std::string("Cut");
                           }
                         });

// A second line sent while the first one's confirmation is late: the late confirmation is the
// first line's, and the server's refusal of the second gives the second back.
TEST_F(ChatThroughRelay, ALateConfirmationAnswersItsOwnLineAndTheNextLinesRefusalGivesThatBack) {
  ASSERT_TRUE(Tap("CMainChatUI/CMainChatPrefab/3"));
  relay_->SetFault(test_support::FaultRelay::Fault::Late, MSGID::S2C_PLAYER_CHAT_RESP);
  Type("Hello there");
  ASSERT_TRUE(Tap(kDown + "2"));
  ASSERT_TRUE(Pump([&] { return relay_->played() && Rows() == 3; }));
  eng_.events().ClearHistory();
  eng_.Advance(30);
  Type("Second");
  ASSERT_TRUE(Tap(kDown + "2"));
  ASSERT_TRUE(Pump([&] { return server_->CountOf(MSGID::C2S_PLAYER_CHAT) == 2; }));
  Settle();
  EXPECT_THAT(Tooltips(), IsEmpty()) << "the first line went; the second waits for its answer";
  EXPECT_EQ(ui_touch::Lookup(kDown + "1")->text, "");
  relay_->Release();
  ASSERT_TRUE(Pump([&] { return Screen().ui_main->last_content == "Second"; }));
  EXPECT_THAT(Tooltips(), Contains(g_fnStringFormat("chat_not_sent")));
  EXPECT_EQ(Rows(), 3) << "no echo of the refused line";
  EXPECT_GT(Chat().GetNextTimeCd(1), 0) << "the first line's confirmation set the cooldown";
}

// The connection ends before a line's echo or after it: before the frame, part-way through it or
// at a frame of a bad length. The server window opens over the chat screen; a line whose echo had
// not come is back in the box with the notice, and after the Reconnect in the new chat box, once;
// an echoed line went and comes back nowhere.
struct ConnectionEnd {
  const char* name;
  test_support::FaultRelay::Fault fault;
  int frame;
  bool given_back;
  friend void PrintTo(const ConnectionEnd& end, std::ostream* os) { *os << end.name; }
};

class ChatConnectionEnds : public ChatEndToEnd, public WithParamInterface<ConnectionEnd> {
 protected:
  void SetUp() override {
    // No pushed line: the line's echo is the server's first chat push. Every line is taken, the
    // one sent after the reconnect too.
    StartRelayed(Account("chat.json", [](nlohmann::json& d) {
      d["pushes"] = nlohmann::json::array();
      for (auto& rule : d["rules"])
        if (rule["on"] == "C2S_PLAYER_CHAT") {
          rule.erase("times");
          break;
        }
    }));
    EnterTheGame();
    CLanguageMgr::Get().AddFileByResource("/language/lang_chat.xml");
  }
};

TEST_P(ChatConnectionEnds, AndALineGivenBackIsInTheChatBoxAfterTheReconnect) {
  const ConnectionEnd& end = GetParam();
  ASSERT_TRUE(Tap("CMainChatUI/CMainChatPrefab/3"));
  relay_->SetFault(end.fault, static_cast<uint32_t>(end.frame));
  eng_.events().ClearHistory();
  Type("Hello there /e02");
  ASSERT_TRUE(Tap(kDown + "2"));
  const engine::DialogRequest* window = nullptr;
  ASSERT_TRUE(Pump([&] { return (window = eng_.dialogs().Shown()) != nullptr; }));
  EXPECT_EQ(window->text, "The connection to the server was lost");
  EXPECT_FALSE(eng_.net().IsConnected());
  EXPECT_TRUE(Screen().IsShowing());
  const std::string box = end.given_back ? "Hello there /e02" : "";
  EXPECT_EQ(Screen().ui_main->last_content, box);
  EXPECT_EQ(Tooltips(), end.given_back ? std::vector<std::string>{g_fnStringFormat("chat_not_sent")}
                                       : std::vector<std::string>{});

  ASSERT_TRUE(eng_.dialogs().TapOk());
  ASSERT_TRUE(Pump([&] { return eng_.states().Current() == static_cast<int>(EGameState::Login) && !g_game_client; }));
  PressEnter();
  ASSERT_TRUE(Pump([&] { return InMain(); }));
  ASSERT_TRUE(Tap("CMainChatUI/CMainChatPrefab/3"));
  ASSERT_TRUE(Screen().IsShowing());
  EXPECT_EQ(Screen().ui_main->last_content, box);
  if (end.given_back) {
    EXPECT_THAT(ui_touch::Lookup(kDown + "1")->text, HasSubstr("Hello there /i:"));
  }
  EXPECT_EQ(Rows(), 2) << "the new entry's lines";

  eng_.events().ClearHistory();
  ASSERT_TRUE(Tap(kDown + "2"));
  if (end.given_back) {
    ASSERT_TRUE(Pump([&] { return Rows() == 3; })) << "sent again, and echoed";
    EXPECT_EQ(server_->CountOf(MSGID::C2S_PLAYER_CHAT), 2);
  } else {
    EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("chat_is_null")));
    Settle();
    EXPECT_EQ(server_->CountOf(MSGID::C2S_PLAYER_CHAT), 1);
  }
  EXPECT_EQ(ui_touch::Lookup(kDown + "1")->text, "");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ChatConnectionEnds,
    Values(ConnectionEnd{"DropBeforeTheEcho", test_support::FaultRelay::Fault::DropBefore, MSGID::S2C_N_PLAYER_SYN_CHAT, true},
           ConnectionEnd{"CutEcho", test_support::FaultRelay::Fault::CutThenDrop, MSGID::S2C_N_PLAYER_SYN_CHAT, true},
           ConnectionEnd{"BadLengthEcho", test_support::FaultRelay::Fault::BadLength, MSGID::S2C_N_PLAYER_SYN_CHAT, true},
           ConnectionEnd{"DropBeforeTheConfirmation", test_support::FaultRelay::Fault::DropBefore,
                         MSGID::S2C_PLAYER_CHAT_RESP, false},
           ConnectionEnd{"CutConfirmation", test_support::FaultRelay::Fault::CutThenDrop, MSGID::S2C_PLAYER_CHAT_RESP,
                         false},
           ConnectionEnd{"BadLengthConfirmation", test_support::FaultRelay::Fault::BadLength,
                         MSGID::S2C_PLAYER_CHAT_RESP, false}),
    [](const TestParamInfo<ConnectionEnd>& info) { return std::string(info.param.name); });

}  // namespace
