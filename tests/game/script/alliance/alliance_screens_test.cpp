// The alliance screens driven as a player drives them: the window's two forms and its tabs, the
// info tab's translation, the create screen's steps and checks, the flag editor, the power matrix
// and the gift screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/gui/rich_markup.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/ui_touch.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/alliance/alliance_gift_mgr.h"
#include "game/script/alliance/alliance_privilege_mgr.h"
#include "game/script/alliance/ui_alliance_change_info.h"
#include "game/script/alliance/ui_alliance_main.h"
#include "game/script/alliance/ui_alliance_privilege.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/chat/translate_mgr.h"
#include "support/out_of_range.h"
#include "support/player_in_game.h"

namespace {

using namespace game;
using namespace ::testing;

// Paths of controls on the screen: the window, its prefab, then the control's number. A list row
// adds its own prefab name with an index in between. The own and the other alliance's page use the
// same numbers, so the same checks work with either prefix.
constexpr const char* kInfo = "CAllianceInfoUI/CAllianceInfoPrefab_Self/";
constexpr const char* kOther = "CAllianceOtherInfoUI/CAllianceInfoPrefab_Other/";
constexpr const char* kChange = "CAllianceChangeInfoUI/CAllianceChangeInfoPrefab/";
constexpr const char* kFlag = "CAllianceFlagUI/CAllianceFlagPrefab/";
constexpr const char* kPowers = "CAlliancePrivilegeUI/CAlliancePrivilegePrefab/";
constexpr const char* kGift = "CAllianceGiftUI/CAllianceGiftMainPrefab/";

// Each test works on real windows: it raises open events, delivers server replies and taps
// controls by path, then reads the labels, images and requests that result.
class AllianceScreens : public test_support::PlayerInGame {
 protected:
  void SetUp() override {
    EnterGame({"/language/lang_alliance.xml", "/language/lang_common_messagebox.xml"});
    // The detail reply names the chairman by role id and carries no name, yet the info page shows
    // this name for him.
    Player().name = "Knight";
    ClearHistories();
  }
  // A detail reply of the alliance, as the server sends it, with the player's position there.
  void Detail(const char* uid, const char* name, int position, const char* intro = "Hold the river.",
              int applications = 0) {
    CProtoS2CQueryAllianceDetailResp reply;
    reply.Result = 0;
    CProtoAllianceBaseData& base = reply.AllianceDetailData.AllianceBaseData;
    base.AllianceUid = uid;
    base.Name = name;
    // Shown as 37/50; the limit of 50 is not part of the reply.
    base.MemberNum = 37;
    base.JoinType = 2;
    base.FlagId = 909;
    base.LangId = 1;
    // Both figures travel as decimal text. They lie on either side of the point where a number is
    // shortened: 10^10 becomes "10B", one less is written out with separators.
    base.DevelopmentVal = "10000000000";
    base.Atk = "9999999999";
    reply.AllianceDetailData.ChairmanRoleId = "1001";
    reply.AllianceDetailData.Intro = intro;
    reply.AllianceDetailData.ReqType = 1;
    // The player's position in the alliance of this detail. Together with the powers granted it
    // decides which operations the page offers.
    reply.AllianceDetailData.OperatorPosition = position;
    reply.AllianceDetailData.ApplyNum = applications;
    Arrive(MSGID::S2C_QUERY_ALLIANCE_DETAIL_RESP, reply);
  }
};

TEST_F(AllianceScreens, TheOpenEventPicksTheFormByUidAndReselectingATabDoesNothing) {
  Player().alliance_uid = "5001";
  // The arguments are the tab and, optionally, a uid. Without a uid the own form opens, and the
  // window keeps no uid either.
  Raise(EVTID::ALLIANCE_MAIN_OPEN, engine::Args(1));
  EXPECT_EQ(Top(), CMyAllianceMainUI::kTypeName);
  auto* own = dynamic_cast<CMyAllianceMainUI*>(CUIManage::Singleton().GetUIController(CMyAllianceMainUI::kTypeName));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->tab_type, 1);
  EXPECT_EQ(own->alliance_uid, std::nullopt);
  EXPECT_EQ(own->alliance_tabs.size(), 4u);
  // Opening asks the server once for the detail; the labels below are read after the reply has
  // arrived.
  EXPECT_EQ(SentCount(MSGID::C2S_QUERY_ALLIANCE_DETAIL), 1);
  Detail("5001", "Iron Wolves", 1);
  EXPECT_EQ(At(std::string(kInfo) + "100")->text, "Iron Wolves");
  EXPECT_EQ(At(std::string(kInfo) + "103")->text, "37/50");
  EXPECT_EQ(At(std::string(kInfo) + "101")->text, g_fnMakeRoleName("Knight", Player().GetBindName()));
  // Flag 909 has background 0 and symbol 9, which are the images c0 and a9.
  EXPECT_EQ(At(std::string(kInfo) + "300")->image, "/image/icon/alliance/alliance_c0.png");
  EXPECT_EQ(At(std::string(kInfo) + "302")->image, "/image/icon/alliance/alliance_a9.png");
  EXPECT_EQ(At(std::string(kInfo) + "105")->text, "10B") << "10^10 takes a unit";
  EXPECT_EQ(At(std::string(kInfo) + "106")->text, "9,999,999,999");
  EXPECT_FALSE(At(std::string(kInfo) + "10")->visible) << "no join button in an alliance";

  // Selecting the tab that is already current must not reload it, or every repeated tap would cost
  // a request.
  eng_.Call("tab", [&] { own->alliance_main_bg->SelOneTab(ValueKey(1)); });
  EXPECT_EQ(SentCount(MSGID::C2S_QUERY_ALLIANCE_DETAIL), 1) << "the current tab again: no call";
  // The tab number still moves to 2, so the window remembers the choice even though no page can be
  // shown for it.
  eng_.Call("tab", [&] { own->OpenSubPage(2); });
  EXPECT_EQ(own->tab_type, 2) << "a page without a registered controller opens nothing";

  // With a uid the other form opens, on top of the own one. The query count runs on from the first
  // opening, hence 2.
  Raise(EVTID::ALLIANCE_MAIN_OPEN, engine::Args(0, "3001"));
  EXPECT_EQ(Top(), COtherAllianceMainUI::kTypeName);
  auto* other =
      dynamic_cast<COtherAllianceMainUI*>(CUIManage::Singleton().GetUIController(COtherAllianceMainUI::kTypeName));
  EXPECT_EQ(other->alliance_tabs.size(), 2u);
  EXPECT_EQ(other->alliance_uid, "3001");
  EXPECT_EQ(SentCount(MSGID::C2S_QUERY_ALLIANCE_DETAIL), 2);

  // A link's uid that is no whole decimal id opens nothing and sends nothing.
  Raise(EVTID::ALLIANCE_MAIN_CLOSE);
  // A trailing letter, a sign, and twenty digits, which is more than an unsigned 64-bit number can
  // hold. The window was closed first, so finding the other form on top could only come from one
  // of these.
  for (const char* bad : {"12a", "-3", "99999999999999999999"}) {
    Raise(EVTID::ALLIANCE_MAIN_OPEN, engine::Args(0, bad));
    EXPECT_NE(Top(), COtherAllianceMainUI::kTypeName) << bad;
  }
  EXPECT_EQ(SentCount(MSGID::C2S_QUERY_ALLIANCE_DETAIL), 2);
}

TEST_F(AllianceScreens, TheOwnGridFollowsTheOperatorsPowersAndThePendingApplications) {
  Player().alliance_uid = "5001";
  Raise(EVTID::ALLIANCE_MAIN_OPEN, engine::Args(1));
  // Tries the operations from 7 down to 1 and keeps those whose button exists; At gives null for a
  // control that is not there. The order of the result is the order of trying, not the order on
  // the screen.
  const auto grid = [] {
    std::vector<int> sorts;
    for (int sort = 7; sort >= 1; --sort)
      if (At(std::string(kInfo) + "CAllianceMainOpItemPrefab_" + std::to_string(sort) + "/9")) sorts.push_back(sort);
    return sorts;
  };
  // Position 3 gets the powers 1, 6 and 7; position 0 gets none, which the plain member's case
  // below relies on.
  Grant({{1, {3}}, {6, {3}}, {7, {3}}});
  Detail("5001", "Iron Wolves", 3, "", 0);
  EXPECT_THAT(grid(), ElementsAre(7, 6, 5, 4, 2, 1)) << "no application pending";
  // Two pending applications bring in operation 3. It needs both a pending application and the
  // power to handle it.
  Detail("5001", "Iron Wolves", 3, "", 2);
  EXPECT_THAT(grid(), ElementsAre(7, 6, 5, 4, 3, 2, 1));
  // Two applications are still pending, but without powers the operations 7, 5 and 3 go. What
  // remains is open to every member.
  Detail("5001", "Iron Wolves", 0, "", 2);
  EXPECT_THAT(grid(), ElementsAre(6, 4, 2, 1)) << "a plain member";
  // The own page opened while another alliance's detail is held shows that one's operations.
  Detail("3001", "Wolves", 0);
  EXPECT_THAT(grid(), IsEmpty());
  EXPECT_EQ(At(std::string(kInfo) + "100")->text, "Wolves");

  // Brings the own alliance back, since the grid was just empty and there would be no button to
  // tap.
  Detail("5001", "Iron Wolves", 0);
  ASSERT_TRUE(ui_touch::Touch(std::string(kInfo) + "CAllianceMainOpItemPrefab_2/9"));
  EXPECT_EQ(Top(), "CAllianceGiftUI");
}

TEST_F(AllianceScreens, TheListOpensOnItsReplyAndOffersNoJoinButtonForAClosedAlliance) {
  const std::string list = "CAllianceListUI/CAllianceListPrefab/";
  CProtoS2CGetRecommendAllianceListResp reply;
  reply.Result = 0;
  // The screen opens on the reply itself; no open event is raised here.
  Arrive(MSGID::S2C_GET_RECOMMEND_ALLIANCE_LIST_RESP, reply);
  ASSERT_EQ(Top(), "CAllianceListUI");
  EXPECT_TRUE(At(list + "103")->visible) << "an empty list says so";
  Raise(EVTID::ALLIANCE_LIST_CLOSE);
  // The closed alliance, join type 4, is sent first, and both have 10 members. The open one still
  // takes the first row, so the join type breaks the tie. Rows are numbered from 1 in the order
  // shown.
  for (const auto& [uid, join] : std::vector<std::pair<const char*, int>>{{"1", 4}, {"2", 1}}) {
    CProtoAllianceBaseData& a = reply.AddAllianceBaseData();
    a.AllianceUid = uid;
    a.JoinType = join;
    a.MemberNum = 10;
  }
  Arrive(MSGID::S2C_GET_RECOMMEND_ALLIANCE_LIST_RESP, reply);
  EXPECT_FALSE(At(list + "103")->visible);
  EXPECT_TRUE(At(list + "CAllianceListItemPrefab_1/2")->visible) << "Anyone first at equal members";
  EXPECT_FALSE(At(list + "CAllianceListItemPrefab_2/2")->visible) << "closed: no join button";
  // Row 2 is alliance "1", and the event line "0 1" is tab 0 followed by that uid.
  ASSERT_TRUE(ui_touch::Touch(list + "CAllianceListItemPrefab_2/1"));
  EXPECT_THAT(RaisedLines(EVTID::ALLIANCE_MAIN_OPEN), ElementsAre("0 1")) << "its detail still opens";
  // A failed list reply shows its tooltip and opens nothing.
  Raise(EVTID::ALLIANCE_MAIN_CLOSE);
  // The list has to be closed before the failed reply, or it would still be on top and the check
  // could not tell whether the reply opened it.
  Raise(EVTID::ALLIANCE_LIST_CLOSE);
  eng_.events().ClearHistory();
  // The reply still carries both alliances; the code alone decides that they are not shown.
  reply.Result = 24;
  Arrive(MSGID::S2C_GET_RECOMMEND_ALLIANCE_LIST_RESP, reply);
  EXPECT_NE(Top(), "CAllianceListUI");
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("EAllianceError_HasAlliance")));
}

TEST_F(AllianceScreens, AnotherAlliancesPageOffersTheRelationButtonsOnlyWithDiplomacy) {
  Player().alliance_uid = "5001";
  // The position in the own alliance. Setting relations depends on this one and not on the 0 in
  // the detail below, which is the player's position in the foreign alliance.
  Player().alliance_position = 2;
  Raise(EVTID::ALLIANCE_MAIN_OPEN, engine::Args(0, "3001"));
  Detail("3001", "Wolves", 0, "Traders.");
  EXPECT_EQ(At(std::string(kOther) + "CAllianceMainOpItemPrefab_1/9"), nullptr) << "no Diplomacy";
  Grant({{20, {2}}});
  // The power was granted while the page was open; the update event makes the page build its
  // buttons again.
  Raise(EVTID::ALLIANCE_INFO_UPDATE);
  ASSERT_NE(At(std::string(kOther) + "CAllianceMainOpItemPrefab_1/9"), nullptr);
  EXPECT_EQ(At(std::string(kOther) + "CAllianceMainOpItemPrefab_1/9")->text, g_fnStringFormat("ralation_menu_friendly"));
  ASSERT_TRUE(ui_touch::Touch(std::string(kOther) + "CAllianceMainOpItemPrefab_1/9"));
  EXPECT_EQ(SentCount(MSGID::C2S_SET_ALLIANCE_RELATION), 1);
  // The tap only sent a request. The relation changes with the server's push, and the button then
  // turns from making the friendship to cancelling it.
  CProtoAllianceRelationData push;
  push.AllianceUid = "3001";
  push.Time = static_cast<uint32_t>(kNow);
  push.Relation = 2;
  Arrive(MSGID::S2C_NOTIFY_ALLIANCE_RELATION, push);
  EXPECT_EQ(At(std::string(kOther) + "CAllianceMainOpItemPrefab_1/9")->text,
            g_fnStringFormat("ralation_menu_cancel_friendly"));
  // A relation puts its own line and an empty line in front of the introduction.
  EXPECT_EQ(At(std::string(kOther) + "120")->text, g_fnStringFormat("alliance_relation_friendly") + "\n\nTraders.");
}

// An introduction is the players' text: markup in it shows as plain text on the own and on another
// alliance's page, no link to tap, and bytes that are not UTF-8 never reach the label.
TEST_F(AllianceScreens, AnIntroductionShowsAsPlainTextOnBothPages) {
  // Holds a link, an image, a colour and a stray angle bracket. The final byte C3 begins a
  // two-byte UTF-8 character that is never completed.
  constexpr const char* kMarkup = "Join /l:us/dg'https://example.org'</i:/image/x.png<now /c#FF#FF#00#00red\xC3";
  // The tags are gone while the text around them stays, including the image path and the colour
  // digits, which now are ordinary letters. The broken byte became U+FFFD, the bytes EF BF BD.
  constexpr const char* kPlain = "Join us/image/x.pngnow #FF#FF#00#00red\xEF\xBF\xBD";
  Player().alliance_uid = "5001";
  Raise(EVTID::ALLIANCE_MAIN_OPEN, engine::Args(1));
  Detail("5001", "Iron Wolves", 1, kMarkup);
  EXPECT_EQ(At(std::string(kInfo) + "120")->text, kPlain);
  Raise(EVTID::ALLIANCE_MAIN_CLOSE);
  Raise(EVTID::ALLIANCE_MAIN_OPEN, engine::Args(0, "3001"));
  Detail("3001", "Wolves", 0, kMarkup);
  EXPECT_EQ(At(std::string(kOther) + "120")->text, kPlain);
  // Asked of the markup parser as well, so the label holds nothing that it would turn into
  // something to tap.
  EXPECT_TRUE(engine::RichLinks(At(std::string(kOther) + "120")->text).empty());
}

// A member count past the alliance's limit or below zero, and a power below zero, are refused and
// the held page stays; the figures at the edges are taken.
TEST_F(AllianceScreens, AMemberCountOrPowerOutOfRangeIsRefusedAndThePageStays) {
  Player().alliance_uid = "5001";
  Raise(EVTID::ALLIANCE_MAIN_OPEN, engine::Args(1));
  // Members may run from 0 to 50, and power has a lower bound only. The last row is the smallest
  // signed 64-bit number, so the check also has to cope with the end of the range.
  const struct {
    int members;
    const char* power;
    const char* line;  // none: taken
  } cases[] = {
      {-5, "0", "CProtoAllianceBaseData.MemberNum -5 is out of range (0..50)"},
      {51, "0", "CProtoAllianceBaseData.MemberNum 51 is out of range (0..50)"},
      {50, "0", nullptr},
      {0, "-1", "CProtoAllianceBaseData.Atk -1 is out of range (0..)"},
      {0, "-9223372036854775808", "CProtoAllianceBaseData.Atk -9223372036854775808 is out of range (0..)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.members) + " " + c.power);
    // Sets the page back for each case. The accepted row leaves "Renamed" and 50/50 behind, and
    // the rows after it would otherwise start from that.
    Detail("5001", "Iron Wolves", 1);
    ASSERT_EQ(At(std::string(kInfo) + "103")->text, "37/50");
    ASSERT_EQ(At(std::string(kInfo) + "106")->text, "9,999,999,999");
    // Emptied so that the line found below was written for this case.
    eng_.console().Clear();
    CProtoS2CQueryAllianceDetailResp reply;
    reply.Result = 0;
    reply.AllianceDetailData.AllianceBaseData.AllianceUid = "5001";
    // The name changes together with the bad figure. If the page still says "Iron Wolves", the
    // reply was refused as a whole and not just in the one field.
    reply.AllianceDetailData.AllianceBaseData.Name = "Renamed";
    reply.AllianceDetailData.AllianceBaseData.MemberNum = c.members;
    reply.AllianceDetailData.AllianceBaseData.Atk = c.power;
    Arrive(MSGID::S2C_QUERY_ALLIANCE_DETAIL_RESP, reply);
    if (!c.line) {
      EXPECT_EQ(At(std::string(kInfo) + "103")->text, "50/50");
      EXPECT_EQ(At(std::string(kInfo) + "100")->text, "Renamed");
      continue;
    }
    EXPECT_TRUE(eng_.console().Has(
        test_support::OutOfRangeLine<CProtoS2CQueryAllianceDetailResp>(MSGID::S2C_QUERY_ALLIANCE_DETAIL_RESP, c.line)));
    EXPECT_EQ(At(std::string(kInfo) + "103")->text, "37/50");
    EXPECT_EQ(At(std::string(kInfo) + "106")->text, "9,999,999,999");
    EXPECT_EQ(At(std::string(kInfo) + "100")->text, "Iron Wolves");
  }
}

TEST_F(AllianceScreens, ASecondTranslateTapShowsTheWrittenDescriptionWithoutARequest) {
  Player().alliance_uid = "5001";
  Raise(EVTID::ALLIANCE_MAIN_OPEN, engine::Args(1));
  Detail("5001", "Iron Wolves", 1, "Hold the river.");
  ASSERT_TRUE(ui_touch::Touch(std::string(kInfo) + "11"));
  ASSERT_EQ(eng_.translation().Pending(), 1u);
  // The answer is only prepared here; the page changes when Poll delivers it, so the request
  // really is open in between.
  eng_.translation().SetAnswer("Hold the river.", "Tenez la riviere.");
  eng_.Call("answer", [&] { eng_.translation().Poll(); });
  EXPECT_EQ(At(std::string(kInfo) + "120")->text, "Tenez la riviere.");
  EXPECT_EQ(At(std::string(kInfo) + "11")->image, "/image/gui_2/news_fanyi01.png");
  // Emptied so that an empty log after the second tap proves that nothing was asked.
  eng_.translation().ClearLog();
  ASSERT_TRUE(ui_touch::Touch(std::string(kInfo) + "11"));
  EXPECT_EQ(At(std::string(kInfo) + "120")->text, "Hold the river.");
  EXPECT_EQ(eng_.translation().Pending(), 0u);
  EXPECT_TRUE(eng_.translation().Log().empty());
  // Edit mode loads the description as written, not the translation shown.
  ASSERT_TRUE(ui_touch::Touch(std::string(kInfo) + "11"));
  EXPECT_EQ(At(std::string(kInfo) + "120")->text, "Tenez la riviere.") << "the cached translation at once";
  // Argument 2 opens the screen for editing the alliance, 1 for creating one. Loading the
  // translated text here would let the player save it over the written one.
  Raise(EVTID::ALLIANCE_CHANGE_INFO_OPEN, engine::Args(2));
  EXPECT_EQ(At(std::string(kChange) + "202")->text, "Hold the river.");
}

// A translation belongs to the description it was made of: the next alliance's detail shows its
// own text and the untranslated button.
TEST_F(AllianceScreens, TheDetailOfAnotherAllianceAfterATranslationShowsItsOwnTextUntranslated) {
  Player().alliance_uid = "5001";
  Raise(EVTID::ALLIANCE_MAIN_OPEN, engine::Args(1));
  Detail("5001", "Iron Wolves", 1, "Hold the river.");
  ASSERT_TRUE(ui_touch::Touch(std::string(kInfo) + "11"));
  eng_.translation().SetAnswer("Hold the river.", "Tenez la riviere.");
  eng_.Call("answer", [&] { eng_.translation().Poll(); });
  ASSERT_EQ(At(std::string(kInfo) + "120")->text, "Tenez la riviere.");

  // The own window is not closed first, so the translated state is still set when the new detail
  // arrives.
  Raise(EVTID::ALLIANCE_MAIN_OPEN, engine::Args(0, "3001"));
  Detail("3001", "Wolves", 0, "Traders.");
  const CAllianceDataMgr& data = *g_game_client->mgr_alliance;
  // This state lives in the data manager, which serves both pages. If it were not reset with the
  // new detail, the foreign page would show the wrong text and button.
  EXPECT_FALSE(data.IsTranslate());
  EXPECT_EQ(data.GetDesc(), "Traders.");
  ASSERT_NE(At(std::string(kOther) + "120"), nullptr);
  EXPECT_EQ(At(std::string(kOther) + "120")->text, "Traders.");
  EXPECT_EQ(At(std::string(kOther) + "11")->image, "/image/gui_2/news_fanyi02.png");
}

TEST_F(AllianceScreens, TheCreateScreenStepsWrapsAndRefusesABadNameOrRequirement) {
  Raise(EVTID::ALLIANCE_CHANGE_INFO_OPEN, engine::Args(1));
  ASSERT_EQ(Top(), "CAllianceChangeInfoUI");
  EXPECT_EQ(At(std::string(kChange) + "107")->text, g_fnStringFormat("alliance_join_type_1"));
  // Control 6 steps to the left and 7 to the right through the join types, and both ends wrap: 1
  // goes to 4 and back to 1.
  ASSERT_TRUE(ui_touch::Touch(std::string(kChange) + "6"));
  EXPECT_EQ(At(std::string(kChange) + "107")->text, g_fnStringFormat("alliance_join_type_4")) << "left of Anyone";
  EXPECT_FALSE(At(std::string(kChange) + "3")->enabled) << "closed: no requirement to choose";
  EXPECT_TRUE(At(std::string(kChange) + "113")->visible);
  ASSERT_TRUE(ui_touch::Touch(std::string(kChange) + "7"));
  EXPECT_EQ(At(std::string(kChange) + "107")->text, g_fnStringFormat("alliance_join_type_1")) << "right of NoWay";
  // Possible again because the join type is back at Anyone; at NoWay the requirement could not be
  // chosen.
  ASSERT_TRUE(ui_touch::Touch(std::string(kChange) + "4"));
  EXPECT_TRUE(At(std::string(kChange) + "108")->visible) << "the development requirement";

  // The input is refused as a whole and the field returns to 0; the leading 12 is not kept.
  ASSERT_TRUE(ui_touch::Type(std::string(kChange) + "108", "12ab"));
  EXPECT_THAT(Tooltips(), Contains(g_fnStringFormat("please_enter_a_valid_number")));
  EXPECT_EQ(At(std::string(kChange) + "108")->text, "0");
  // A sign, a fraction, an exponent, a ten-digit number and an empty text: a requirement is a
  // short run of digits and nothing else.
  for (const char* bad : {"-5", "1.5", "1e9", "1234567890", ""}) EXPECT_FALSE(g_fnAllianceRequirementValid(bad)) << bad;
  EXPECT_TRUE(g_fnAllianceRequirementValid("50000"));

  // The cross is a local judgement on the length, shown without waiting. The name is sent for
  // checking all the same.
  ASSERT_TRUE(ui_touch::Type(std::string(kChange) + "201", "K"));
  EXPECT_EQ(At(std::string(kChange) + "303")->image, "/image/gui_2/cha.png") << "one letter: the cross at once";
  EXPECT_EQ(SentCount(MSGID::C2S_ALLIANCE_CHECK_NAME_VAILD), 1);
  // The arguments are the result and the name it is about. The name matches what the field holds,
  // and result 0 turns the cross into a tick.
  Raise(EVTID::ALLIANCE_CHANGE_INFO_UPDATE_NAME, engine::Args(0, "K"));
  EXPECT_EQ(At(std::string(kChange) + "303")->image, "/image/gui_2/duigou.png") << "the server's verdict decides";

  // Opening again forgets the name and its verdict.
  Raise(EVTID::ALLIANCE_CHANGE_INFO_CLOSE);
  Raise(EVTID::ALLIANCE_CHANGE_INFO_OPEN, engine::Args(1));
  EXPECT_EQ(At(std::string(kChange) + "201")->text, "");
  EXPECT_FALSE(At(std::string(kChange) + "303")->visible);
  // Drops the tooltip about the number, so that the one about the name stands alone.
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(std::string(kChange) + "9"));
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("alliance_name_is_invaild")));
}

TEST_F(AllianceScreens, ShortGoldOpensTheGoldTipUnlessGoldHasNoDiamondPrice) {
  // One less than the cost of 2000, so the tip has to name exactly 1 as the amount still needed.
  Player().gold = 1999;
  Raise(EVTID::ALLIANCE_CHANGE_INFO_OPEN, engine::Args(1));
  // The field is empty, and this is a good verdict for the empty name. The tap then passes the
  // name check and gets as far as the gold.
  Raise(EVTID::ALLIANCE_CHANGE_INFO_UPDATE_NAME, engine::Args(0, ""));
  ASSERT_TRUE(ui_touch::Touch(std::string(kChange) + "9"));
  EXPECT_THAT(RaisedLines(EVTID::GET_GOLD_TIP_OPEN), ElementsAre("1")) << "one gold short of 2000";
  EXPECT_EQ(SentCount(MSGID::C2S_CREATE_ALLIANCE), 0);

  // Replaces the parameters: row 4 keeps the cost at 2000 and row 301 sets the diamond price of
  // gold to 0. Without a price there is nothing the tip could offer, so the tap neither opens it
  // nor sends the request.
  ASSERT_TRUE(wov_parameter->LoadMessageBaseData("parameter.wov", "wov 1\nId:INT\tValue:INT\n4\t2000\n301\t0\nend\n"));
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(std::string(kChange) + "9"));
  EXPECT_EQ(RaisedCount(EVTID::GET_GOLD_TIP_OPEN), 0);
  EXPECT_EQ(SentCount(MSGID::C2S_CREATE_ALLIANCE), 0);

  // Gold equal to the cost is enough. The count of 1 also shows that the two taps before sent
  // nothing.
  Player().gold = 2000;
  ASSERT_TRUE(ui_touch::Touch(std::string(kChange) + "9"));
  EXPECT_EQ(SentCount(MSGID::C2S_CREATE_ALLIANCE), 1) << "exactly the cost: no tip";
}

TEST_F(AllianceScreens, TheFlagEditorWrapsEachLayerAndItsDoneClosesBeforeItHandsTheFlagBack) {
  // The flag editor lies on top of this screen and hands its result back to it, so it has to be
  // open first.
  Raise(EVTID::ALLIANCE_CHANGE_INFO_OPEN, engine::Args(1));
  Raise(EVTID::ALLIANCE_FLAG_OPEN, engine::Args(909));
  ASSERT_EQ(Top(), "CAllianceFlagUI");
  EXPECT_EQ(At(std::string(kFlag) + "300")->image, "/image/icon/alliance/alliance_a9.png");
  // Control 3 is the next symbol and control 8 the previous background. Each layer runs from 0 to
  // 9 and wraps at both ends without changing the other layers.
  ASSERT_TRUE(ui_touch::Touch(std::string(kFlag) + "3"));
  EXPECT_EQ(At(std::string(kFlag) + "300")->image, "/image/icon/alliance/alliance_a0.png") << "next of 9 is 0";
  EXPECT_EQ(At(std::string(kFlag) + "305")->image, "/image/icon/alliance/alliance_a0.png") << "both previews";
  ASSERT_TRUE(ui_touch::Touch(std::string(kFlag) + "8"));
  EXPECT_EQ(At(std::string(kFlag) + "302")->image, "/image/icon/alliance/alliance_c9.png") << "previous of 0 is 9";
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(std::string(kFlag) + "12"));
  // The editor closes before it hands over the flag, so the screen below is on top again when it
  // receives the new one.
  EXPECT_THAT(RaisedIds({EVTID::ALLIANCE_FLAG_CLOSE, EVTID::ALLIANCE_CHANGE_INFO_UPDATE_FLAG}),
              ElementsAre(EVTID::ALLIANCE_FLAG_CLOSE, EVTID::ALLIANCE_CHANGE_INFO_UPDATE_FLAG));
  // Symbol 0, pattern 9 and background 9: 0 + 9 * 100 + 9 * 10000 = 90900.
  EXPECT_THAT(RaisedLines(EVTID::ALLIANCE_CHANGE_INFO_UPDATE_FLAG), ElementsAre("90900"));
  EXPECT_EQ(Top(), "CAllianceChangeInfoUI");
  EXPECT_EQ(At(std::string(kChange) + "300")->image, "/image/icon/alliance/alliance_c9.png");
}

TEST_F(AllianceScreens, ThePowerMatrixIsReadOnlyWithoutPowerSettingAndListsOnlyVisiblePowers) {
  Player().alliance_uid = "5001";
  // Power 3 editable and visible, 9 visible but fixed, 15 hidden.
  Grant({{3, {1, 0}}, {9, {1}}, {15, {1, 0}}, {21, {1}}});
  Detail("5001", "Iron Wolves", 0);
  Raise(EVTID::ALLIANCE_PRIVILEGE_UI_OPEN);
  ASSERT_EQ(Top(), "CAlliancePrivilegeUI");
  EXPECT_FALSE(At(std::string(kPowers) + "1")->visible) << "a member may not set powers";
  ASSERT_NE(At(std::string(kPowers) + "CAlliancePrivilegeItemPrefab_3/1"), nullptr);
  EXPECT_EQ(At(std::string(kPowers) + "CAlliancePrivilegeItemPrefab_15/1"), nullptr) << "Visible 0";
  EXPECT_EQ(At(std::string(kPowers) + "CAlliancePrivilegeItemPrefab_3/1")->image, "/image/gui_2/duigou_2.png");
  EXPECT_FALSE(At(std::string(kPowers) + "CAlliancePrivilegeItemPrefab_3/2")->visible) << "no power, no edit";

  // Closed and opened again so that the matrix is built for the new position.
  Raise(EVTID::ALLIANCE_PRIVILEGE_UI_CLOSE);
  Detail("5001", "Iron Wolves", 1);
  Raise(EVTID::ALLIANCE_PRIVILEGE_UI_OPEN);
  EXPECT_TRUE(At(std::string(kPowers) + "1")->visible);
  // The number of a cell is its position. Power 3 was granted to 1 and 0, so the box for position
  // 2 starts unticked, and the tap below ticks it.
  EXPECT_EQ(At(std::string(kPowers) + "CAlliancePrivilegeItemPrefab_3/2")->image, "/image/gui_2/xuanzhong_002.png");
  EXPECT_EQ(At(std::string(kPowers) + "CAlliancePrivilegeItemPrefab_9/1")->image, "/image/gui_2/duigou_2.png")
      << "a fixed power keeps plain ticks";
  ASSERT_TRUE(ui_touch::Touch(std::string(kPowers) + "CAlliancePrivilegeItemPrefab_3/2"));
  EXPECT_EQ(At(std::string(kPowers) + "CAlliancePrivilegeItemPrefab_3/2")->image, "/image/gui_2/xuanzhong_001.png");
  auto* ui = dynamic_cast<CAlliancePrivilegeUI*>(CUIManage::Singleton().GetUIController("CAlliancePrivilegeUI"));
  ASSERT_NE(ui, nullptr);
  std::vector<int> powers;
  // The buffer holds the powers listed on the screen, so the hidden 15 is not in it although it
  // was granted.
  for (const auto& [power, cells] : ui->ui_main->buffer) powers.push_back(power);
  EXPECT_THAT(powers, ElementsAre(3, 9, 21)) << "the buffer Done sends";
  // The tap changes the buffer and its image; the request goes out with the Done button below.
  EXPECT_TRUE(ui->ui_main->buffer.at(3).at(2));
  ASSERT_TRUE(ui_touch::Touch(std::string(kPowers) + "1"));
  EXPECT_EQ(SentCount(MSGID::C2S_ALLIANCE_POWER_SET), 1);
}

TEST_F(AllianceScreens, TheGiftScreenFillsTheBoxCountsDownAndBoundsPickAllByVip) {
  Player().alliance_uid = "5001";
  // Below the limit of 3 that the pick-all dialog names further down.
  Player().vip_level = 1;
  Raise(EVTID::ALLIANCE_GIFT_OPEN);
  ASSERT_EQ(Top(), "CAllianceGiftUI");
  EXPECT_EQ(SentCount(MSGID::C2S_GET_ALLIANCE_GIFT_INFO), 1);
  CProtoS2CGetAllianceGiftInfoResp info;
  info.Result = 0;
  info.ExpVal = 350;
  info.AllianceCreateTime = static_cast<uint32_t>(kNow - 100);
  Arrive(MSGID::S2C_GET_ALLIANCE_GIFT_INFO_RESP, info);
  // 350: past 100 and 200, the top level with 50 left over.
  EXPECT_TRUE(At(std::string(kGift) + "50")->visible);
  // The top level needs no further experience, so the label shows the bare rest and the bar is
  // full. Below the top it reads as in "20/100".
  EXPECT_EQ(At(std::string(kGift) + "11")->text, "50");
  EXPECT_DOUBLE_EQ(At(std::string(kGift) + "9")->progress, 1.0);
  EXPECT_EQ(At(std::string(kGift) + "8")->text, g_fnStringFormat("lang_common_level_short") + "3");
  EXPECT_EQ(At(std::string(kGift) + "1")->text, "0/30");
  // Compared with itself a second later, so the check does not depend on how the remaining time is
  // written.
  const std::string before = At(std::string(kGift) + "12")->text;
  eng_.Advance(1.0);
  EXPECT_NE(At(std::string(kGift) + "12")->text, before) << "the time left moves every second";

  // Below the VIP limit pick-all asks about VIP, even with no gift waiting.
  ASSERT_TRUE(ui_touch::Touch(std::string(kGift) + "2"));
  ASSERT_NE(eng_.dialogs().Shown(), nullptr);
  // VIP is checked before the number of gifts, which is why the dialog appears although the list
  // is empty, and nothing is sent.
  EXPECT_EQ(eng_.dialogs().Shown()->text, g_fnStringFormat("alliance_vip_not_enough_to_get_all", 3));
  EXPECT_EQ(SentCount(MSGID::C2S_PICK_ALLIANCE_GIFT), 0);
  eng_.dialogs().TapCancel();
  // Exactly the limit is enough. The same tap now gets to the second check and reports that there
  // is no gift.
  Player().vip_level = 3;
  eng_.events().ClearHistory();
  ASSERT_TRUE(ui_touch::Touch(std::string(kGift) + "2"));
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("alliance_not_gift_to_get")));
  EXPECT_EQ(SentCount(MSGID::C2S_PICK_ALLIANCE_GIFT), 0);

  // The box opens its contents: the first level's three filled slots, exactly three rows tall.
  CProtoS2CUpdateAllianceGiftExp exp;
  // 20 is less than the first need of 100, so the box falls back to level 1 and the tap opens that
  // level's contents.
  exp.ExpVal = 20;
  Arrive(MSGID::S2C_UPDATE_ALLIANCE_GIFT_EXP, exp);
  EXPECT_EQ(At(std::string(kGift) + "11")->text, "20/100");
  ASSERT_TRUE(ui_touch::Touch(std::string(kGift) + "7"));
  const engine::Control* list = At("CAllianceGiftDetailsUI/CAllianceGiftDetailsPrefab/2");
  ASSERT_NE(list, nullptr);
  // Each filled slot takes a row of 70; the empty slot takes none and leaves no gap.
  EXPECT_DOUBLE_EQ(list->height, 3 * 70.0);
}

}  // namespace
