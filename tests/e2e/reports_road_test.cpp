// Mail reports end to end: the sample reports account's enter reply fills the box with a report
// of every kind whose documents the local server reads from its files, the mail window opens on
// the Report tab, and a report pushed later arrives as its kind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/language.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_client.h"
#include "game/script/mail/mail_mgr.h"
#include "game/script/mail/report/report_collect.h"
#include "game/script/mail/report/report_corps_battle.h"
#include "game/script/game_event.h"
#include "game/script/mail/ui_mail_main.h"
#include "game/script/mail/report/ui_mail_battle_report_corps_replay.h"
#include "game/script/mail/report/ui_mail_battle_report_normal.h"
#include "game/script/mail/report/ui_mail_battle_report_normal_battle.h"
#include "game/script/mail/report/ui_mail_battle_report_plunder_battle.h"
#include "game/script/mail/report/ui_mail_battle_report_scout.h"
#include "game/login_res/common/msgprotoclass/chat.h"
#include "game/script/chat/chat_msg_mgr.h"
#include "game/script/hyperlink_processer.h"
#include "game/script/pvp/pvp_mgr.h"
#include "support/loopback_road.h"

namespace {

using namespace game;

// Checks mail reports from the data up to the screen: first the typed messages in the mail box,
// then the views the mail window builds from them, then what their buttons and links send to the
// server. MAIL_SHOW_CONTENT with a mail id swaps the view held in the window's mail_info_frame,
// and the tests cast that frame to the view they expect. The mail ids 9201 to 9213 come with the
// account, and 9214 is pushed later. The last fixture starts the server with altered documents,
// for which the two text helpers here are used.
std::string ReadAccountFile(const char* path) {
  // A file that cannot be opened yields an empty string and no error; callers notice it when they
  // search the text for a field they need.
  std::ifstream in(std::string(DEVSERVER_ACCOUNTS_DIR) + "/" + path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
// Replaces the first match and leaves the text as it is when there is none, so a caller that
// depends on the change should first check that the searched text is present.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  if (const std::size_t at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class ReportsEndToEnd : public test_support::LoopbackRoad {
 protected:
  void SetUp() override {
    EnterOn("reports.json", {"/language/lang_mail.xml"});
  }
  CMailMsgMgr& Box() { return *g_game_client->mgr_mail; }
  // The mail window, opened by the bottom bar's mail button; none when it did not open.
  CMailMainUI* OpenWindow() {
    bool done = false;
    // The touch runs inside eng_.Call and hands its result out through done, which is read right
    // after the call returns.
    eng_.Call("tap", [&] { done = ui_touch::Touch("CMainRightDownFunUI/CMainDownFunPrefab/main_mail/0"); });
    auto* window = static_cast<CMailMainUI*>(CUIManage::Singleton().GetUIController("CMailMainUI"));
    // A missed touch skips the waiting and gives null at once.
    return done && Pump([&] { return window->IsShowing(); }) ? window : nullptr;
  }
  // The cast gives null for a mail of another kind, so one null check on the result tests both
  // that the mail is there and that it was built as the expected class.
  template <class T>
  T* Report(const char* mail_id) {
    return dynamic_cast<T*>(Box().GetOneMailDataByMailId(mail_id));
  }
};

TEST_F(ReportsEndToEnd, EveryKindArrivesWithItsDocumentRead) {
  // The thirteen mails are 9201 to 9213; 9214 must not have arrived yet.
  EXPECT_EQ(Box().GetMailListByType(static_cast<int>(EMailType::Report)).size(), 13u);
  // Reports must not be filed among the personal mails as well.
  EXPECT_TRUE(Box().GetPersonMailList().empty());

  auto* won = Report<CReportMailBattleMsg>("9201");
  ASSERT_NE(won, nullptr);
  ASSERT_NE(won->GetBattleReportData(), nullptr);
  EXPECT_EQ(won->GetBattleReportData()->battle_result, 1);
  ASSERT_EQ(won->GetBattleReportData()->army_array.size(), 2u);
  EXPECT_TRUE(won->GetBattleReportData()->army_array[0].IsMyArmy());
  EXPECT_EQ(won->GetPlayBackId(), "7101");
  // The enter reply's scout level 5 releases every hero detail.
  EXPECT_TRUE(won->GetBattleReportData()->army_array[0].hero_array[0].base_data->GetSodierLevel());

  auto* defence = Report<CReportMailBattleMsg>("9203");
  ASSERT_NE(defence, nullptr);
  // 0 stands for the defending side.
  EXPECT_EQ(defence->IsAttackOrDefence(), 0);
  EXPECT_TRUE(defence->IsDefenceResultFail());
  EXPECT_NE(Report<CReportMailBattleMsg>("9205"), nullptr);

  auto* rally = Report<CReportMailCorpsBattleMsg>("9206");
  ASSERT_NE(rally, nullptr);
  ASSERT_NE(rally->GetCorpsData(), nullptr);
  EXPECT_EQ(rally->GetCorpsData()->off_army_array.front().role_id, "1001");
  EXPECT_EQ(rally->GetCorpsData()->corps_battle_army_array.size(), 3u);
  // The battles keep the document's order, so the third one is 7003; the replay list relies on the
  // same order when it is opened from this mail.
  EXPECT_EQ(rally->GetCorpsData()->corps_battle_army_array[2].battle_id, "7003");
  // A link is written as /l:, the shown text, /d, the payload and a closing <; here the text is
  // Baron and the payload is the role id 2002.
  EXPECT_NE(rally->GetNameLink().find("/l:Baron/d2002<"), std::string::npos);
  EXPECT_NE(Report<CReportMailCorpsBattleMsg>("9207"), nullptr);

  auto* scout = Report<CReportMailScoutMsg>("9208");
  ASSERT_NE(scout, nullptr);
  ASSERT_EQ(scout->GetArmyCount(), 3);
  // The document has the army of power 900 in second place; the scout view sorts by strength and
  // shows the same army first.
  EXPECT_EQ(scout->GetArmyByIndex(1)->army_power, 900);
  EXPECT_EQ(scout->GetArmyByIndex(1)->GetTroopCount(), 2);
  EXPECT_NE(Report<CReportMailScoutMsg>("9209"), nullptr);
  auto* point = Report<CReportMailScoutAllianceCollectionMsg>("9210");
  ASSERT_NE(point, nullptr);
  EXPECT_NE(point->alliance_collection_wov, nullptr);
  EXPECT_NE(Report<CReportMailCollectMsg>("9211"), nullptr);
  auto* transport = Report<CReportMailTransportMsg>("9212");
  ASSERT_NE(transport, nullptr);
  EXPECT_TRUE(transport->IsTransport());
  auto* normal = Box().GetOneMailDataByMailId("9213");
  ASSERT_NE(normal, nullptr);
  // The plain report is in the box, but it must not pass for a battle, since it has no battle to
  // play back.
  EXPECT_EQ(dynamic_cast<CReportMailBattleMsg*>(normal), nullptr);
}

TEST_F(ReportsEndToEnd, TheWindowOpensOnTheReportTabAndAPushedReportJoinsIt) {
  CMailMainUI* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->cur_type, static_cast<int>(EMailType::Report));
  EXPECT_GT(window->mail_frame->RowCount(), 0);
  // The push comes some time after entering, so this wait is given ten seconds of its own.
  ASSERT_TRUE(Pump([&] { return Box().GetOneMailDataByMailId("9214") != nullptr; }, std::chrono::seconds(10)));
  auto* pushed = Report<CReportMailBattleMsg>("9214");
  ASSERT_NE(pushed, nullptr);
  // 2 is the highest result a battle report may carry; the accepted range is 0 to 2.
  EXPECT_EQ(pushed->GetBattleResult(), 2);
  // The attack on Baron's city: its subject above its content, and the grid it happened at.
  eng_.Call("tap", [&] { Raise(EVTID::MAIL_SHOW_CONTENT, engine::Args(static_cast<int>(EMailType::Report), "9214")); });
  const std::string view = "CMailMainUI/CMailBattleReportNormalBattlePrefab/";
  // The second row is checked for null first, as the lines below read the text through the
  // pointer.
  ASSERT_NE(ui_touch::Lookup(view + "1[1]/1"), nullptr);
  EXPECT_EQ(ui_touch::Lookup(view + "1[0]/1")->text, "Attack on /l:Baron/d2002<");
  EXPECT_EQ(ui_touch::Lookup(view + "1[1]/1")->text, "You attacked the city of Baron.");
  EXPECT_EQ(ui_touch::Lookup(view + "1[0]/2")->text, "/l:X:131, Y:80/dreport_mail_coord<");
  // The pushed mail joins the thirteen and replaces none of them: 13 + 1 = 14.
  EXPECT_EQ(Box().GetMailListByType(static_cast<int>(EMailType::Report)).size(), 14u);
}

TEST_F(ReportsEndToEnd, GatheringAndTransportViewsShowTheirRowsAndLinks) {
  CMailMainUI* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  const int report = static_cast<int>(EMailType::Report);

  eng_.Call("tap", [&] { Raise(EVTID::MAIL_SHOW_CONTENT, engine::Args(report, "9211")); });
  // The frame holds the view of the mail shown last, so it has to be fetched anew after each
  // MAIL_SHOW_CONTENT.
  auto* gathering = dynamic_cast<CMailBattleReportCollectPrefab*>(window->mail_info_frame.get());
  ASSERT_NE(gathering, nullptr);
  EXPECT_EQ(gathering->GetScrollListItemCount(gathering->scl_content), 3);
  EXPECT_FALSE(gathering->btn_send->visible);
  EXPECT_FALSE(gathering->name.empty());

  eng_.Call("tap", [&] { Raise(EVTID::MAIL_SHOW_CONTENT, engine::Args(report, "9212")); });
  auto* transport = dynamic_cast<CMailBattleReportTransportPrefab*>(window->mail_info_frame.get());
  ASSERT_NE(transport, nullptr);
  // The sender's name is kept as a link with role id 2001 as its payload, which the tap further
  // down needs in order to ask for that player.
  EXPECT_NE(transport->name.find("/l:Archer/d2001<"), std::string::npos);
  // The subject's role link opens that player's info, asked of the server.
  const std::string title_row = "CMailMainUI/CMailBattleReportTransportPrefab/1[0]/";
  bool done = false;
  eng_.Call("tap", [&] { done = ui_touch::TapLink(title_row + "1", 1); });
  ASSERT_TRUE(done);
  EXPECT_TRUE(Pump([&] { return server_->CountOf(MSGID::C2S_QUERRY_PERSONAL_INFO) > 0; }));
  // A payload that is no role id opens nothing.
  eng_.Call("tap", [&] { CMailBattleReportInfoTitlePrefab::OnClickName("12a45"); });
  // The coordinate link closes the mail window.
  eng_.Call("tap", [&] { done = ui_touch::TapLink(title_row + "2", 1); });
  ASSERT_TRUE(done);
  EXPECT_TRUE(Pump([&] { return !window->IsShowing(); }));
  // Still one request at the end: neither the malformed id 12a45 nor the coordinate link asked for
  // a player's info.
  EXPECT_EQ(server_->CountOf(MSGID::C2S_QUERRY_PERSONAL_INFO), 1);
}

// The row count alone cannot show whether the upgrade is offered, because 9208 and 9210 both have
// 7 rows, so the type of the last row is checked as well.
TEST_F(ReportsEndToEnd, ScoutViewsListTheArmiesAndOfferTheUpgradeBelowTheHighestLevel) {
  CMailMainUI* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  const int report = static_cast<int>(EMailType::Report);
  struct Case {
    const char* mail_id;
    // For 9208 this is four fixed rows and three armies: 4 + 3 = 7, with no upgrade row.
    int rows;  // title, content, head row, caption, armies, upgrade when due
    bool upgrade;
  };
  for (const Case& c : {Case{"9208", 7, false}, Case{"9209", 5, true}, Case{"9210", 7, true}}) {
    eng_.Call("tap", [&] { Raise(EVTID::MAIL_SHOW_CONTENT, engine::Args(report, c.mail_id)); });
    auto* view = dynamic_cast<CMailBattleReportScoutPrefab*>(window->mail_info_frame.get());
    ASSERT_NE(view, nullptr) << c.mail_id;
    const int rows = view->GetScrollListItemCount(view->scl_content);
    EXPECT_EQ(rows, c.rows) << c.mail_id;
    // The upgrade row, when there is one, comes last; the cast tells it apart from an army row.
    EXPECT_EQ(dynamic_cast<CMailBattleReportInfoUpgradeScoutPrefab*>(view->GetScrollListItem(view->scl_content, rows - 1)) !=
                  nullptr,
              c.upgrade)
        << c.mail_id;
  }
  // The player scout at level 5: the strongest army first, every troop with its full details.
  eng_.Call("tap", [&] { Raise(EVTID::MAIL_SHOW_CONTENT, engine::Args(report, "9208")); });
  auto* view = window->mail_info_frame.get();
  // Rows 0 to 3 are the title, the content, the head row and the caption, so the first army stands
  // at index 4.
  auto* army = dynamic_cast<CMailBattleReportInfoArmyPrefab*>(view->GetScrollListItem(view->scl_content, 4));
  ASSERT_NE(army, nullptr);
  EXPECT_EQ(army->lb_power->text, "900");
  ASSERT_EQ(army->GetScrollListItemCount(army->scl_troops), 2);
  auto* troop = dynamic_cast<CMailBattleReportInfoArmyHeroPrefab*>(army->GetScrollListItem(army->scl_troops, 0));
  ASSERT_NE(troop, nullptr);
  // With full details the hero is known and the soldiers' level is shown; both controls are
  // checked because each is switched by its own flag.
  EXPECT_FALSE(troop->img_hero_unknown->visible);
  EXPECT_TRUE(troop->img_soldier_level->visible);
  EXPECT_DOUBLE_EQ(troop->pb_soldiers->progress, 0.5);
}


TEST_F(ReportsEndToEnd, EveryBattleKindOpensItsViewAndSharesWithItsSystemMessage) {
  CMailMainUI* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  const int report = static_cast<int>(EMailType::Report);
  struct Case {
    const char* mail_id;
    const char* view;
    // The system message id the share must carry. It differs between reports that open the same
    // view: 31, 32 and 36 all come from the normal battle view.
    std::optional<int> tid;  // none: no playback row to share from
  };
  const Case cases[] = {{"9201", "CMailBattleReportNormalBattlePrefab", 31}, {"9202", "CMailBattleReportNormalBattlePrefab", 31},
                        {"9203", "CMailBattleReportNormalBattlePrefab", 32}, {"9204", "CMailBattleReportNormalBattlePrefab", 36},
                        {"9205", "CMailBattleReportPlunderBattlePrefab", 31}, {"9206", "CMailBattleReportCorpsBattlePrefab", 33},
                        {"9207", "CMailBattleReportCorpsBattlePrefab", 34},   {"9213", "CMailBattleReportNormalPrefab", std::nullopt}};
  // Counts the shares made so far. The server's count runs on over the whole test, so after the
  // third report both must be 3.
  int shared = 0;
  for (const Case& c : cases) {
    eng_.Call("tap", [&] { Raise(EVTID::MAIL_SHOW_CONTENT, engine::Args(report, c.mail_id)); });
    CMailNormalBgPrefab* view = window->mail_info_frame.get();
    ASSERT_NE(view, nullptr) << c.mail_id;
    EXPECT_EQ(view->TypeName(), c.view) << c.mail_id;
    // The plain report 9213 ends here: its view is checked, but it has nothing to share.
    if (!c.tid) continue;
    const int rows = view->GetScrollListItemCount(view->scl_content);
    // The playback row is the last one, whatever number of rows the view has; with 6 rows the path
    // below addresses 1[5].
    auto* playback = dynamic_cast<CCMailBattleReportBattlePlaybackPrefab*>(view->GetScrollListItem(view->scl_content, rows - 1));
    ASSERT_NE(playback, nullptr) << c.mail_id;
    const std::string path = "CMailMainUI/" + std::string(c.view) + "/1[" + std::to_string(rows - 1) + "]/1";
    // A share waits out the channel's one-second cooldown of the last one.
    eng_.Advance(1.5);
    bool done = false;
    eng_.Call("tap", [&] { done = ui_touch::Touch(path); });
    ASSERT_TRUE(done) << path;
    // The sample player is in an alliance: the picker offers two channels; the world channel.
    auto* picker = CUIManage::Singleton().GetUIController("CShareSelectChannelUI");
    ASSERT_TRUE(Pump([&] { return picker->IsShowing(); })) << c.mail_id;
    eng_.Call("tap", [&] { done = ui_touch::Touch("CShareSelectChannelUI/CShareSelectChannelPrefab/0[0]/0"); });
    ASSERT_TRUE(done) << c.mail_id;
    ++shared;
    // Waits for this report's own share; a count above the expected one would fail here too, since
    // the comparison is for equality.
    ASSERT_TRUE(Pump([&] { return server_->CountOf(MSGID::C2S_PLAYER_SHARE) == shared; })) << c.mail_id;
    CProtoClient2LogicShare share;
    // The server keeps all messages it received, so the loop reads each share in turn and ends
    // with the newest one.
    for (const auto& r : server_->received())
      if (r.id == MSGID::C2S_PLAYER_SHARE) {
        // Reset before each read so that nothing of an earlier share is left in the compared
        // message.
        share = {};
        engine::StreamReader reader(r.payload);
        EXPECT_TRUE(share.Read(reader));
      }
    EXPECT_EQ(share.SystemTid, *c.tid) << c.mail_id;
    // Guards the back() below, which must not be called on an empty list.
    ASSERT_FALSE(share.NClient2LogicChat.ChatExParm.empty());
    // The last parameter is the playback link with the mail id in the middle: for 9201 it is
    // >/23>/9201>/click_play_video_desc.
    EXPECT_EQ(share.NClient2LogicChat.ChatExParm.back().Content, std::string(">/23>/") + c.mail_id + ">/click_play_video_desc");
    // The server echoes the share into the channel, with the report's system message.
    ASSERT_TRUE(Pump([&] {
      // At least as many messages as shares are asked for, so other messages in the channel do no
      // harm.
      const auto list = g_game_client->mgr_chat->GetOneMsgList(share.NClient2LogicChat.Channel.value());
      return list.size() >= static_cast<std::size_t>(shared);
    })) << c.mail_id;
  }
}

TEST_F(ReportsEndToEnd, TheWonNestFightShowsTheFirstNestsWholeBonus) {
  CMailMainUI* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  eng_.Call("tap", [&] { Raise(EVTID::MAIL_SHOW_CONTENT, engine::Args(static_cast<int>(EMailType::Report), "9205")); });
  CMailNormalBgPrefab* view = window->mail_info_frame.get();
  ASSERT_NE(view, nullptr);
  // The bonus is the fourth row of this view; a change in the order of rows makes the cast give
  // null.
  auto* bonus = dynamic_cast<CMailBattleReportPlunderResourceBuffPrefab*>(view->GetScrollListItem(view->scl_content, 3));
  ASSERT_NE(bonus, nullptr);
  std::vector<std::string> amounts;
  for (int i = 0; i < bonus->GetScrollListItemCount(bonus->scl_res); ++i)
    amounts.push_back(static_cast<CMailBattleReportResourceItemPrefab*>(bonus->GetScrollListItem(bonus->scl_res, i))->amount);
  // The expected texts go through the same language format as the view, so the wording of the line
  // may change without breaking the test; the amounts 1K, 800 and 500 and their order may not.
  EXPECT_THAT(amounts, ::testing::ElementsAre(g_fnStringFormat("lang_common_brace_hourly", "1K"),
                                              g_fnStringFormat("lang_common_brace_hourly", "800"),
                                              g_fnStringFormat("lang_common_brace_hourly", "500")));
}

// Covers two ways to a replay: from a mail in the player's own box, and through a link to a report
// that has to be looked up first.
TEST_F(ReportsEndToEnd, TheReplayListStartsARallysBattleAndASharedLinkOpensTheSharedReport) {
  CMailMainUI* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  eng_.Call("tap", [&] { Raise(EVTID::MAIL_SHOW_CONTENT, engine::Args(static_cast<int>(EMailType::Report), "9206")); });
  CMailNormalBgPrefab* view = window->mail_info_frame.get();
  ASSERT_NE(view, nullptr);
  const int rows = view->GetScrollListItemCount(view->scl_content);
  bool done = false;
  eng_.Call("tap", [&] {
    // In the same last row, control 0 opens the list of replays, while control 1 is the share
    // button.
    done = ui_touch::Touch("CMailMainUI/CMailBattleReportCorpsBattlePrefab/1[" + std::to_string(rows - 1) + "]/0");
  });
  ASSERT_TRUE(done);
  auto* list = static_cast<CMailBattleReportCorpsReplayUI*>(CUIManage::Singleton().GetUIController("CMailBattleReportCorpsReplayUI"));
  ASSERT_TRUE(Pump([&] { return list->IsShowing(); }));
  // One row for each of the rally's three battles.
  ASSERT_EQ(list->ui_main->GetScrollListItemCount(list->ui_main->scl_list), 3);
  // Touches the second row, as the index in brackets counts from 0.
  eng_.Call("tap", [&] { done = ui_touch::Touch("CMailBattleReportCorpsReplayUI/CMailBattleReportCorpsReplayPrefab/0[1]/1"); });
  ASSERT_TRUE(done);
  // The whole rally is handed over and not just the touched battle, so the player can move on to
  // the others.
  EXPECT_THAT(g_game_client->mgr_pvp->array_battle_id(), ::testing::ElementsAre("7001", "7002", "7003"));
  // The current battle is counted from 1: row index 1 becomes battle 2, which is 7002.
  EXPECT_EQ(g_game_client->mgr_pvp->current_battle_index(), 2);
  // The battle's data is not part of the mail, so starting the replay has to ask the server for
  // it.
  EXPECT_TRUE(Pump([&] { return server_->CountOf(MSGID::C2S_GET_PVP_BATTLE_DATA) > 0; }));

  // Another player's replay-list link: the lookup's answer opens the shared-report screen.
  eng_.Call("link", [&] { g_game_client->hyper_link_processer->Process("g_open_play_battle_video_list('9301')"); });
  // The shared report has its own screen outside the mail window, and it is waited for longer
  // because the lookup goes to the server first.
  auto* shared = static_cast<CMailBattleReportBackGroundUI*>(CUIManage::Singleton().GetUIController("CMailBattleReportBackGroundUI"));
  ASSERT_TRUE(Pump([&] { return shared->IsShowing(); }, std::chrono::seconds(10)));
  ASSERT_EQ(shared->ui_main->GetScrollListItemCount(shared->ui_main->scl_list), 1);
}


// Reports the server sends with a figure that cannot be true, or with a text too long for the
// wire (it goes out empty): each opens as a report that cannot be read, with its line, and the
// rest of the box reads as before.
class FaultyReportsEndToEnd : public test_support::LoopbackRoad {};

// The fixture has no SetUp, because the documents must be altered before the server starts with
// them. Three mails are spoilt in different ways and 9203 is left alone to show that the others do
// no harm to it.
TEST_F(FaultyReportsEndToEnd, ABadFigureOrATextTooLongForTheWireOpensAsAReportThatCannotBeRead) {
  const std::string battle_won = ReadAccountFile("reports/battle_won.json");
  const std::string rally_attack = ReadAccountFile("reports/rally_attack.json");
  // These two checks keep the test honest: Replaced returns the text unchanged when the searched
  // part is missing, and the mail would then simply be readable.
  ASSERT_NE(battle_won.find("\"BattleResult\":1"), std::string::npos);
  ASSERT_NE(rally_attack.find("\"OffRoleId\":\"2003\""), std::string::npos);
  const std::string result_99 = Replaced(battle_won, "\"BattleResult\":1", "\"BattleResult\":99");
  // The largest unsigned number of 64 bits is 18446744073709551615; the replacement is one more,
  // and it stands there as a bare number instead of a string.
  const std::string id_past_64_bits =
      Replaced(rally_attack, "\"OffRoleId\":\"2003\"", "\"OffRoleId\":18446744073709551616");
  // The name alone already fills the limit for one string, so the document around it is certain to
  // exceed it.
  const std::string too_long = Replaced(battle_won, "\"OffRoleName\":\"Knight\"",
                                        "\"OffRoleName\":\"" + std::string(engine::wire_limits::kMaxStrBytes, 'K') + "\"");
  StartServer(Account("reports.json", [&](nlohmann::json& d) {
    // Taken by reference, as is each mail in the loop, so the changes land in the account the
    // server loads.
    nlohmann::json& mails = d["values"]["mails"]["records"];
    for (nlohmann::json& mail : mails) {
      const std::string id = mail["MailId"];
      if (id == "9201") mail["ContentText"] = result_99;
      if (id == "9202") mail["ContentText"] = too_long;
      if (id == "9206") mail["ContentText"] = id_past_64_bits;
    }
  }));
  EnterTheGame();
  // The language file is added by hand because this test does not enter through EnterOn.
  game::CLanguageMgr::Get().AddFileByResource("/language/lang_mail.xml");
  bool opened = false;
  eng_.Call("tap", [&] { opened = ui_touch::Touch("CMainRightDownFunUI/CMainDownFunPrefab/main_mail/0"); });
  auto* window = static_cast<CMailMainUI*>(CUIManage::Singleton().GetUIController("CMailMainUI"));
  ASSERT_TRUE(opened && Pump([&] { return window->IsShowing(); }));
  const struct {
    const char* mail_id;
    // The reason expected at the end of the console line; null marks the report that must open
    // normally.
    const char* why;  // none: read
  } cases[] = {
      {"9201", "BattleResult 99 is out of range (0..2)"},
      {"9202", "it carries no document"},
      {"9206", "OffRoleId is no id of 64 bits"},
      {"9203", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mail_id);
    eng_.Call("tap", [&] { Raise(EVTID::MAIL_SHOW_CONTENT, engine::Args(static_cast<int>(EMailType::Report), c.mail_id)); });
    CMailNormalBgPrefab* view = window->mail_info_frame.get();
    ASSERT_NE(view, nullptr);
    if (!c.why) {
      EXPECT_EQ(view->TypeName(), "CMailBattleReportNormalBattlePrefab");
      continue;
    }
    // A spoilt report still opens a view of its own, so the window never stays on the mail shown
    // before.
    EXPECT_EQ(view->TypeName(), "CMailBattleReportUnreadablePrefab");
    // The line names the mail and the reason, for example: CReportMailMsg: the report of mail 9202
    // cannot be read: it carries no document.
    EXPECT_TRUE(eng_.console().Has(std::string("CReportMailMsg: the report of mail ") + c.mail_id +
                                   " cannot be read: " + c.why));
  }
}

}  // namespace
