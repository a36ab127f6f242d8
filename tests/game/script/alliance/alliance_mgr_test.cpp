// The alliance managers on a loaded game: result codes and their checks, the power matrix, flag
// ids, the gift box rule and gift pushes, relations and the search, and the join reply.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/alliance/alliance_data_mgr.h"
#include "game/script/alliance/alliance_flag_mgr.h"
#include "game/script/alliance/alliance_gift_mgr.h"
#include "game/script/alliance/alliance_list_mgr.h"
#include "game/script/alliance/alliance_privilege_mgr.h"
#include "game/script/alliance/alliance_relation_mgr.h"
#include "game/script/common/game_wov.h"
#include "game/script/common/ui_tip_get_reward.h"
#include "game/script/game_event.h"
#include "game/script/other_alliance_info.h"
#include "game/script/player/player_attribute.h"
#include "support/alliance_powers.h"
#include "support/player_in_game.h"

namespace {

using namespace game;
using namespace ::testing;


// Each test starts with a player who has already entered the game and with the alliance texts
// loaded. Expected tooltips are therefore built through g_fnStringFormat from the same keys the
// managers use, not written out as literals.
class AllianceMgr : public test_support::PlayerInGame {
 protected:
  void SetUp() override {
    EnterGame({"/language/lang_alliance.xml"});
    // Cleared last, so that the counts and tooltips a test reads start after the entry and hold
    // nothing that entering raised.
    eng_.events().ClearHistory();
  }
  // Builds one gift record. GiftId stays 1, so tests differ by key, type, amount and time. In the
  // pick-all test type 2 pays out as gold and type 3 is the diamond one; time is what the list is
  // sorted by.
  static CProtoAllianceGiftData Gift(int idx, int type, int count, uint32_t time, int sub_type = 0) {
    CProtoAllianceGiftData g;
    g.Idx = idx;
    g.Type = type;
    g.SubType = sub_type;
    g.Count = count;
    g.GrantTime = time;
    g.GiftId = 1;
    return g;
  }
  std::size_t Dialogs() { return eng_.dialogs().OpenCount(); }
};

TEST_F(AllianceMgr, ResultCodesShowTheirKeysAndTheAllianceGoneCodesOpenTheDialog) {
  // An empty key marks a code that has no text of its own, and gone marks the codes that mean the
  // player's alliance no longer holds. Codes 10 and 14 share one key, so the key alone does not
  // identify a code.
  struct Case {
    int code;
    const char* key;
    bool gone;
  } cases[] = {{1, "EAllianceError_PlayerErr", false},         {8, "EAllianceError_PlayerNoAlliance", true},
               {10, "EAllianceError_AllianceNotExist", true},  {14, "EAllianceError_AllianceNotExist", true},
               {26, "EAllianceError_NameLengthTooLong", false}, {47, "EAllianceError_HasLaunched", false},
               {48, "", false},                                 {0, "", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(g_fnAllianceErrorKey(c.code), c.key) << c.code;
    // Cleared for each code, because the tooltip check below expects exactly one line, the one of
    // this code.
    eng_.events().ClearHistory();
    bool passed = false;
    Call([&] { passed = g_fnCheckAllianceMsgResultSucessed(c.code); });
    EXPECT_EQ(passed, c.code == 0) << c.code;
    if (c.code != 0) {
      // A code without a key says its code.
      EXPECT_THAT(Tooltips(), ElementsAre(std::string(*c.key ? g_fnStringFormat(c.key)
                                                              : "The server refused the request (code " +
                                                                    std::to_string(c.code) + ")."))) << c.code;
    }
    // The loop closes no dialog, so those of earlier codes still count. The check is on the
    // difference: one more for 8, 10 and 14, none for the rest.
    const std::size_t before = Dialogs();
    bool stopped = false;
    Call([&] { stopped = g_fnAllianceHandleCommonErr(c.code, EVTID::ALLIANCE_CHANGE_INFO_CLOSE); });
    EXPECT_EQ(stopped, c.gone) << c.code;
    EXPECT_EQ(Dialogs(), before + (c.gone ? 1 : 0)) << c.code;
  }
  // The dialog's OK raises the screen's close event.
  eng_.events().ClearHistory();
  // The loop opened three dialogs, for 8, 10 and 14. One tap answers one of them, so the close
  // event is counted once.
  ASSERT_TRUE(eng_.dialogs().TapOk());
  EXPECT_EQ(RaisedCount(EVTID::ALLIANCE_CHANGE_INFO_CLOSE), 1);
}

TEST_F(AllianceMgr, PowersGrantOnlyListedCellsATeamMemberHoldsAMembersAndTheCheckNeedsAnAlliance) {
  CAlliancePrivilegeMgr& powers = *g_game_client->mgr_alliance_privilege;
  // An entry is a power and the positions that hold it: 21 goes to positions 0 and 1, 7 to
  // position 1 alone. Position 0 is the plain member, 1 the chairman, 5 the team member.
  const auto list = test_support::PowerList({{21, {0, 1}}, {7, {1}}});
  powers.InitFromMsg(&list);
  EXPECT_TRUE(powers.GetPrivilege(21, 0));
  // Position 5 appears in no entry; the lookup answers it with the cell of position 0. That is why
  // 21 is granted to it and 7, which does not list 0, is refused.
  EXPECT_EQ(powers.GetPrivilege(21, 5), powers.GetPrivilege(21, 0)) << "a team member is a member";
  EXPECT_FALSE(powers.GetPrivilege(7, 5));
  EXPECT_FALSE(powers.GetPrivilege(7, 2)) << "a position the entry does not list";
  EXPECT_FALSE(powers.GetPrivilege(1, 1)) << "a power never sent";

  // Without an alliance the dialog shows, though the chairman holds AuditApplyList.
  Player().alliance_position = 1;
  // Starts at the opposite of the expected answer, so a check that did not run could not pass the
  // test. The two later calls get the same effect from the value left by the call before.
  bool ok = true;
  Call([&] { ok = g_fnAllianceCheckCommon(7, EVTID::ALLIANCE_GIFT_CLOSE); });
  EXPECT_FALSE(ok);
  EXPECT_EQ(Dialogs(), 1u);
  EXPECT_THAT(Tooltips(), IsEmpty());
  // With a uid set the alliance check passes and the power decides: position 1 holds 7, while
  // position 5 is read as 0 and does not.
  Player().alliance_uid = "5001";
  Call([&] { ok = g_fnAllianceCheckCommon(7, EVTID::ALLIANCE_GIFT_CLOSE); });
  EXPECT_TRUE(ok);
  Player().alliance_position = 5;
  Call([&] { ok = g_fnAllianceCheckCommon(7, EVTID::ALLIANCE_GIFT_CLOSE); });
  EXPECT_FALSE(ok);
  // One tooltip for three calls: the first answered with the dialog, the second passed silently,
  // and only the third lacked the power.
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("EAllianceError_NoPower")));

  // A cut push leaves the matrix as it was; the next whole one replaces it entirely.
  const auto other = test_support::PowerList({{3, {0}}});
  // The last argument cuts the message short on arrival, so it cannot be read whole.
  Arrive(MSGID::S2C_SYN_ALLIANCE_POWER_LIST, other, true);
  EXPECT_TRUE(powers.GetPrivilege(21, 0));
  Arrive(MSGID::S2C_SYN_ALLIANCE_POWER_LIST, other);
  // Power 21 is gone because the new list does not name it: a push replaces the matrix and is not
  // merged into it. Power 3 is listed for position 0 and so answers for 5 as well.
  EXPECT_FALSE(powers.GetPrivilege(21, 0));
  EXPECT_TRUE(powers.GetPrivilege(3, 5));
}

TEST_F(AllianceMgr, FlagIdsSplitIntoTheirLayersAndABadPartDrawsNothing) {
  // An id packs three layers as symbol + 100 * pattern + 10000 * background. So 20907 is 7 + 900 +
  // 20000, which gives symbol 7, pattern 9 and background 2.
  struct Case {
    int64_t id;
    FlagParts parts;
  } cases[] = {{0, {0, 0, 0}}, {909, {9, 9, 0}}, {10000, {0, 0, 1}}, {20907, {7, 9, 2}}};
  // Both directions are checked on the same rows, so splitting an id and joining its parts again
  // must give the id back.
  for (const Case& c : cases) {
    EXPECT_EQ(CAllianceFlagMgr::GetResIdByFlagId(c.id), c.parts) << c.id;
    EXPECT_EQ(CAllianceFlagMgr::GetFlagIdByResId(c.parts.symbol, c.parts.pattern, c.parts.background), c.id);
  }
  const CAllianceFlagMgr& flags = *g_game_client->mgr_alliance_flag;
  // Without images to draw on, the call returns false and leaves a console line instead of
  // touching a null pointer.
  EXPECT_FALSE(flags.SetFlagImgByFlagId(nullptr, nullptr, nullptr, 0));
  EXPECT_THAT(eng_.console().Lines(), Contains("error !!! CAllianceFlagMgr_SetFlagImgByFlagId fail"));
  EXPECT_EQ(flags.GetSymbolImgByResId(9), "/image/icon/alliance/alliance_a9.png");
  // The resource numbers of a layer end at 9; past that the answer is no value, not an empty path.
  EXPECT_EQ(flags.GetBgImgByResId(10), std::nullopt);
}

TEST_F(AllianceMgr, TheBoxLevelWalksTheStepsAndNeverPassesTheLastRow) {
  const CAllianceGiftMgr& gifts = *g_game_client->mgr_alliance_gift;
  ASSERT_EQ(gifts.arr_lv_box.size(), 3u) << "the sample rows need 100, 200 and 0";
  // Each row's need is paid off before the next level starts. 299 pays 100 and keeps 199, one
  // short of the 200 for level 3; 300 pays both and keeps 0. The last row needs 0, so 1000 stays
  // at level 3 with 700 left instead of walking on.
  struct Case {
    int64_t exp, left;
    int32_t level;
  } cases[] = {{0, 0, 1}, {100, 0, 2}, {299, 199, 2}, {300, 0, 3}, {1000, 700, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(gifts.GetCurGiftExpAndLevelAndNextExp(c.exp), std::make_pair(c.left, c.level)) << c.exp;
  // Levels count from 1, so level 1 is the first row of the array.
  const CGiftBoxLvInfo* first = gifts.GetCurGiftLevelInfo(1);
  ASSERT_NE(first, nullptr);
  // The sample's first box: gold, an empty slot, item 101, diamonds, in slot order.
  const auto contents = first->GetAllGiftImageAndDescInBox();
  // Four slots give three entries, since the empty one is skipped. An index here is therefore not
  // a slot number: entry 2 is the diamonds of the fourth slot.
  ASSERT_EQ(contents.size(), 3u);
  EXPECT_EQ(contents[0].second, "x500");
  EXPECT_EQ(contents[2].second, "x20");
}

TEST_F(AllianceMgr, ABoxImageThatLeavesTheResourceRootIsRefused) {
  // The table has to be replaced before Init, because the manager copies its box rows only when it
  // is made. The first path climbs out with "..", the second is an ordinary one.
  ASSERT_TRUE(wov_alliance_gift_lv->LoadMessageBaseData(
      "alliance_gift_lv.wov",
      "wov 1\nId:INT\tLv:INT\tImage_path:STRING\tGift_id:INT\tEXP:INT\n"
      "1\t1\t/image/../../secret.png\t1\t100\n2\t2\t/image/icon/alliance/gift_box_2.png\t2\t0\nend\n"));
  alliance_gift_mgr::Init();  // a new manager reads the rows at its making
  // Taken after Init, which puts a new manager in place; a reference from before would not show
  // the new rows.
  const CAllianceGiftMgr& gifts = *g_game_client->mgr_alliance_gift;
  ASSERT_EQ(gifts.arr_lv_box.size(), 2u);
  // The refused image becomes an empty path while its row stays, so the levels keep their numbers
  // and the second row is unaffected.
  EXPECT_EQ(gifts.arr_lv_box[0].GetBoxImage(), "");
  EXPECT_EQ(gifts.arr_lv_box[1].GetBoxImage(), "/image/icon/alliance/gift_box_2.png");
  EXPECT_THAT(eng_.console().Lines(),
              Contains("CGiftBoxLvInfo: the box image \"/image/../../secret.png\" leaves the resource root; none is shown"));
}

TEST_F(AllianceMgr, GiftsAreListedNewestFirstAGrantReplacesItsKeyAndPickAllTakesEveryReward) {
  CAllianceGiftMgr& gifts = *g_game_client->mgr_alliance_gift;
  CProtoAllianceGiftList list;
  // Gifts 2 and 1 share the time 100 and are sent in reverse order of their keys, so the expected
  // order cannot come from the order of arrival.
  list.AddAllianceGiftData() = Gift(2, 2, 500, 100);
  list.AddAllianceGiftData() = Gift(1, 3, 20, 100);
  list.AddAllianceGiftData() = Gift(3, 2, 300, 200);
  gifts.InitFromGameMessage(&list);
  std::vector<int> order;
  for (const CAllianceGift* g : gifts.GetGiftList()) order.push_back(g->GetIdx());
  // Gift 3 is newest at 200; at equal times the smaller Idx goes first.
  EXPECT_THAT(order, ElementsAre(3, 1, 2));

  CProtoS2CSynGrantGift grant;
  // Idx 1 is already held as 20 diamonds. The grant overwrites that entry with 900 gold, so the
  // number of gifts stays at three.
  grant.AllianceGiftData = Gift(1, 2, 900, 300);
  Arrive(MSGID::S2C_SYN_GRANT_ALLIANCE_GIFT, grant);
  EXPECT_EQ(gifts.arr_alliance_gift.size(), 3u);
  EXPECT_EQ(gifts.arr_alliance_gift.at(1)->GetDesc(), "x900");
  EXPECT_EQ(RaisedCount(EVTID::ALLIANCE_GIFT_UPDATE), 1);

  CProtoS2CPickAllianceGiftResp failed;
  failed.Result = 5;
  // An Idx of -1 means all gifts at once. The refusal has to leave every gift in place, or they
  // would be lost without a reward.
  failed.Idx = -1;
  Arrive(MSGID::S2C_PICK_ALLIANCE_GIFT_RESP, failed);
  EXPECT_EQ(gifts.arr_alliance_gift.size(), 3u);
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("EAllianceGiftErr.VipLimit")));

  CProtoS2CPickAllianceGiftResp all;
  // This reply carries no amounts. The rewards come from the gifts held, so they have to be
  // collected before the list is emptied.
  all.Result = 0;
  all.Idx = -1;
  Arrive(MSGID::S2C_PICK_ALLIANCE_GIFT_RESP, all);
  EXPECT_FALSE(gifts.CheckHasGift());
  const auto& rewards = g_game_client->mgr_tip_get_reward->GetRewardArray();
  int64_t gold = 0, diamonds = 0;
  // Whatever is not gold is summed as diamonds, so a reward of an unexpected type would also break
  // the zero below. The gold is 500 + 900 + 300 = 1700.
  for (const CAbstractItem& r : rewards)
    (r.GetType() == static_cast<int>(EbstractItemType::GOLD) ? gold : diamonds) += r.GetNum();
  EXPECT_EQ(gold, 1700);
  EXPECT_EQ(diamonds, 0) << "the diamond gift was replaced by gold";
  // One reward window for all three gifts, not one per gift.
  EXPECT_EQ(RaisedCount(EVTID::TIP_GET_REWARD_OPEN), 1);

  // Entering again holds only what that entry sent.
  CProtoAllianceGiftList again;
  again.AddAllianceGiftData() = Gift(9, 3, 5, 10);
  // The same list is taken twice: a second fill that added to the first, or kept older gifts,
  // would not end with the one gift sent.
  gifts.InitFromGameMessage(&again);
  gifts.InitFromGameMessage(&again);
  EXPECT_EQ(gifts.arr_alliance_gift.size(), 1u);
}

TEST_F(AllianceMgr, RelationsAreNewAfterTheirReadTimeAndOrderIdsAsTextWhenAllElseIsEqual) {
  CAllianceRelationMgr& relations = *g_game_client->mgr_alliance_relation;
  CProtoLogic2ClientPickRoleEnterGameResp enter;
  enter.AllianceRelationMaxNum = 10;
  // The friendly and the hostile kind have separate read times; here both are 500.
  enter.AllianceRelationTime = 500;
  enter.AllianceRelationTimeHatred = 500;
  // Kind 2 is friendly and kind 1 hostile. The times sit before, at and just after the read time
  // of 500.
  for (const auto& [uid, time, kind] : std::vector<std::tuple<const char*, uint32_t, int8_t>>{
           {"9", 500, 2}, {"10", 400, 2}, {"11", 501, 1}}) {
    CProtoAllianceRelationData& r = enter.AddAllianceRelationData();
    r.AllianceUid = uid;
    r.Time = time;
    r.Relation = kind;
  }
  relations.InitFromGameMessage(enter);
  EXPECT_EQ(relations.GetRelationMaxNum(), 10);
  // New means strictly later than the read time: 500 is not, 501 is.
  EXPECT_FALSE(relations.CheckIsNew("9")) << "set exactly at the read time";
  EXPECT_TRUE(relations.CheckIsNew("11"));
  EXPECT_FALSE(relations.CheckHasNew(EAllianceRelation::Friendly));
  EXPECT_TRUE(relations.CheckHasNew(std::nullopt)) << "a new hostile one counts without a kind";
  std::vector<std::string> ids;
  for (const auto& a : relations.GetAllianceArr(EAllianceRelation::Friendly)) ids.push_back(a->GetAllianceUid());
  // No figures are known for these alliances yet, so the ids decide. Compared as text, "9" is
  // greater than "10" and goes first.
  EXPECT_THAT(ids, ElementsAre("9", "10"));
  // Without a kind there is no list to give, unlike CheckHasNew, which then looks at both kinds.
  EXPECT_TRUE(relations.GetAllianceArr(std::nullopt).empty());

  CProtoAllianceRelationData none;
  none.AllianceUid = "9";
  // A pushed relation of 0 ends the relation, and the update event carries the kind followed by
  // the uid.
  none.Relation = 0;
  Arrive(MSGID::S2C_NOTIFY_ALLIANCE_RELATION, none);
  EXPECT_EQ(relations.GetAllianceInfo("9"), EAllianceRelation::None);
  EXPECT_THAT(RaisedLines(EVTID::ALLIANCE_RELATION_UPDATE), ElementsAre("0 9"));

  // Read times are kept by kind, so without one there is nothing to send.
  Call([&] { relations.SendReadTime(std::nullopt); });
  EXPECT_THAT(Sent(), IsEmpty());
}

// Relations of a kind go by development, then power, then kills, each higher first; the id only
// when all three are equal.
TEST_F(AllianceMgr, RelationsGoByDevelopmentThenPowerThenKills) {
  CAllianceRelationMgr& relations = *g_game_client->mgr_alliance_relation;
  // Development is text, as it is in the message, while power and kills are numbers.
  struct Figures {
    const char* uid;
    const char* develop;
    int64_t power, kills;
  };
  // Expected: 24 leads on development 200. Among those with 100, 21 has the higher power, then 23
  // beats 22 by 10 kills to 9. 25 comes last although its power and kills are the highest, and
  // although "99" is greater than "100" as text.
  const Figures alliances[] = {
      {"21", "100", 5, 1}, {"22", "100", 4, 9}, {"23", "100", 4, 10}, {"24", "200", 0, 0}, {"25", "99", 9, 99},
  };
  CProtoLogic2ClientPickRoleEnterGameResp enter;
  for (const Figures& a : alliances) {
    CProtoAllianceRelationData& r = enter.AddAllianceRelationData();
    r.AllianceUid = a.uid;
    r.Time = 1;
    r.Relation = static_cast<int8_t>(EAllianceRelation::Friendly);
  }
  relations.InitFromGameMessage(enter);
  relations.GetAllianceArr(EAllianceRelation::Friendly);  // looks them up
  for (const Figures& a : alliances) {
    CProtoS2CQueryBatchAllianceBaseResp r;
    r.BatchAllianceBase.Uid = a.uid;
    r.BatchAllianceBase.Name = std::string("A") + a.uid;
    r.BatchAllianceBase.DevelopVal = a.develop;
    r.BatchAllianceBase.AtkPower = a.power;
    r.BatchAllianceBase.KillVal = a.kills;
    Arrive(MSGID::S2C_QUERY_BATCH_ALLIANCE_BASE_RESP, r);
  }
  std::vector<std::string> ids;
  // The list is asked for again because the order depends on figures that arrived after the first
  // call. IsValid guards the result: an alliance without its figures would be sorted on blanks.
  for (const auto& a : relations.GetAllianceArr(EAllianceRelation::Friendly)) {
    ASSERT_TRUE(a->IsValid()) << a->GetAllianceUid();
    ids.push_back(a->GetAllianceUid());
  }
  EXPECT_THAT(ids, ElementsAre("24", "21", "23", "22", "25"));
}

TEST_F(AllianceMgr, ASearchThatFindsOnlyTheOwnAllianceShowsTheNotFoundTip) {
  Player().alliance_uid = "5001";
  CProtoS2CSearchAllianceResp reply;
  reply.Result = 0;
  reply.SearchKey = "Iron";
  // The player's own uid is dropped from the results, which leaves none. The tip then names the
  // search key taken from the reply.
  reply.AddMessageU64().Value = "5001";
  Arrive(MSGID::S2C_SEARCH_ALLIANCE_RESP, reply);
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("alliance_can_not_find", std::string("Iron"))));
  EXPECT_EQ(RaisedCount(EVTID::ALLIANCE_RELATION_SEARCH_OPEN), 0);
  // Added to the same reply, which now holds 5001 and 3003; only the foreign one is kept and the
  // result window opens.
  reply.AddMessageU64().Value = "3003";
  Arrive(MSGID::S2C_SEARCH_ALLIANCE_RESP, reply);
  EXPECT_THAT(g_game_client->mgr_alliance_relation->GetSearchAllianceArr(), ElementsAre("3003"));
  EXPECT_EQ(RaisedCount(EVTID::ALLIANCE_RELATION_SEARCH_OPEN), 1);
}

TEST_F(AllianceMgr, AnOpenJoinReplyOpensTheOwnWindowOnlyOnceTheMembershipHasArrived) {
  CProtoS2CJoinAllianceResp reply;
  reply.Result = 0;
  reply.AllianceUid = "6001";
  reply.JoinType = 1;
  reply.AllianceName = "Falcons";
  // The player has no alliance uid yet. Opening the own window now would show a member page to
  // someone who is not a member, so the reply stays silent.
  Arrive(MSGID::S2C_JOIN_ALLIANCE_RESP, reply);
  EXPECT_THAT(Tooltips(), IsEmpty());
  EXPECT_EQ(RaisedCount(EVTID::ALLIANCE_MAIN_OPEN), 0);
  Player().alliance_uid = "6001";
  Arrive(MSGID::S2C_JOIN_ALLIANCE_RESP, reply);
  // The order counts: the info and list windows close before the main one opens.
  EXPECT_THAT(RaisedIds({EVTID::ALLIANCE_INFO_CLOSE, EVTID::ALLIANCE_LIST_CLOSE, EVTID::ALLIANCE_MAIN_OPEN}),
              ElementsAre(EVTID::ALLIANCE_INFO_CLOSE, EVTID::ALLIANCE_LIST_CLOSE, EVTID::ALLIANCE_MAIN_OPEN));
  // The argument is the tab alone, without a uid, which selects the own form of the window.
  EXPECT_THAT(RaisedLines(EVTID::ALLIANCE_MAIN_OPEN), ElementsAre("1"));
}

TEST_F(AllianceMgr, AnIncompleteDetailIsRefusedAndTheHeldOneStays) {
  CProtoS2CQueryAllianceDetailResp reply;
  reply.Result = 0;
  reply.AllianceDetailData.AllianceBaseData.AllianceUid = "6001";
  reply.AllianceDetailData.AllianceBaseData.Name = "Falcons";
  reply.AllianceDetailData.Intro = "Hunters";
  reply.AllianceDetailData.OperatorPosition = 1;
  Arrive(MSGID::S2C_QUERY_ALLIANCE_DETAIL_RESP, reply);
  const CAllianceDataMgr& data = *g_game_client->mgr_alliance;
  ASSERT_NE(data.GetAllianceBase(), nullptr);
  EXPECT_EQ(data.GetAllianceBase()->GetName(), "Falcons");
  reply.AllianceDetailData.AllianceBaseData.Name = "Ravens";
  // The same reply with another name, cut on arrival. Nothing of it may be applied, so the name
  // stays and no second update event is raised.
  Arrive(MSGID::S2C_QUERY_ALLIANCE_DETAIL_RESP, reply, true);
  EXPECT_EQ(data.GetAllianceBase()->GetName(), "Falcons");
  EXPECT_EQ(RaisedCount(EVTID::ALLIANCE_INFO_UPDATE), 1);
}

}  // namespace

namespace {

TEST_F(AllianceMgr, TheInvitationNoticeNamesTheAllianceJoinedOrShowsItsCode) {
  game::CProtoS2CNotifyAllianceInviteJoinErr notice;
  notice.Result = 0;
  notice.AllianceName = "Falcons";
  Arrive(game::MSGID::S2C_NOTIFY_ALLIANCE_INVITE_JOIN_ERR, notice);
  // The notice still carries the name from before; with a code other than 0 the code's text is
  // shown and the name is not used.
  notice.Result = 40;
  Arrive(game::MSGID::S2C_NOTIFY_ALLIANCE_INVITE_JOIN_ERR, notice);
  EXPECT_THAT(Tooltips(), ElementsAre(game::g_fnStringFormat("alliance_join_success", std::string("Falcons")),
                                      game::g_fnStringFormat("EAllianceError_HasInvited")));
}

}  // namespace

namespace {

// The server decides: its codes' texts are what the player reads.
TEST_F(AllianceMgr, TheServersRefusalsShowTheirTextsAndACancelTakesEffectOnTheReply) {
  game::CProtoS2CAlliancePowerSetResp power;
  // Three replies in a row, each with one tooltip: two refusals by their code's text, then the
  // success text.
  power.Result = 37;
  Arrive(game::MSGID::S2C_ALLIANCE_POWER_SET_RESP, power);
  power.Result = 15;
  Arrive(game::MSGID::S2C_ALLIANCE_POWER_SET_RESP, power);
  power.Result = 0;
  Arrive(game::MSGID::S2C_ALLIANCE_POWER_SET_RESP, power);
  EXPECT_THAT(Tooltips(), ElementsAre(game::g_fnStringFormat("EAllianceError_PowerCannotEdit"),
                                      game::g_fnStringFormat("EAllianceError_NoPower"),
                                      game::g_fnStringFormat("alliance_set_power_success")));

  game::CAllianceRelationMgr& relations = *game::g_game_client->mgr_alliance_relation;
  // Written straight into the manager's map, so the relation exists without a push that would have
  // raised an update.
  relations.arr_alliance_relation["3001"] = game::EAllianceRelation::Friendly;
  // Clears the three tooltips of the power replies, which would otherwise count in the check
  // below.
  eng_.events().ClearHistory();
  game::CProtoS2CSetAllianceRelationResp set;
  // The reply asks for relation 0, a cancel, but is refused, so the friendly relation has to
  // survive it.
  set.Result = 6;
  set.AllianceUid = "3001";
  set.Relation = 0;
  Arrive(game::MSGID::S2C_SET_ALLIANCE_RELATION_RESP, set);
  EXPECT_EQ(relations.GetAllianceInfo("3001"), game::EAllianceRelation::Friendly);
  set.Result = 0;
  Arrive(game::MSGID::S2C_SET_ALLIANCE_RELATION_RESP, set);
  EXPECT_EQ(relations.GetAllianceInfo("3001"), game::EAllianceRelation::None);
  EXPECT_THAT(Tooltips(), ElementsAre(game::g_fnStringFormat("ESetAllianceRelationErr.RelationMax"),
                                      game::g_fnStringFormat("common_operation_success")));
  // One line for two replies: only the accepted one changed the relation and told the screens.
  EXPECT_THAT(RaisedLines(game::EVTID::ALLIANCE_RELATION_UPDATE), ElementsAre("0 3001"));
}

}  // namespace
