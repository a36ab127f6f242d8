// Alliance management end to end with alliance_officer.json: the member tab lists the server's
// members and a row's member menu appoints a diplomat or a captain; an applicant is accepted and
// counted; help all helps everyone and the bar's help button goes; the diplomacy tab searches and
// befriends; the advert comes back as a world line whose link opens the alliance; a territory is
// abandoned after the question.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/ui_alliance_main.h"
#include "game/script/alliance/alliance_member_list_mgr.h"
#include "game/script/alliance/alliance_relation_mgr.h"
#include "game/script/chat/chat_msg_mgr.h"
#include "game/script/common_interaction.h"
#include "engine/gui/rich_markup.h"
#include "game/script/game_event.h"
#include "game/script/hyperlink_processer.h"
#include "support/loopback_road.h"

namespace {

using namespace game;
using namespace ::testing;

// The two bar controls are whole paths. The prefixes below end in a slash and take a row or
// control name.
constexpr const char* kBarButton = "CMainRightDownFunUI/CMainDownFunPrefab/alliance/0";
constexpr const char* kHelpButton = "CMainRightDownFunUI/CMainDownFunPrefab/11";
constexpr const char* kInfo = "CAllianceInfoUI/CAllianceInfoPrefab_Self/";
constexpr const char* kMembers = "CAllianceMemberListUI/CAllianceMemberListPrefab/";
constexpr const char* kAppoint = "CAllianceAppointUI/CAllianceAppointPrefab/";
constexpr const char* kApply = "CAllianceApplyListUI/CAllianceApplyListPrefab/";
constexpr const char* kAssist = "CAllianceAssistUI/CAllianceAssistPrefab/";
// kRelation and kSearch are two pages of the same window: the search results come up on a page of
// their own, so the same row name must be looked for under the right prefix.
constexpr const char* kRelation = "CAllianceRelationUI/CAllianceRelationMainPrefab/";
constexpr const char* kSearch = "CAllianceRelationUI/CAllianceSearchPrefab/";
constexpr const char* kMenu = "CAllianceRelationOptionUI/CAllianceRelationOptionMainPrefab/";
constexpr const char* kRecruit = "CAllianceRecruitTipUI/CAllianceRecruitTipPrefab/";
constexpr const char* kTerritory = "CAllianceTerritoryUI/CAllianceTerritoryPrefab/";

// The tests here share the officer account, whose player is the chairman of Iron Wolves. They open
// windows by the bar button or by event and compare the screen, the managers and the messages the
// server received.
class AllianceManagementEndToEnd : public test_support::LoopbackRoad {
 protected:
  void SetUp() override {
    EnterOn("alliance_officer.json");
    eng_.events().ClearHistory();
  }
  // Pumps with the manual clock moving a frame each time, so that the caches' frame timers ask
  // the server for what the rows looked up.
  bool PumpFrames(const std::function<bool()>& done) {
    // Plain Pump leaves the clock alone. Waits for names that a cache fetches, such as a member's
    // or a holder's, need this variant, or the request might not go out.
    return Pump([&] {
      eng_.Advance(1.0 / 60);
      return done();
    });
  }
  // Opens the alliance window from the bar and waits for the alliance's name, so that callers can
  // read the info tab at once. The method returns void because ASSERT_TRUE leaves with a bare
  // return.
  void OpenOwnWindow() {
    ASSERT_TRUE(ui_touch::Touch(kBarButton));
    ASSERT_TRUE(Pump([&] { return Text(std::string(kInfo) + "100") == "Iron Wolves"; })) << Ids();
  }
};

// Appointing a team member Captain gives him a team of his own, its captain, and leaves every
// other member's position and team as they were; accepting an applicant makes him a member, and
// the window opened again counts him.
TEST_F(AllianceManagementEndToEnd, AnAppointedCaptainLeadsATeamOfHisOwnAndAnAcceptedApplicantIsCounted) {
  // The argument picks the tab: 2 is the member list, and 4, used further down, is diplomacy.
  Raise(EVTID::ALLIANCE_MAIN_OPEN, engine::Args(2));
  // Builds the path of a control in a member's row: row("2102", "101") ends in
  // "CAllianceMemberItemPrefab_2102/101", the position, while control 100 is the name and 10 opens
  // the menu.
  const auto row = [](const char* role, const char* control) {
    return std::string(kMembers) + "CAllianceMemberItemPrefab_" + role + "/" + control;
  };
  ASSERT_TRUE(PumpFrames([&] { return Text(row("2102", "100")) == "Carter"; })) << Ids();
  // Each member's position, and the team titles in their order.
  const auto positions = [&] {
    std::vector<std::string> out;
    for (const char* role : {"1001", "2101", "2102", "2103", "2104", "3101"}) out.push_back(Text(row(role, "101")));
    return out;
  };
  const std::vector<std::string> before = positions();
  EXPECT_THAT(before, ElementsAre("Leader", "Captain", "Team member", "Captain", "Member", "<none>"));
  // Carter is a plain team member under another captain, which is the case where a promotion has
  // to split him off into a new team.
  ASSERT_TRUE(ui_touch::Touch(row("2102", "10")));
  ASSERT_TRUE(PumpFrames([&] { return Showing("CInteractiveMenuUI"); })) << Ids();
  // The controller comes back as its base type, so the cast relies on the name matching the class;
  // the wait above makes sure the menu is there.
  auto* menu = static_cast<CInteractiveMenuUI*>(CUIManage::Singleton().GetUIController("CInteractiveMenuUI"));
  // The entry's place in the menu is searched by its type, not assumed, and -1 stands for not
  // found.
  int appoint = -1;
  for (std::size_t i = 0; i < menu->ui_main->arr_interaction.size(); ++i)
    if (menu->ui_main->arr_interaction[i]->inherit_type == EInteractiveType::Appointment) appoint = static_cast<int>(i);
  // Without this check a missing entry would build the path "0[-1]" and fail with a less telling
  // message.
  ASSERT_GE(appoint, 0);
  // The index in brackets picks one of several controls with the same number: with appoint at 1
  // the path reads "0[1]/0".
  ASSERT_TRUE(ui_touch::Touch("CInteractiveMenuUI/CInteractiveMenuPrefab/0[" + std::to_string(appoint) + "]/0"));
  ASSERT_TRUE(Pump([&] { return Showing("CAllianceAppointUI"); })) << Ids();
  // Item 4 of the window is Captain; the next test takes item 2, Diplomat.
  ASSERT_TRUE(ui_touch::Touch(std::string(kAppoint) + "CAllianceAppointItemPrefab_4/1"));
  // Both must hold: the window has closed and the row shows the new position, which arrives from
  // the server.
  ASSERT_TRUE(Pump([&] { return !Showing("CAllianceAppointUI") && Text(row("2102", "101")) == "Captain"; })) << Ids();
  // Compared with the list taken before, the third entry alone differs.
  EXPECT_THAT(positions(), ElementsAre("Leader", "Captain", "Captain", "Captain", "Member", "<none>"));
  // The new team's id is its captain's role id, so the title row ends in 2102 while the older team
  // keeps 11.
  EXPECT_EQ(Text(std::string(kMembers) + "CAllianceTeamTitlePrefab_2102/2"), "New team");
  EXPECT_EQ(Text(std::string(kMembers) + "CAllianceTeamTitlePrefab_11/2"), "Vanguard") << "Bowman's team stays";
  const CAllianceMemberListMgr& members = *g_game_client->mgr_alliance_members;
  // The same split as the manager sees it: Carter's team id is now his own role id, and 2101 still
  // belongs to team 11.
  EXPECT_EQ(members.GetMemberTeamId("2102"), "2102");
  EXPECT_EQ(members.GetMemberTeamId("2101"), "11");
  // The window must be gone before the bar button can be used to open it afresh on the info tab.
  Raise(EVTID::ALLIANCE_MAIN_CLOSE);

  // Fenn is accepted: the reopened window counts 25 of 50 and lists him among the members.
  OpenOwnWindow();
  // The count before the acceptance, against which the 25 further down is measured.
  EXPECT_EQ(Text(std::string(kInfo) + "103"), "24/50");
  ASSERT_TRUE(ui_touch::Touch(std::string(kInfo) + "CAllianceMainOpItemPrefab_3/9"));
  ASSERT_TRUE(Pump([&] { return Has(std::string(kApply) + "CAllianceApplyListItemPrefab_3101/2"); })) << Ids();
  ASSERT_TRUE(ui_touch::Touch(std::string(kApply) + "CAllianceApplyListItemPrefab_3101/2"));
  // The accepted applicant's row is removed, so the lookup turns null; this is the sign that the
  // answer has been handled.
  ASSERT_TRUE(Pump([&] { return ui_touch::Lookup(std::string(kApply) + "CAllianceApplyListItemPrefab_3101/2") == nullptr; }));
  // Closes the application list and the alliance window beneath it together. The wait for both
  // matters, because OpenOwnWindow would otherwise be satisfied by the old window's text.
  CUIManage::Singleton().CloseStack();
  ASSERT_TRUE(Pump([&] { return !Showing("CAllianceApplyListUI") && !Showing(CMyAllianceMainUI::kTypeName); })) << Ids();
  OpenOwnWindow();
  // The reopened window may first show the old count, so the new one is waited for.
  ASSERT_TRUE(Pump([&] { return Text(std::string(kInfo) + "103") == "25/50"; })) << Text(std::string(kInfo) + "103");
  EXPECT_TRUE(Has(std::string(kInfo) + "CAllianceMainOpItemPrefab_3/9")) << "Gale still waits";
  Raise(EVTID::ALLIANCE_MAIN_OPEN, engine::Args(2));
  ASSERT_TRUE(PumpFrames([&] { return Text(row("3101", "100")) == "Fenn"; })) << Ids();
  EXPECT_EQ(Text(row("3101", "101")), "Member");
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(AllianceManagementEndToEnd, TheMemberTabListsTheServersMembersAndTheMenuAppointsADiplomat) {
  Raise(EVTID::ALLIANCE_MAIN_OPEN, engine::Args(2));
  // Control 101, the position, is enough to know that the list is there. The name in control 100
  // comes later from the role cache and is waited for separately.
  ASSERT_TRUE(Pump([&] { return Has(std::string(kMembers) + "CAllianceMemberItemPrefab_2104/101"); })) << Ids();
  EXPECT_EQ(Top(), CMyAllianceMainUI::kTypeName);
  EXPECT_EQ(Text(std::string(kMembers) + "CAllianceTeamTitlePrefab_11/2"), "Vanguard");
  EXPECT_EQ(Text(std::string(kMembers) + "CAllianceTeamTitlePrefab_12/2"), "Rearguard");
  // Control 10 opens the member menu, and a player has no menu for himself.
  EXPECT_FALSE(Has(std::string(kMembers) + "CAllianceMemberItemPrefab_1001/10")) << "the own Chairman row";
  ASSERT_TRUE(PumpFrames([&] { return Text(std::string(kMembers) + "CAllianceMemberItemPrefab_2104/100") == "Edda"; }))
      << "the role cache answers";
  EXPECT_EQ(Text(std::string(kMembers) + "CAllianceMemberItemPrefab_2104/101"), "Member");
  ASSERT_TRUE(ui_touch::Touch(std::string(kMembers) + "CAllianceMemberItemPrefab_2104/10"));
  ASSERT_TRUE(PumpFrames([&] { return Showing("CInteractiveMenuUI"); })) << Ids();
  auto* menu = static_cast<CInteractiveMenuUI*>(CUIManage::Singleton().GetUIController("CInteractiveMenuUI"));
  int appoint = -1;
  // The same search by type as in the captain test, since the menu's entries are not counted on to
  // keep their places.
  for (std::size_t i = 0; i < menu->ui_main->arr_interaction.size(); ++i)
    if (menu->ui_main->arr_interaction[i]->inherit_type == EInteractiveType::Appointment) appoint = static_cast<int>(i);
  ASSERT_GE(appoint, 0) << "the chairman may appoint";
  ASSERT_TRUE(ui_touch::Touch("CInteractiveMenuUI/CInteractiveMenuPrefab/0[" + std::to_string(appoint) + "]/0"));
  ASSERT_TRUE(Pump([&] { return Showing("CAllianceAppointUI"); })) << Ids();
  ASSERT_TRUE(ui_touch::Touch(std::string(kAppoint) + "CAllianceAppointItemPrefab_2/1"));
  // The position in the list changes after the server has answered, so the closed window alone
  // would not prove the appointment.
  ASSERT_TRUE(Pump([&] {
    return !Showing("CAllianceAppointUI") && Text(std::string(kMembers) + "CAllianceMemberItemPrefab_2104/101") == "Diplomat";
  })) << Ids();
  const auto sent = Sent<CProtoC2SAllianceAppoint>(MSGID::C2S_ALLIANCE_APPOINT);
  // The fallbacks "" and -1 differ from the expected values, so a field that was not sent fails
  // the check.
  EXPECT_EQ(sent.AppointRoleId.value_or(""), "2104");
  EXPECT_EQ(sent.Position.value_or(-1), 2);
  // An exact count for the whole test, so one more refresh of the list would fail here.
  EXPECT_EQ(server_->CountOf(MSGID::C2S_GET_ALLIANCE_MEMBER_LIST), 2);
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(AllianceManagementEndToEnd, AnApplicantIsAcceptedHelpAllHelpsAndATerritoryIsAbandoned) {
  OpenOwnWindow();
  // Controls 9 and 3 belong together: item 3 of the info tab is the applications entry, and it
  // shows while somebody is waiting.
  ASSERT_TRUE(Has(std::string(kInfo) + "CAllianceMainOpItemPrefab_3/9")) << "two applications wait";
  ASSERT_TRUE(ui_touch::Touch(std::string(kInfo) + "CAllianceMainOpItemPrefab_3/9"));
  ASSERT_TRUE(Pump([&] { return Top() == "CAllianceApplyListUI"; })) << Ids();
  // Controls 300 and 301 tell rows apart by place: the first row shows 300, the next 301. After
  // 3101 has gone, 3102 must still show 300.
  EXPECT_TRUE(Has(std::string(kApply) + "CAllianceApplyListItemPrefab_3102/300")) << "the newest first";
  EXPECT_TRUE(Has(std::string(kApply) + "CAllianceApplyListItemPrefab_3101/301"));
  ASSERT_TRUE(ui_touch::Touch(std::string(kApply) + "CAllianceApplyListItemPrefab_3101/2"));
  ASSERT_TRUE(Pump([&] { return ui_touch::Lookup(std::string(kApply) + "CAllianceApplyListItemPrefab_3101/2") == nullptr; }));
  // The row's going does not by itself say that the applicant got in, so the refusal for a full
  // alliance is ruled out.
  EXPECT_THAT(Tooltips(), Not(Contains("The alliance is full"))) << "accepted";
  EXPECT_TRUE(Has(std::string(kApply) + "CAllianceApplyListItemPrefab_3102/300")) << "the one left, first";
  // Goes back one window, to the alliance window beneath, where CloseStack would have closed that
  // one too.
  CUIManage::Singleton().Return();

  // Help: two others ask, so the bar's help button shows; help all leaves none.
  ASSERT_TRUE(Pump([&] { return Top() == CMyAllianceMainUI::kTypeName; })) << Ids();
  EXPECT_TRUE(Has(kHelpButton));
  ASSERT_TRUE(ui_touch::Touch(std::string(kInfo) + "CAllianceMainOpItemPrefab_1/9"));
  ASSERT_TRUE(Pump([&] { return Has(std::string(kAssist) + "CAllianceAssistOtherPrefab_9001/4"); })) << Ids();
  // Either will do: the empty mark for the player's own requests, or a row for the second request,
  // 9002.
  EXPECT_TRUE(Has(std::string(kAssist) + "CAllianceAssistEmptyPrefab/0") ||
              ui_touch::Lookup(std::string(kAssist) + "CAllianceAssistOtherPrefab_9002/4"));
  // The helper's counter, read before and after: it goes from 200 to 300 of 1,000 for the two
  // requests helped.
  EXPECT_EQ(Text(std::string(kAssist) + "7"), "200/1,000");
  ASSERT_TRUE(ui_touch::Touch(std::string(kAssist) + "1"));
  ASSERT_TRUE(Pump([&] { return Text(std::string(kAssist) + "7") == "300/1,000"; })) << Ids();
  EXPECT_THAT(Tooltips(), Contains("You helped every member"));
  // One message carries both requests, so the list must hold two ids.
  EXPECT_EQ(Sent<CProtoC2SAllianceAssistAll>(MSGID::C2S_ALLIANCE_ASSIST_ALL).AssistUid.size(), 2u);
  // Nobody is left to help, so the button on the main bar has to go although the assist window is
  // still open.
  EXPECT_FALSE(Has(kHelpButton));
  CUIManage::Singleton().Return();

  // Territories: two own and two recommended; the first own one goes after the question.
  ASSERT_TRUE(Pump([&] { return Top() == CMyAllianceMainUI::kTypeName; })) << Ids();
  ASSERT_TRUE(ui_touch::Touch(std::string(kInfo) + "CAllianceMainOpItemPrefab_4/9"));
  // Waits for the last of the four rows, after which the earlier ones can be read without another
  // wait.
  ASSERT_TRUE(Pump([&] { return Has(std::string(kTerritory) + "CAllianceTerritoryItemPrefab_4/108"); })) << Ids();
  EXPECT_EQ(Text(std::string(kTerritory) + "CAllianceTerritoryTitlePrefab_1/6"), "Territories 2/5");
  EXPECT_EQ(Text(std::string(kTerritory) + "CAllianceTerritoryItemPrefab_1/100"), "Farm Lv.1");
  EXPECT_EQ(Text(std::string(kTerritory) + "CAllianceTerritoryItemPrefab_1/106"), "X:130 Y:90");
  // Row 3 has no holder and shows its text at once. Row 4 has one, whose name is fetched, so it
  // gets a wait with the clock moving below.
  EXPECT_EQ(Text(std::string(kTerritory) + "CAllianceTerritoryItemPrefab_3/108"), "Nobody");
  EXPECT_TRUE(Has(std::string(kTerritory) + "CAllianceTerritoryItemPrefab_4/110")) << "another's territory can be shared";
  ASSERT_TRUE(PumpFrames([&] { return Text(std::string(kTerritory) + "CAllianceTerritoryItemPrefab_4/108") == "Wolves"; }))
      << "the alliance cache names the holder";
  // Control 102 abandons the territory, but first a question comes up; the message goes out after
  // its OK.
  ASSERT_TRUE(ui_touch::Touch(std::string(kTerritory) + "CAllianceTerritoryItemPrefab_1/102"));
  ASSERT_TRUE(Pump([&] { return eng_.dialogs().Shown() != nullptr; }));
  // An ASSERT inside the lambda leaves the lambda, not the test. If the tap fails, the wait below
  // fails too, as the count stays at 2/5.
  eng_.Call("ok", [&] { ASSERT_TRUE(eng_.dialogs().TapOk()); });
  ASSERT_TRUE(Pump([&] { return Text(std::string(kTerritory) + "CAllianceTerritoryTitlePrefab_1/6") == "Territories 1/5"; }))
      << Ids();
  EXPECT_EQ(Sent<CProtoC2SAllianceTerritoryAbandon>(MSGID::C2S_ALLIANCE_TERRITORY_ABANDON).TerritoryId.value_or(""), "8001");
  // Two requests for the list in this test, an exact count that catches needless refreshes.
  EXPECT_EQ(server_->CountOf(MSGID::C2S_ALLIANCE_TERRITORY_CHECK), 2);
  EXPECT_TRUE(server_->failures().empty());
}

TEST_F(AllianceManagementEndToEnd, TheDiplomacyTabSearchesAndBefriendsAndTheAdvertsLinkOpensTheAlliance) {
  Raise(EVTID::ALLIANCE_MAIN_OPEN, engine::Args(4));
  // These rows have no underscore before the alliance id, unlike the other rows in this file.
  ASSERT_TRUE(Pump([&] { return Has(std::string(kRelation) + "CAllianceRelationItemPrefab3001/100"); })) << Ids();
  // Control 3 is the search field and 5 its button; the answer shows on the search page.
  ASSERT_TRUE(ui_touch::Type(std::string(kRelation) + "3", "Vip"));
  ASSERT_TRUE(ui_touch::Touch(std::string(kRelation) + "5"));
  ASSERT_TRUE(Pump([&] { return Has(std::string(kSearch) + "CAllianceRelationItemPrefab3003/1"); })) << Ids();
  ASSERT_TRUE(ui_touch::Touch(std::string(kSearch) + "CAllianceRelationItemPrefab3003/1"));
  ASSERT_TRUE(Pump([&] { return Showing("CAllianceRelationOptionUI"); }));
  // The text is checked before the touch, so that item 2 is known to be the friendly entry. Its
  // number is also the relation the message carries further down.
  EXPECT_EQ(Text(std::string(kMenu) + "CAllianceRelationOptionItemPrefab_2/0"), "Mark friendly");
  ASSERT_TRUE(ui_touch::Touch(std::string(kMenu) + "CAllianceRelationOptionItemPrefab_2/0"));
  // The wait is on the manager, which holds the relation for the other screens as well.
  ASSERT_TRUE(Pump([&] { return g_game_client->mgr_alliance_relation->GetAllianceInfo("3003") == EAllianceRelation::Friendly; }))
      << Ids();
  EXPECT_FALSE(Showing("CAllianceRelationOptionUI"));
  const auto set = Sent<CProtoC2SSetAllianceRelation>(MSGID::C2S_SET_ALLIANCE_RELATION);
  EXPECT_EQ(set.AllianceUid.value_or(""), "3003");
  EXPECT_EQ(set.Relation.value_or(0), 2);

  // The advert: the text and the alliance's link come back as a world line.
  Raise(EVTID::ALLIANCE_RECRUIT_UI_OPEN);
  // No Pump here: the event opens the dialog before Raise returns.
  ASSERT_TRUE(Showing("CAllianceRecruitTipUI"));
  ASSERT_TRUE(ui_touch::Type(std::string(kRecruit) + "1", "Strong wolves wanted"));
  ASSERT_TRUE(ui_touch::Touch(std::string(kRecruit) + "6"));
  // Points into the chat manager's list and is not owned here. It stays null until the line has
  // come back.
  const CChatMsg* advert = nullptr;
  ASSERT_TRUE(Pump([&] {
    // List 1 is the world channel, the same number the sent message names as its channel.
    for (const CChatMsg* m : g_game_client->mgr_chat->GetOneMsgList(1))
      if (m->GetContent().find("Strong wolves wanted") != std::string::npos) advert = m;
    return advert != nullptr;
  })) << Ids();
  const auto share = Sent<CProtoClient2LogicShare>(MSGID::C2S_PLAYER_SHARE);
  EXPECT_EQ(share.NClient2LogicChat.Channel.value_or(0), 1) << "the world channel";
  // Fatal, because the next line reads element 0.
  ASSERT_EQ(share.NClient2LogicChat.ChatExParm.size(), 1u);
  // The parameter must name the alliance by its id, 5001, which is what the link needs to open it
  // later.
  EXPECT_THAT(share.NClient2LogicChat.ChatExParm[0].Content.value_or(""), HasSubstr(">/21>/5001>/alliance_ads_desc"));
  EXPECT_TRUE(Showing("CAllianceRecruitTipUI")) << "sending leaves the dialog open";
  // Parses the links out of the line as it came back, so the check covers the round trip and not
  // just what was sent.
  const auto links = engine::RichLinks(advert->GetContent());
  ASSERT_EQ(links.size(), 1u) << advert->GetContent();
  EXPECT_THAT(links[0].payload, HasSubstr("5001"));
  // Both windows are closed first. Otherwise the alliance window could already be on top, and the
  // wait after the link would prove nothing.
  Raise(EVTID::ALLIANCE_RECRUIT_UI_CLOSE);
  Raise(EVTID::ALLIANCE_MAIN_CLOSE);
  eng_.Call("link", [&] { g_game_client->hyper_link_processer->Process(links[0].payload); });
  ASSERT_TRUE(Pump([&] { return Top() == CMyAllianceMainUI::kTypeName; })) << Ids();
  EXPECT_TRUE(server_->failures().empty());
}

}  // namespace
