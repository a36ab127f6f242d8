/*
 * Drives the chat manager from both ends: typed lines and shares go in through its send calls and
 * are read back as sent wire records, while server messages are built as protocol structs and fed
 * in through Arrive. What comes out is read from the message lists, the raised events and the
 * tooltips. Events and tooltips pile up in one history, so a test clears it just before the step
 * whose effects it counts. The tests set the server clock and advance the frame time themselves,
 * which makes cooldowns, mutes and time-outs exact.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/chat/chat_msg_mgr.h"
#include "game/script/chat/ui_chat_share_select_channel.h"
#include "game/script/common/setting.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "support/chat_lines.h"
#include "support/world_map_road.h"

namespace {

using namespace game;
using namespace ::testing;

constexpr int kWorld = 1, kAlliance = 2, kTeam = 3;

using test_support::SystemChatLine;
using test_support::ChatLine;

// Plays as role 1001 on the world map, with short forms to act on the manager, to answer as the
// server and to read what is listed. An arrival from role 1001 is therefore the player's own line,
// and one from another id is somebody else's.
class Chat : public test_support::WorldMapRoad {
 protected:
  void SetUp() override {
    WorldMapRoad::SetUp();
    CLanguageMgr::Get().AddFileByResource("/language/lang_chat.xml");
    g_game_client->player_attribute->role_id = "1001";
    // The fixture's loopback connection waits for a login reply no test here answers.
    eng_.net().CancelAllMasks();
  }
  CChatMsgMgr& Mgr() { return *g_game_client->mgr_chat; }
  void Do(const std::function<void()>& fn) { eng_.Call("touch", fn); }
  // The tap, then a frame of no time for what it starts.
  bool Tap(const std::string& path) {
    const bool done = GameRoad::Tap(path);
    eng_.Advance(0);
    return done;
  }
  // The result is carried out by reference because Do returns nothing. True means the line was
  // accepted and sent, not that the server confirmed it.
  bool SendText(int channel, const std::string& text) {
    bool sent = false;
    Do([&] { sent = Mgr().CheckAndSendChatInfo(channel, text); });
    return sent;
  }
  std::vector<std::string> Contents(int channel) {
    std::vector<std::string> out;
    for (const CChatMsg* m : Mgr().GetOneMsgList(channel)) out.push_back(m->content);
    return out;
  }
  // Answers a send. A success holds its channel until next + 1, so next = kNow + 5 makes
  // GetNextTimeCd kNow + 6; a failure leaves the cooldown alone. A logic of 0 answers a typed line
  // and 1 answers a share, which confirms no typed line.
  void Reply(int result, int64_t next, int channel = kWorld, int logic = 0) {
    CProtoNLogic2ClientChatResp r;
    r.Result = result;
    r.NextTimeCD = static_cast<uint32_t>(next);
    r.Channel = static_cast<uint8_t>(channel);
    r.LogicType = static_cast<int8_t>(logic);
    Arrive(MSGID::S2C_PLAYER_CHAT_RESP, r);
  }
  // A success cut after its cooldown.
  void CutReply(int64_t next) {
    CProtoNLogic2ClientChatResp r;
    r.Result = 0;
    r.NextTimeCD = static_cast<uint32_t>(next);
    // The final true delivers the record short, so the channel that would name the answered line
    // does not come. The manager must settle the waiting line all the same.
    Arrive(MSGID::S2C_PLAYER_CHAT_RESP, r, true);
  }
  void LoseConnection() { eng_.net_login().Fire(engine::NetLoginEvent::OnDisconnect, "lost"); }
};

// The splitter takes emoticon codes and links out of the text as pieces and leaves the rest in
// plain. In "a/e01b" the code becomes one piece and plain is "ab"; a link without its closing
// sign, or a code like /e99 that names no emoticon, stays as typed.
TEST_F(Chat, SplittingTypedTextCountsLinksByTheirShownTextAndKeepsTenEmoticonsAsPieces) {
  struct Case {
    std::string text;
    std::string plain;
    int pieces;
    // Length is plain plus the label of a link: for "x/l:name/dg1<y", plain "x<y" gives 3 and
    // "name" gives 4, so 7. Emoticon pieces add nothing.
    int length;
    // Counts codes, not pieces: eleven codes make ten pieces and count 11, which lets a caller see
    // that the limit was passed. The code in front of a link counts 0, since it stays text.
    int emoticons;
  };
  std::string ten, eleven;
  for (int i = 0; i < 10; ++i) ten += "/e01";
  eleven = ten + "/e02";
  const Case cases[] = {
      {"hello", "hello", 0, 5, 0},
      {ten, "", 10, 0, 10},
      {eleven, "/e02", 10, 4, 11},
      {"a/e01b", "ab", 1, 2, 1},
      {"x/l:name/dg1<y", "x<y", 1, 7, 0},
      // A code before a typed link travels as text.
      {"/e01/l:ab/dg<", "/e01<", 1, 7, 0},
      {"a/l no close", "a/l no close", 0, 12, 0},
      {"/e99 no code", "/e99 no code", 0, 12, 0},
  };
  for (const Case& c : cases) {
    const SplitContent s = g_fnSplitContent(c.text);
    EXPECT_EQ(s.plain, c.plain) << c.text;
    EXPECT_EQ(static_cast<int>(s.pieces.size()), c.pieces) << c.text;
    EXPECT_EQ(s.length, c.length) << c.text;
    EXPECT_EQ(s.emoticons, c.emoticons) << c.text;
  }
  const SplitContent one = g_fnSplitContent("ab/e07");
  ASSERT_EQ(one.pieces.size(), 1u);
  // A piece holds the code as a kind 20 parameter and its place in plain; 2 is the end of "ab",
  // where the code was cut out.
  EXPECT_EQ(one.pieces[0], (CChatExParm{">/20>//e07", 2}));
}

TEST_F(Chat, ASendIsRefusedWhileMutedInCooldownEmptyOrTooLongAndOtherwiseGoesFiltered) {
  EXPECT_FALSE(SendText(kWorld, ""));
  EXPECT_FALSE(SendText(kWorld, "\n\n")) << "a text of only line feeds is empty";
  // 128 is the longest text allowed, so 129 is the first length refused. The accepted send below
  // has 128 letters and a line feed, which shows that line feeds go before the length is measured.
  EXPECT_FALSE(SendText(kWorld, std::string(129, 'a')));
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("chat_is_null"), g_fnStringFormat("chat_is_null"),
                                      g_fnStringFormat("chat_len_limit")));
  EXPECT_THAT(Sent(), IsEmpty());

  EXPECT_TRUE(SendText(kWorld, std::string(128, 'a') + "\n"));
  EXPECT_TRUE(SendText(kAlliance, "hi/e03"));
  const auto sent = SentRecords<CProtoNClient2LogicChat>(MSGID::C2S_PLAYER_CHAT);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].Content.value(), std::string(128, 'a')) << "line feeds are removed";
  EXPECT_EQ(sent[1].Channel.value(), kAlliance);
  EXPECT_EQ(sent[1].Content.value(), "hi");
  ASSERT_EQ(sent[1].ChatExParm.size(), 1u);
  EXPECT_EQ(sent[1].ChatExParm[0].Content.value(), ">/20>//e03");
  EXPECT_EQ(sent[1].ChatExParm[0].Pos.value(), 2);

  // The server's cooldown: the reply's NextTimeCD + 1 holds the channel.
  Reply(0, kNow + 5);
  eng_.events().ClearHistory();
  EXPECT_FALSE(SendText(kWorld, "again"));
  // The channel is held until kNow + 6 and the clock stands at kNow, so 6 seconds are left. The
  // hold is kept per channel, which is why the team send after it goes through.
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("chat_send_cd", 6)));
  EXPECT_TRUE(SendText(kTeam, "other channel"));

  // Muted up to and including silence_time.
  CProtoS2CSynSilenceTime mute;
  // The time travels as text. The test then stands on kNow + 10 and kNow + 11 to pin both sides of
  // the limit: the first second is still muted, the next is free.
  mute.SilenceTime = std::to_string(kNow + 10);
  Arrive(MSGID::S2C_SYN_SILENCE_TIME, mute);
  eng_.events().ClearHistory();
  eng_.server_clock().Set(kNow + 10);
  EXPECT_FALSE(SendText(kTeam, "muted"));
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("EChatErr.SilenceErr")));
  // World's cooldown ended at kNow + 6, so only the mute can hold this share back. A share has its
  // own message, hence the separate check that none was sent.
  Do([&] { Mgr().SendShareInfo(kWorld, "share", {}, 31); });
  eng_.server_clock().Set(kNow + 11);
  EXPECT_TRUE(SendText(kTeam, "free again"));
  EXPECT_EQ(SentRecords<CProtoNClient2LogicChat>(MSGID::C2S_PLAYER_CHAT).size(), 4u);
  EXPECT_THAT(SentRecords<CProtoClient2LogicShare>(MSGID::C2S_PLAYER_SHARE), IsEmpty()) << "no share while muted";
}

TEST_F(Chat, TheSendRepliesShowTheirResults) {
  Reply(0, kNow, kWorld, 1);
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("chat_share_success")));
  eng_.events().ClearHistory();
  // The seconds shown are NextTimeCD less the clock, but at least 1: kNow gives 1 and kNow + 3
  // gives 3. Once the time has passed, as with kNow - 1, the general text is shown instead.
  Reply(5, kNow);  // IntervalErr in the very second of NextTimeCD
  Reply(5, kNow + 3);
  Reply(5, kNow - 1);
  Reply(2, 0);
  // A result with no known meaning shows nothing, so these five replies make four tooltips.
  Reply(99, 0);
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("chat_send_cd", 1), g_fnStringFormat("chat_send_cd", 3),
                                      g_fnStringFormat("EChatErr.IntervalErr"), g_fnStringFormat("EChatErr.AllianceErr")));
  EXPECT_EQ(Mgr().GetNextTimeCd(kWorld), kNow + 1) << "a failed send leaves the cooldown";
}

// A sent line waits for its confirmation; every way it can end without one or its echo gives it
// back for the chat box with the notice, and the confirmations answer the lines in the order sent.
TEST_F(Chat, ALineEndsConfirmedOrComesBackWithTheNotice) {
  const std::string back = g_fnStringFormat("chat_not_sent");
  struct Case {
    const char* how;
    std::function<void(int64_t now)> end;
    // In the order shown: the reason of a refusal comes before the notice. A cut reply and a lost
    // connection carry no reason, so the notice stands alone.
    std::vector<std::string> tooltips;
    std::optional<std::string> unsent;
  };
  const Case cases[] = {
      {"confirmed", [&](int64_t now) { Reply(0, now); }, {}, std::nullopt},
      {"refused in the cooldown", [&](int64_t now) { Reply(5, now + 10); },
       {g_fnStringFormat("chat_send_cd", 10), back}, "hello /e02"},
      {"refused for its alliance", [&](int64_t) { Reply(2, 0); },
       {g_fnStringFormat("EChatErr.AllianceErr"), back}, "hello /e02"},
      {"with a cut confirmation",
       [&](int64_t now) { CutReply(now); },
       {back}, "hello /e02"},
      {"on the lost connection",
       [&](int64_t) { LoseConnection(); }, {back}, "hello /e02"},
  };
  int64_t now = kNow;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    now += 100;  // past the cooldown of the case before
    eng_.server_clock().Set(now);
    // The line travels as "hello " and a piece, so the manager has to keep the typed text to give
    // back "hello /e02".
    ASSERT_TRUE(SendText(kWorld, "hello /e02"));
    eng_.events().ClearHistory();
    c.end(now);
    EXPECT_EQ(Tooltips(), c.tooltips);
    EXPECT_EQ(RaisedCount(EVTID::CHAT_INFO_UPDATE), c.unsent ? 1 : 0) << "the chat screen takes it back";
    EXPECT_EQ(Mgr().TakeUnsentLines(), c.unsent) << "as typed, emoticon code and all";
    // Nothing more comes of the line: not its wait's end, nor a later answer.
    eng_.events().ClearHistory();
    // Runs out the whole wait. Had the ended line kept its wait, a time-out notice would stand
    // beside the AllianceErr that the stray reply shows.
    eng_.Advance(eng_.net().wait_timeout());
    Reply(2, 0);
    EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("EChatErr.AllianceErr")));
    EXPECT_EQ(Mgr().TakeUnsentLines(), std::nullopt);
  }

  // Lines in flight: a share's answer confirms none, the first answer the first line, and the
  // lost connection gives back the rest in order.
  eng_.server_clock().Set(now + 100);
  ASSERT_TRUE(SendText(kAlliance, "one"));
  ASSERT_TRUE(SendText(kTeam, "two"));
  // This line is on World like the share's answer that follows, so it would be confirmed by
  // mistake if the logic type were not looked at. It still comes back at the end as part of "two
  // three".
  ASSERT_TRUE(SendText(kWorld, "three"));
  Reply(0, 0, kWorld, 1);
  Reply(2, 0, kAlliance);
  EXPECT_EQ(Mgr().TakeUnsentLines(), "one");
  LoseConnection();
  // Several unsent lines come back as one text, joined by a space in the order sent; "one" is gone
  // because it was already taken.
  EXPECT_EQ(Mgr().TakeUnsentLines(), "two three");
}

// The server's push of the role's own line with the text sent: the line went, however its
// confirmation then ends, and nothing that comes after gives it back.
TEST_F(Chat, ALineWhoseEchoCameCountsAsSentHoweverItsConfirmationEnds) {
  struct Case {
    const char* how;
    std::function<void(int64_t now)> end;
  };
  const Case cases[] = {
      {"confirmed", [&](int64_t now) { Reply(0, now); }},
      {"refused", [&](int64_t now) { Reply(5, now + 10); }},
      {"with a cut confirmation",
       [&](int64_t now) { CutReply(now); }},
      {"confirmed after the wait's time-out",
       [&](int64_t) {
         eng_.Advance(eng_.net().wait_timeout());
         Reply(2, 0);
       }},
      {"on the lost connection",
       [&](int64_t) { LoseConnection(); }},
  };
  int64_t now = kNow;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    now += 100;
    eng_.server_clock().Set(now);
    ASSERT_TRUE(SendText(kWorld, "hello /e02"));
    // The echo has the form the server pushes: content without the code, and the code as a piece
    // at 6, the length of "hello " with its space. It answers the text as sent, not as typed.
    auto echo = ChatLine(kWorld, "hello ", now, "1001");
    echo.ChatExParm.emplace_back().Content = ">/20>//e02";
    echo.ChatExParm.back().Pos = 6;
    Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, echo);
    eng_.events().ClearHistory();
    c.end(now);
    eng_.Advance(eng_.net().wait_timeout());
    EXPECT_THAT(Tooltips(), IsEmpty());
    EXPECT_EQ(RaisedCount(EVTID::CHAT_INFO_UPDATE), 0);
    EXPECT_EQ(Mgr().TakeUnsentLines(), std::nullopt);
    EXPECT_EQ(Contents(kWorld).back(), "hello ") << "the echo is listed";
  }
}

// An echo answers the oldest line of its channel and text that none answered yet; a confirmation
// answers its own line, even one past its time-out.
TEST_F(Chat, EqualLinesCountOnceEachAndALateConfirmationAnswersItsOwnLine) {
  const std::string back = g_fnStringFormat("chat_not_sent");
  struct Case {
    const char* how;
    int lines;
    std::vector<CProtoNLogic2ClientSynChat> echoes;
    std::optional<std::string> unsent;
  };
  const Case cases[] = {
      {"one echo of two", 2, {ChatLine(kWorld, "hi", kNow, "1001")}, "hi"},
      {"an echo each", 2, {ChatLine(kWorld, "hi", kNow, "1001"), ChatLine(kWorld, "hi", kNow, "1001")}, std::nullopt},
      {"another channel's, another role's and another text's",
       1,
       {ChatLine(kAlliance, "hi", kNow, "1001"), ChatLine(kWorld, "hi", kNow, "2002"),
        ChatLine(kWorld, "hi there", kNow, "1001")},
       "hi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    for (int i = 0; i < c.lines; ++i) ASSERT_TRUE(SendText(kWorld, "hi"));
    for (const auto& echo : c.echoes) Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, echo);
    eng_.events().ClearHistory();
    // The loss settles what is still waiting, so the next case starts with no line in flight. With
    // two lines and one echo it returns one "hi", not two.
    LoseConnection();
    EXPECT_EQ(Mgr().TakeUnsentLines(), c.unsent);
    EXPECT_EQ(Tooltips(), c.unsent ? std::vector<std::string>{back} : std::vector<std::string>{});
  }

  // The first line's confirmation comes after its time-out and after a second line was sent: it
  // is the first line's, and the second line's refusal gives the second back.
  eng_.server_clock().Set(kNow + 100);
  ASSERT_TRUE(SendText(kWorld, "first"));
  eng_.events().ClearHistory();
  // A time-out only warns: the line is neither given back nor forgotten, and its late reply can
  // still settle it.
  eng_.Advance(eng_.net().wait_timeout());
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("chat_not_confirmed")));
  EXPECT_EQ(RaisedCount(EVTID::CHAT_INFO_UPDATE), 0) << "the late line waits on";
  EXPECT_EQ(Mgr().TakeUnsentLines(), std::nullopt);
  ASSERT_TRUE(SendText(kTeam, "second"));
  eng_.events().ClearHistory();
  Reply(0, kNow + 110, kWorld);
  EXPECT_THAT(Tooltips(), IsEmpty());
  EXPECT_EQ(Mgr().GetNextTimeCd(kWorld), kNow + 111);
  Reply(3, 0, kTeam);
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("EChatErr.TeamErr"), back));
  EXPECT_EQ(Mgr().TakeUnsentLines(), "second");

  // A confirmation answers a line of the channel it names: the world line whose confirmation
  // never comes leaves the team line's refusal to the team line.
  eng_.server_clock().Set(kNow + 200);
  // World is held until kNow + 111 by the reply above, so the clock had to pass that before World
  // takes another line.
  ASSERT_TRUE(SendText(kWorld, "lost answer"));
  ASSERT_TRUE(SendText(kTeam, "team line"));
  eng_.events().ClearHistory();
  Reply(3, 0, kTeam);
  EXPECT_EQ(Mgr().TakeUnsentLines(), "team line");
  LoseConnection();
  EXPECT_EQ(Mgr().TakeUnsentLines(), "lost answer");
}

TEST_F(Chat, ArrivalsAreListedInDisplayOrderAndTheThirtyFirstTrimsTheChannel) {
  CProtoS2CLoginSynOnlineChat sync;
  auto& world = sync.ChannelChatArray.emplace_back();
  for (int i = 0; i < 32; ++i) world.NLogic2ClientSynChat.push_back(ChatLine(kWorld, "old", kNow - 100 + i));
  world.NLogic2ClientSynChat.push_back(ChatLine(kWorld, "ten", kNow - 50, "10"));
  world.NLogic2ClientSynChat.push_back(ChatLine(kWorld, "nine", kNow - 50, "9"));
  Do([&] { Mgr().InitFromGameMessage(sync); });
  EXPECT_EQ(Mgr().GetOneMsgList(kWorld).size(), 34u) << "entry trims nothing";
  const auto list = Mgr().GetOneMsgList(kWorld);
  const auto nine = std::find_if(list.begin(), list.end(), [](const CChatMsg* m) { return m->content == "nine"; });
  ASSERT_NE(nine, list.end());
  // As text "9" is greater than "10", so nine stands before ten although its number is smaller.
  EXPECT_EQ((*std::next(nine))->content, "ten") << "the same second goes by role id as text, descending";

  eng_.events().ClearHistory();
  // The 35th line trims the channel to its newest 30, which drops the five oldest.
  Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, ChatLine(kWorld, "new", kNow));
  EXPECT_EQ(Mgr().GetOneMsgList(kWorld).size(), 30u);
  EXPECT_EQ(Contents(kWorld).back(), "new");
  ASSERT_EQ(RaisedLines(EVTID::CHAT_MSG_SYN_ONE_MSG_FOR_CHAT_MAIN).size(), 1u);
  // Messages are numbered from 1 as they come, so after 34 at entry this one is 35. The number is
  // no list position: it stays 35 while the list holds 30.
  EXPECT_THAT(RaisedLines(EVTID::CHAT_MSG_SYN_ONE_MSG_FOR_CHAT_MAIN)[0], HasSubstr("35"));
  EXPECT_EQ(Mgr().GetMsgByIndex(35, kWorld)->content, "new");
  EXPECT_EQ(Mgr().GetMsgByIndex(1, kWorld), nullptr) << "trimmed";
}

TEST_F(Chat, BadChannelsAndSystemTidsWithoutARowAreHandledAsData) {
  Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, ChatLine(7, "lost", kNow));
  EXPECT_THAT(Mgr().GetMsgList(), IsEmpty());
  // A system message without a row is still kept in the whole list, with an empty text, but no
  // channel lists it. A bad channel number in a player's line drops the line.
  Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, SystemChatLine(4444, kNow));
  ASSERT_EQ(Mgr().GetMsgList().size(), 1u);
  EXPECT_EQ(Mgr().GetMsgList()[0]->GetSystemContent(), "");
  EXPECT_EQ(Mgr().GetOneMsgList(kWorld).size(), 0u) << "no row lists no channel";
  // A push cut part-way is refused.
  Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, ChatLine(kWorld, "cut off here", kNow), true);
  EXPECT_EQ(Mgr().GetMsgList().size(), 1u);
  CProtoS2CSynSilenceTime mute;
  mute.SilenceTime = std::to_string(kNow + 100);
  Arrive(MSGID::S2C_SYN_SILENCE_TIME, mute, true);
  EXPECT_EQ(Mgr().GetSilenceTime(), 0);
}

TEST_F(Chat, SystemMessagesShowInTheirListedChannelsAndCarouselsQueueForTheBanner) {
  // Row 1: channels "0,1", Ad 1; row 31: channels "1,2", Ad 0.
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, SystemChatLine(1, kNow, {"a", "b", "c"}));
  Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, SystemChatLine(31, kNow, {"x", "y", "z"}));
  Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, SystemChatLine(1, kNow, {"d", "e", "f"}));
  // Row 1 came twice and row 31 once. World is in both rows, so it has 3; Alliance is only in row
  // 31, so it has 1; neither row names Team.
  EXPECT_EQ(Mgr().GetOneMsgList(kWorld).size(), 3u);
  EXPECT_EQ(Mgr().GetOneMsgList(kAlliance).size(), 1u);
  EXPECT_EQ(Mgr().GetOneMsgList(kTeam).size(), 0u);
  ASSERT_EQ(Mgr().GetBroadcastMsgList().size(), 2u);
  EXPECT_EQ(Mgr().GetBroadcastMsgList()[0].content, g_fnStringFormat("chat_system_1", "a", "b", "c"));
  EXPECT_EQ(RaisedCount(EVTID::CHAT_BROADCAST_MSG_REFRESH), 1) << "raised only into an empty list";
  const CChatMsg& m = *Mgr().GetOneMsgList(kAlliance)[0];
  EXPECT_EQ(m.GetSystemChat().GetWOVColour(), "#FF#FF#00");
  EXPECT_EQ(m.GetSystemChanelName(), g_fnStringFormat("channel_news"));
  EXPECT_EQ(m.GetChannel(), 0);
  // The argument is the message's number, not a place in the queue counted from 0: 1 takes out the
  // first arrival and leaves the third. A number that is not queued, such as 5, changes nothing.
  Do([&] { Mgr().RemoveBroadcastMsg(1); });
  Do([&] { Mgr().RemoveBroadcastMsg(5); });
  ASSERT_EQ(Mgr().GetBroadcastMsgList().size(), 1u);
  EXPECT_EQ(Mgr().GetBroadcastMsgList()[0].content, g_fnStringFormat("chat_system_1", "d", "e", "f"));
}

TEST_F(Chat, OtherPlayersTextNeverBecomesMarkupAndOnlyEmoticonPiecesGoBack) {
  CProtoNLogic2ClientSynChat r = ChatLine(kWorld, "hi /l:/dg_open_url('x')/c#FF#00#00#00<there", kNow);
  r.RoleName = "/l:Evil/dgx<";
  auto& e = r.ChatExParm.emplace_back();
  e.Content = ">/20>//e05";
  e.Pos = 2;
  auto& link = r.ChatExParm.emplace_back();
  // A player's record may hold pieces of other kinds; only one of kind 20 that is a real emoticon
  // code goes back into the text. This one has another kind, and the last one has kind 20 but
  // carries markup.
  link.Content = ">/2>/1>/x";
  link.Pos = 0;
  auto& far = r.ChatExParm.emplace_back();
  far.Content = ">/20>//e06";
  far.Pos = 100000;
  auto& fake = r.ChatExParm.emplace_back();
  fake.Content = ">/20>/l:boom<";
  fake.Pos = 0;
  Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, r);
  const CChatMsg& m = *Mgr().GetOneMsgList(kWorld)[0];
  const std::string real = m.GetRealContent();
  EXPECT_THAT(real, Not(HasSubstr("/l:")));
  EXPECT_THAT(real, Not(HasSubstr("<")));
  EXPECT_EQ(real.substr(0, 6), "hi/e05") << "the emoticon at its place";
  EXPECT_EQ(real.substr(real.size() - 4), "/e06") << "a Pos past the end is clamped";
  EXPECT_EQ(real, "hi/e05 there/e06") << "the link reads as its shown text, without its call";
  EXPECT_THAT(m.GetContent(), Not(HasSubstr("/l:")));
  EXPECT_THAT(m.GetContent(), HasSubstr("/i:")) << "emoticons become images";
  EXPECT_THAT(m.GetRoleName(), Not(HasSubstr("/l:")));

  // A Pos inside a character moves back to its start.
  CProtoNLogic2ClientSynChat u = ChatLine(kWorld, "\xC3\xA9\xC3\xA9", kNow);
  // The content is two characters of two bytes each, and Pos counts bytes, so 1 falls between the
  // halves of the first. It moves back to 0, and the code stands in front.
  auto& mid = u.ChatExParm.emplace_back();
  mid.Content = ">/20>//e01";
  mid.Pos = 1;
  Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, u);
  EXPECT_EQ(Mgr().GetOneMsgList(kWorld).back()->GetRealContent(), "/e01\xC3\xA9\xC3\xA9");
}

TEST_F(Chat, TheSpeakerLineShowsTheVipBadgeDigitsAndTheAllianceIcon) {
  CProtoNLogic2ClientSynChat r = ChatLine(kWorld, "x", kNow);
  r.VipLevel = 12;
  r.AllianceId = "3001";
  // An alliance with icon -1 draws alliance_00.png, while -2 draws the alliance_d1.png checked at
  // the end.
  r.AllianceIcon = -1;
  Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, r);
  CProtoNLogic2ClientSynChat own = ChatLine(kWorld, "y", kNow + 1, "1001");
  own.VipLevel = 9;
  Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, own);
  const auto list = Mgr().GetOneMsgList(kWorld);
  const std::string line = list[0]->GetSpeakerInfo();
  EXPECT_THAT(line, HasSubstr("/i:/image/gui_2/icon_0_v.png/!s40/!p0/!o0|0<"
                              "/i:/image/vnumber/1.png/!s80/!p0/!o0|0</i:/image/vnumber/2.png/!s80/!p0/!o0|0<"
                              "/i:/image/gui_2/alliance_00.png/!s15/!p0/!o0|0<"));
  EXPECT_THAT(line, HasSubstr("/c#FF#FF#F7#00"));
  EXPECT_THAT(list[1]->GetSpeakerInfo(), HasSubstr("/i:/image/vnumber/9.png"));
  EXPECT_TRUE(list[1]->IsSelf());
  EXPECT_FALSE(list[0]->IsSelf());
  EXPECT_EQ(g_fnGetShowIcon(-2), "/i:/image/icon/alliance/alliance_d1.png/!s15/!p0/!o0|0<");
}

// The badge shows from VIP 1, with a tens digit from VIP 10.
TEST_F(Chat, TheVipBadgeHasADigitPerPlaceOfTheLevel) {
  const struct {
    int32_t vip;
    std::vector<std::string> digits;  // none: no badge
  } cases[] = {
      {0, {}}, {1, {"1"}}, {9, {"9"}}, {10, {"1", "0"}}, {11, {"1", "1"}}, {20, {"2", "0"}}, {99, {"9", "9"}},
  };
  const std::regex digit(R"(/i:/image/vnumber/(\d)\.png/)");
  int64_t at = kNow;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vip);
    CProtoNLogic2ClientSynChat r = ChatLine(kWorld, "x", ++at);
    r.VipLevel = c.vip;
    Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, r);
    // The text is kept in a local because the regex iterators point into it; over a temporary they
    // would dangle.
    const std::string line = Mgr().GetOneMsgList(kWorld).back()->GetSpeakerInfo();
    std::vector<std::string> shown;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), digit); it != std::sregex_iterator(); ++it)
      shown.push_back((*it)[1]);
    EXPECT_EQ(shown, c.digits) << line;
    EXPECT_EQ(line.find("/image/gui_2/icon_0_v.png") != std::string::npos, !c.digits.empty()) << line;
  }
}

TEST_F(Chat, TheDisplayLabelIsTheShownTextOfARichText) {
  // A link leaves its label and an image leaves nothing, so the spaces on both sides of the image
  // stay as two.
  EXPECT_EQ(CChatMsgMgr::GetDisplayLabel("/l:Archer/dg_x('1')< at /i:/a.png< home"), "Archer at  home");
}

TEST_F(Chat, ClearingAChannelAndSwitchingTheStripChannelsAreKept) {
  Arrive(MSGID::S2C_N_PLAYER_SYN_CHAT, ChatLine(kAlliance, "a", kNow));
  eng_.events().ClearHistory();
  Do([&] { Mgr().ClearChannelChat(EChatChannelType::Alliance); });
  EXPECT_THAT(Mgr().GetOneMsgList(kAlliance), IsEmpty());
  EXPECT_EQ(RaisedCount(EVTID::CHAT_INFO_UPDATE), 1);

  EXPECT_TRUE(Mgr().IsDownChatChannelShow(kWorld));
  EXPECT_FALSE(Mgr().IsDownChatChannelShow(0));
  // A call flips the switch and stores it in the settings, so a second call brings it back.
  Do([&] { Mgr().ChangeDownChatChannel(kWorld); });
  EXPECT_FALSE(Mgr().IsDownChatChannelShow(kWorld));
  EXPECT_EQ(g_game_client->setting->Get("world_channel"), SettingValue(false));
  Do([&] { Mgr().ChangeDownChatChannel(kWorld); });
  EXPECT_TRUE(Mgr().IsDownChatChannelShow(kWorld));
}

TEST_F(Chat, AShareGoesAtOnceToItsOneChannelOrOpensAMenuKeptOnScreen) {
  auto* picker = dynamic_cast<CShareSelectChannelUI*>(CUIManage::Singleton().GetUIController("CShareSelectChannelUI"));
  ASSERT_NE(picker, nullptr);
  SShareChat share;
  share.x = 10;
  share.y = 10;
  share.content = "look";
  share.pieces = {g_fnGetShareChatHyperFormat({"8", "12", "34"})};
  share.system_tid = 31;
  Do([&] { g_fnShareChat(share); });
  EXPECT_FALSE(picker->IsShowing()) << "no alliance and no team: World at once";
  auto shares = SentRecords<CProtoClient2LogicShare>(MSGID::C2S_PLAYER_SHARE);
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].SystemTid.value(), 31);
  EXPECT_EQ(shares[0].NClient2LogicChat.Channel.value(), kWorld);
  EXPECT_EQ(shares[0].NClient2LogicChat.ChatExParm[0].Content.value(), ">/8>/12>/34");

  g_game_client->player_attribute->alliance_uid = "3001";
  g_game_client->player_attribute->alliance_team_uid = "77";
  // The order given is not kept: the menu lists World, Alliance, Team. Now that the role has an
  // alliance and a team there is more than one channel to choose from, so the menu opens.
  share.channels = {kTeam, kWorld, kAlliance};
  // Five units from the right edge leave no room for the menu, so it is moved left until its right
  // side meets the edge.
  share.x = eng_.gui().DesignWidth() - 5;
  Do([&] { g_fnShareChat(share); });
  eng_.Advance(0);
  ASSERT_TRUE(picker->IsShowing());
  ASSERT_NE(picker->ui_main, nullptr);
  EXPECT_THAT(picker->ui_main->channels, ElementsAre(kWorld, kAlliance, kTeam));
  const auto [w, h] = picker->ui_main->GetSize();
  EXPECT_EQ(picker->ui_main->GetPosition().first, eng_.gui().DesignWidth() - w) << "flush with the right edge";
  EXPECT_EQ(h, 100 + 40 * 3 - 80) << "the panel grows with its rows";

  // A channel in cooldown keeps the menu open with the tooltip.
  Reply(0, kNow + 9, kAlliance);
  eng_.events().ClearHistory();
  // Row 1 is Alliance, held until kNow + 10, so the tap shows 10 seconds. Row 0 is World, which is
  // free; its tap sends the second share and closes the menu.
  ASSERT_TRUE(Tap("CShareSelectChannelUI/CShareSelectChannelPrefab/0[1]/0"));
  EXPECT_TRUE(picker->IsShowing());
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("chat_send_cd", 10)));
  ASSERT_TRUE(Tap("CShareSelectChannelUI/CShareSelectChannelPrefab/0[0]/0"));
  EXPECT_FALSE(picker->IsShowing());
  EXPECT_EQ(SentRecords<CProtoClient2LogicShare>(MSGID::C2S_PLAYER_SHARE).size(), 2u);
}

}  // namespace
