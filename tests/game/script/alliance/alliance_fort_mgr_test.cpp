// The fortress manager and its title and rank objects: zones and their points, who may occupy a
// grid, the cooldowns, the server's pushes and replies, the notice's width limit, the title list
// and candidates, and the two rankings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <sstream>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/alliance_war_value.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/alliance/alliance_fort_mgr.h"
#include "game/script/alliance/alliance_fort_rank.h"
#include "game/script/alliance/alliance_fort_title.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "game/script/scene/hexagon_map.h"
#include "support/player_in_game.h"

namespace {

using namespace game;
using namespace ::testing;


// Puts the player in an alliance with the base at 500,500, far from the sample forts. That
// position matters: the rules for taking a grid and the choice of cooldown depend on whether the
// base stands in a restricted zone.
class FortMgrTest : public test_support::PlayerInGame {
 protected:
  void SetUp() override {
    EnterGame({"/language/lang_map.xml"});
    JoinAlliance();
    Player().base_grid_x = 500;
    Player().base_grid_y = 500;
    ClearHistories();
  }
  CAllianceFortMgr& Forts() { return *g_game_client->mgr_alliance_fort; }
  // The parameter table with one row's value changed, as the server may send it.
  void SetParameter(int id, int value) {
    // The text is read from the asset file at every call, so the changes of two calls do not add
    // up. An ASSERT that fails in here leaves this helper, not the test that called it.
    std::ifstream in(std::string(CLIENT_ASSETS_DIR) + "/wov/parameter.wov");
    std::stringstream text;
    text << in.rdbuf();
    std::string table = text.str();
    // The line break in front and the tab behind make the id match as a whole: 1600 is found
    // neither in 11600 nor in 16001.
    const std::string row = "\n" + std::to_string(id) + "\t";
    const size_t at = table.find(row);
    ASSERT_NE(at, std::string::npos);
    const size_t end = table.find('\n', at + 1);
    // The replacement starts with the line break that was matched and stops before the next one,
    // so the neighbouring rows stay whole. Columns after the value would be dropped.
    table.replace(at, end - at, row + std::to_string(value));
    ASSERT_TRUE(wov_parameter->LoadMessageBaseData("parameter.wov", table));
  }
  // The grids of a fort's zone with their points.
  std::vector<std::pair<std::pair<int, int>, int64_t>> ZonePoints(int64_t building) {
    std::vector<std::pair<std::pair<int, int>, int64_t>> out;
    // The fort must have been set up with InitFort() first, since at() throws for a building
    // without an entry.
    for (const auto& [index, ring] : Forts().restricted_zone_info.at(building)) {
      // Unpacks an index of the form y * 4096 + x; 102,100 would be 409702. With negative
      // coordinates the division truncates toward zero, so the pair may differ from the real grid,
      // yet x + 4096 * y still gives the same index.
      const int x = static_cast<int>(index % 4096), y = static_cast<int>(index / 4096);
      out.push_back({{x, y}, Forts().GetRestrictedZonePoint(x, y)});
    }
    return out;
  }
  template <class Rec>
  void Reply(int id, const Rec& rec, bool cut = false) {
    Arrive(id, rec, cut);
  }
};

TEST_F(FortMgrTest, RingWalksHoldSixRGridsAtDistanceR) {
  // Ring 0 is the centre alone, the one size that 6 * r does not give.
  EXPECT_THAT(CAllianceFortMgr::GetSingleRing(0), ElementsAre(std::array<int, 3>{0, 0, 0}));
  for (int r = 1; r <= 5; ++r) {
    SCOPED_TRACE(r);
    const auto ring = CAllianceFortMgr::GetSingleRing(r);
    EXPECT_EQ(ring.size(), static_cast<size_t>(6 * r));
    // The count alone would accept a walk that visits one grid twice and misses another; the set
    // rules that out.
    std::set<std::array<int, 3>> unique(ring.begin(), ring.end());
    EXPECT_EQ(unique.size(), ring.size());
    for (const auto& d : ring) {
      // The offsets are cube coordinates, whose three parts sum to 0 and whose largest absolute
      // part is the distance: 2, -1, -1 lies on ring 2.
      EXPECT_EQ(d[0] + d[1] + d[2], 0);
      EXPECT_EQ(std::max({std::abs(d[0]), std::abs(d[1]), std::abs(d[2])}), r);
    }
  }
}

TEST_F(FortMgrTest, AZoneSumsToTheFortTotalAndItsInnermostRingIsWorthMost) {
  // The sample rows: building 1001 at 100,100 with Area 2, the central 1000 at 0,0 with Area 3; N = 3.
  Forts().InitFort(1001, "9002", EFortType::Fort);
  // The two zones lie far apart. That is needed here, because points are looked up by grid and not
  // by fort, and overlapping zones would mix their sums.
  Forts().InitFort(1000, "9001", EFortType::CentralFort);
  // Ring 1 lies at distance Area and ring 3 at Area + 2, and a ring at distance d has 6 * d grids.
  // Building 1001 covers distances 2 to 4, so 12 + 18 + 24 grids; the central fort covers 3 to 5,
  // so 18 + 24 + 30.
  for (const auto& [building, central, grids] : {std::tuple{int64_t{1001}, false, 12 + 18 + 24},
                                                 std::tuple{int64_t{1000}, true, 18 + 24 + 30}}) {
    SCOPED_TRACE(building);
    const auto points = ZonePoints(building);
    EXPECT_EQ(points.size(), static_cast<size_t>(grids));
    const int64_t sum = std::accumulate(points.begin(), points.end(), int64_t{0},
                                        [](int64_t s, const auto& p) { return s + p.second; });
    EXPECT_EQ(sum, alliance_war_value::FortZoneTotal(3, central));
  }
  // The rings are worth 5, 3 and 1 for each grid: 12 * 5 + 18 * 3 + 24 * 1 = 138. For the central
  // fort it is 18 * 5 + 24 * 3 + 30 * 1 = 192.
  EXPECT_EQ(alliance_war_value::FortZoneTotal(3, false), 138);
  EXPECT_EQ(alliance_war_value::FortZoneTotal(3, true), 192);
  EXPECT_EQ(Forts().GetRestrictedZonePoint(100, 100), 0) << "the fort's own grid lies inside the area";
  EXPECT_EQ(Forts().GetPositionRing(100, 100), std::nullopt);
  EXPECT_EQ(Forts().GetRestrictedZonePoint(102, 100), 5) << "ring 1 at distance 2 is worth 2N - 1";
  // The pair is the ring number and the building that the zone belongs to. Rings count from 1,
  // starting at the fort's side.
  EXPECT_EQ(Forts().GetPositionRing(102, 100), (std::pair<int, int64_t>{1, 1001}));
  // Distance 4 is ring 3, the outermost, still worth 1 point; one grid further is outside.
  EXPECT_EQ(Forts().GetRestrictedZonePoint(104, 100), 1);
  EXPECT_EQ(Forts().GetRestrictedZonePoint(105, 100), 0) << "past the outermost ring";
  EXPECT_TRUE(Forts().CheckRestrictedZoneCanOccupy(104, 100)) << "ring N, own base in no zone";
  EXPECT_FALSE(Forts().CheckRestrictedZoneCanOccupy(103, 100)) << "an inner ring, and no mate beside it";
}

TEST_F(FortMgrTest, WithOneRingEveryZoneGridIsWorthOneAndMayBeTakenFromOutside) {
  // Parameter 1600 is the number of rings N. It is changed before InitFort(), which lays out the
  // zone.
  SetParameter(1600, 1);
  Forts().InitFort(1001, "9002", EFortType::Fort);
  const auto points = ZonePoints(1001);
  // With Area 2 and one ring, just the 12 grids at distance 2 remain, each worth 2 * 1 - 1 = 1.
  ASSERT_EQ(points.size(), 12u);
  for (const auto& [grid, value] : points) {
    EXPECT_EQ(value, 1);
    // The single ring is innermost and outermost at once. Being outermost decides: a base outside
    // may take it without a mate beside it.
    EXPECT_TRUE(Forts().CheckRestrictedZoneCanOccupy(grid.first, grid.second));
  }
  // The base inside that fort's zone: its outermost ring without a mate beside it is refused.
  Player().base_grid_x = points[0].first.first;
  Player().base_grid_y = points[0].first.second;
  EXPECT_FALSE(Forts().CheckRestrictedZoneCanOccupy(points[1].first.first, points[1].first.second));
}

TEST_F(FortMgrTest, AnAreaOfZeroMakesTheFortsGridRingOne) {
  // Replaces the whole building table with two rows: one with Area 0 and a negative coordinate,
  // one whose Coordinate cannot be read.
  ASSERT_TRUE(wov_hexa_building->LoadMessageBaseData(
      "map_building.wov",
      "wov 1\nId:INT\tName:STRING\tActor:INT\tArt:STRING\tAddition:INT\tCoordinate:STRING\tArea:INT\n"
      "1001\tmap_building_fort\t8423\t/image/icon/map_fort.png\t0\t7, -4\t0\n"
      "1002\tmap_building_fort\t8423\t/image/icon/map_fort.png\t0\tnowhere\t2\nend\n"));
  Forts().InitFort(1001, "9002", EFortType::Fort);
  // The fort's own grid is at distance 0, which equals the Area, so it is ring 1 and worth 2 * 3 -
  // 1 = 5. With a larger Area the same grid is worth nothing.
  EXPECT_EQ(Forts().GetRestrictedZonePoint(7, -4), 5);
  // The three rings lie at distances 0, 1 and 2, which gives 19 grids.
  EXPECT_EQ(Forts().restricted_zone_info.at(1001).size(), 1u + 6 + 12);
  // Drops earlier lines, because the check below expects the refusal to be the only one.
  eng_.console().Clear();
  Forts().InitFort(1002, "9003", EFortType::Fort);
  // The fort still gets an entry, only an empty one, so at() finds it instead of throwing.
  EXPECT_THAT(Forts().restricted_zone_info.at(1002), IsEmpty()) << "a Coordinate that is no grid places no zone";
  EXPECT_THAT(eng_.console().Lines(),
              ElementsAre("CAllianceFortMgr_InitFort: fort 1002 has no Coordinate; it has no restricted zone"));
}

TEST_F(FortMgrTest, TheJoinCooldownGrowsPerJoinAndEndsExactlyAtItsEndTime) {
  struct Case {
    int joins;
    int64_t total;
  };
  // One join costs 60 seconds and two cost 300. Five joins stay at 300: past the last step, the
  // highest value holds.
  for (const Case c : {Case{0, 0}, Case{1, 60}, Case{2, 300}, Case{5, 300}}) {
    Forts().join_time = c.joins;
    EXPECT_EQ(Forts().GetJoinCdTotalTime(), c.total) << c.joins;
  }
  CProtoS2CSynPlayerFortressMoveData push;
  // The push carries end times, not durations. The 60 in the expected result comes from JoinTimes,
  // and the 30 is what is left until JoinCd.
  push.FortressMoveData.JoinCd = static_cast<uint32_t>(kNow + 30);
  // A move cooldown with a clearly different end, so that picking the wrong one of the two would
  // show as 500.
  push.FortressMoveData.MoveCd = static_cast<uint32_t>(kNow + 500);
  push.FortressMoveData.JoinTimes = 1;
  Reply(MSGID::S2C_SYN_FORTRESS_MOVE_DATA, push);
  EXPECT_EQ(Forts().GetCd(), (SFortCd{30, true, 60})) << "the base stands in no restricted zone: the join cooldown";
  // At the end second itself the cooldown is over: nothing left and no longer active, while the
  // total for the one join stays 60.
  eng_.server_clock().Set(kNow + 30);
  EXPECT_EQ(Forts().GetCd(), (SFortCd{0, false, 60}));
  // A cut push leaves the cooldowns as they were.
  push.FortressMoveData.JoinCd = 1;
  push.FortressMoveData.JoinTimes = 9;
  Reply(MSGID::S2C_SYN_FORTRESS_MOVE_DATA, push, true);
  EXPECT_EQ(Forts().join_time, 1);
}

TEST_F(FortMgrTest, TheEnterReplyAndThePushesSetStatusAndEndTimes) {
  // No status is kept apart from Close, whose number is 0. A plain number starting at 0 would
  // claim a closed war before the server had said anything.
  EXPECT_EQ(Forts().GetFortWarStatus(), std::nullopt);
  EXPECT_EQ(Forts().GetStatusIcon(), std::nullopt) << "no status before the enter reply";
  CProtoLogic2ClientPickRoleEnterGameResp enter;
  enter.FortressStatus = 0;
  enter.FortressTid = 1000;
  enter.FortressEndTime = static_cast<uint32_t>(kNow + 90);
  enter.FortressWarEndTime = static_cast<uint32_t>(kNow + 900);
  enter.FortressMoveData.JoinTimes = 2;
  Forts().InitFromGameMessage(enter);
  EXPECT_EQ(Forts().GetFortWarStatus(), EFortWarStatus::Close);
  // The end time comes first, then the building it applies to.
  EXPECT_EQ(Forts().GetBattleEndTime(), (std::pair<int64_t, int64_t>{kNow + 90, 1000}));
  EXPECT_EQ(Forts().GetFortWarEndTime(), kNow + 900);
  EXPECT_EQ(Forts().join_time, 2);
  EXPECT_EQ(Forts().GetStatusIcon(), "/image/gui_2/yaosai_heping.png");

  CProtoS2CFortressStatusNotify status;
  status.Status = 1;
  Reply(MSGID::S2C_FORTRESS_STATUS_NOTIFY, status);
  EXPECT_EQ(Forts().GetFortWarStatus(), EFortWarStatus::Open);
  // The comparison is exact, so the channel is written as the quotient 57 / 255.0 and not as a
  // rounded decimal.
  EXPECT_EQ(Forts().GetStatusTextColor()->first, (engine::Color{1, 57 / 255.0, 57 / 255.0, 1}));
  CProtoS2CFortressEndTimeNotify end;
  end.Tid = 1001;
  end.EndTime = static_cast<uint32_t>(kNow + 40);
  // Both halves are replaced, the end time and the building: 1001 takes the place of the 1000 from
  // the enter reply.
  Reply(MSGID::S2C_FORTRESS_END_TIME_NOTIFY, end);
  EXPECT_EQ(Forts().GetBattleEndTime(), (std::pair<int64_t, int64_t>{kNow + 40, 1001}));
  CProtoS2CFortressWarEndTimeNotify war_end;
  war_end.EndTime = static_cast<uint32_t>(kNow + 77);
  Reply(MSGID::S2C_FORTRESS_WAR_END_TIME_NOTIFY, war_end);
  EXPECT_EQ(Forts().GetFortWarEndTime(), kNow + 77);
  // A value of 0 would mean Close, so a cut push read with default values would wrongly end the
  // war; the status has to stay Open.
  status.Status = 0;
  Reply(MSGID::S2C_FORTRESS_STATUS_NOTIFY, status, true);
  EXPECT_EQ(Forts().GetFortWarStatus(), EFortWarStatus::Open) << "a push cut before its status changes nothing";
}

TEST_F(FortMgrTest, ACheckReplyFillsItsFortAndAFailedOneShowsItsTooltipAndKeepsTheInfo) {
  Forts().InitFort(1000, "9001", EFortType::CentralFort);
  // The pointer is kept over several replies on purpose: a check reply fills the existing info in
  // place, and the later reads through it see the change.
  const CAllianceFortInfo* info = Forts().GetFortInfo(1000);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GetCountdown(), 0);
  EXPECT_NE(dynamic_cast<const CAllianceCentralFortInfo*>(info), nullptr);
  EXPECT_EQ(info->GetFortName(), g_fnStringFormat("map_building_fort_central"));
  EXPECT_EQ(info->GetPosition(), (std::pair{0, 0}));

  // The request names the map object by its id, 9001, while the manager finds the info by the
  // building id, 1000. The reply carries both.
  Forts().SendCheckFortress("9001");
  EXPECT_THAT(Sent(), ElementsAre(SendOf(MSGID::C2S_CHECK_FORTRESS)));
  CProtoS2CCheckFortressResp reply;
  reply.Result = 0;
  reply.FortressId = "9001";
  reply.Tid = 1000;
  reply.OpenTime = static_cast<uint32_t>(kNow + 100);
  reply.AllianceId = "5001";
  reply.ChairmanId = "1001";
  Reply(MSGID::S2C_CHECK_FORTRESS_RESP, reply);
  EXPECT_EQ(info->GetCountdown(), 100);
  EXPECT_EQ(info->GetChairmanId(), "1001");
  EXPECT_EQ(RaisedCount(EVTID::SANDTABLE_FORT_CHECK_UPDATE), 1);

  Forts().SendCheckFortress("9001");
  // The failed reply brings another chairman, 2002, so keeping 1001 shows that its fields were not
  // read into the info.
  reply.Result = static_cast<int>(EFortErr::FortressIdErr);
  reply.ChairmanId = "2002";
  Reply(MSGID::S2C_CHECK_FORTRESS_RESP, reply);
  EXPECT_EQ(info->GetChairmanId(), "1001");
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("EFortressErr.FortressIdErr")));
  EXPECT_EQ(RaisedCount(EVTID::SANDTABLE_FORT_CHECK_UPDATE), 2) << "raised whatever the result";

  Forts().SendCheckFortress("9001");
  reply.Result = 0;
  Reply(MSGID::S2C_CHECK_FORTRESS_RESP, reply, true);
  EXPECT_EQ(info->GetChairmanId(), "1001") << "a cut reply is refused";

  // The opening time was kNow + 100, so 50 seconds have passed since then and the difference is
  // -50.
  eng_.server_clock().Set(kNow + 150);
  EXPECT_EQ(info->GetCountdown(), 0) << "never below 0";
  // The same building under a new object id gets a new info. It is looked up again below, since
  // the pointer taken earlier belongs to the former one.
  Forts().InitFort(1000, "9011", EFortType::CentralFort);
  EXPECT_EQ(Forts().GetFortInfo(1000)->GetChairmanId(), std::nullopt) << "a new map object: a new info";
  EXPECT_EQ(Forts().GetFortInfo(1000)->GetFunctionId(), "9011");
}

TEST_F(FortMgrTest, OccupyingClosesThePopupOnSuccessAndShowsTheMoveErrorOtherwise) {
  Forts().SendFortOccupy(104, 100);
  CProtoS2CFortressOccupyResp reply;
  reply.Result = 0;
  Reply(MSGID::S2C_FORTRESS_OCCUPY_RESP, reply);
  EXPECT_EQ(RaisedCount(EVTID::SANDTABLE_POPUP_CLOSE), 1);
  Forts().SendFortOccupy(104, 100);
  reply.Result = static_cast<int>(EFortMoveErr::InMoveCD);
  Reply(MSGID::S2C_FORTRESS_OCCUPY_RESP, reply);
  // The events are not cleared between the replies, so a count still at 1 means that the failed
  // one left the popup open.
  EXPECT_EQ(RaisedCount(EVTID::SANDTABLE_POPUP_CLOSE), 1);
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("EFortMoveErr.InMoveCD")));
}

TEST_F(FortMgrTest, ANoticeWithinTheWidthIsSentAndAWiderOneShowsTheLengthTooltip) {
  // The limit is 200 units; a code point at or above 128 counts 2.
  std::string wide;
  // The two bytes form one code point, U+00E9 or 233, which counts 2. A hundred of them reach
  // exactly the limit of 200, and one more letter goes over it.
  for (int i = 0; i < 100; ++i) wide += "\xC3\xA9";
  struct Case {
    std::string text;
    bool sent;
  };
  // The limit itself is still accepted and 201 is not. An empty notice is sent as well, which lets
  // the text be cleared.
  const Case cases[] = {{std::string(200, 'a'), true}, {std::string(201, 'a'), false}, {wide, true},
                        {wide + "a", false}, {"", true}};
  for (const Case& c : cases) {
    eng_.net().ClearCalls();
    eng_.events().ClearHistory();
    Forts().EditNotice(c.text);
    // Either the message goes out or the tooltip shows, never both: a notice that is too wide is
    // stopped before it reaches the server.
    EXPECT_EQ(Sent().size(), c.sent ? 1u : 0u) << c.text.size();
    EXPECT_EQ(Tooltips().size(), c.sent ? 0u : 1u);
  }
  // Fixes the text behind the key. A key missing from the language table would otherwise go
  // unseen, because other checks format the same key on both sides.
  EXPECT_EQ(g_fnStringFormat("ELordFortressErr.NoticeLengthErr"), "The notice is too long.");

  Forts().QueryFortNotice();
  CProtoS2CFortressNoticeResp notice;
  notice.Notice = "Hold the centre.";
  Reply(MSGID::S2C_FORTRESS_NOTICE_RESP, notice);
  EXPECT_EQ(Forts().GetNotice(), "Hold the centre.");
  Forts().EditNotice("New");
  CProtoS2CFortressNoticeEditResp edited;
  edited.Result = static_cast<int>(ELordFortressErr::NoChairman);
  // The refused reply repeats the wanted text, so the old notice staying in place shows that the
  // result is looked at first.
  edited.Notice = "New";
  eng_.events().ClearHistory();
  Reply(MSGID::S2C_FORTRESS_NOTICE_EDIT_RESP, edited);
  EXPECT_EQ(Forts().GetNotice(), "Hold the centre.");
  EXPECT_EQ(RaisedCount(EVTID::SANDTABLE_FORT_NOTICE_REFRESH), 0);
  Forts().EditNotice("New");
  edited.Result = 0;
  Reply(MSGID::S2C_FORTRESS_NOTICE_EDIT_RESP, edited);
  EXPECT_EQ(Forts().GetNotice(), "New");
  // Tooltips have been collected since the clearing before the refused reply, so the refusal and
  // the success both appear, in that order.
  EXPECT_THAT(Tooltips(), ElementsAre(g_fnStringFormat("ELordFortressErr.NoChairman"),
                                      g_fnStringFormat("fort_notice_change_success")));
  EXPECT_EQ(RaisedCount(EVTID::SANDTABLE_FORT_NOTICE_REFRESH), 1);
}

TEST_F(FortMgrTest, TheTitleListIsRebuiltFromTheTableAndTheChairmanAloneMayAppoint) {
  CAllianceFortTitle& titles = *Forts().title;
  EXPECT_FALSE(titles.CheckCanAssign()) << "before the first list";
  titles.QueryFortTitle();
  CProtoS2CFortressTitleListResp reply;
  auto add = [&](const char* role, int title, int64_t last) {
    CProtoFortressTitleInfo& info = reply.FortressTitleInfo.emplace_back();
    info.RoleId = role;
    info.Title = title;
    info.LastTime = static_cast<uint32_t>(last);
  };
  add("1001", 1, kNow - 10);
  // Last changed exactly 24 hours ago, to the second, which puts this title on the edge of its
  // cooldown.
  add("2003", 2, kNow - 24 * 3600);
  add("2004", 9, kNow);
  Reply(MSGID::S2C_FORTRESS_TITLE_LIST_RESP, reply);
  // The three entries are the table's titles, not the three rows of the reply: title 9 is left out
  // and title 3 is there without a holder.
  EXPECT_EQ(titles.GetTitleList().size(), 3u);
  EXPECT_EQ(titles.GetAssignedTitle(), (std::map<std::string, int32_t>{{"1001", 1}, {"2003", 2}}))
      << "a title the table lacks is skipped";
  EXPECT_TRUE(titles.CheckCanAssign());
  // A title that nobody holds has the role id "0", not an empty one.
  EXPECT_EQ(titles.GetTitle(3)->role_id, "0");
  EXPECT_EQ(titles.GetTitle(2)->GetTitleIcon(), "/image/icon/alliance_title/002.png");
  EXPECT_FALSE(titles.GetTitle(2)->CheckLastTime()) << "exactly the cooldown: still cooling";
  // The cooldown needs more than 24 hours to pass, so one second later title 2 is free. Title 3,
  // without a holder, has nothing to wait for.
  eng_.server_clock().Set(kNow + 1);
  EXPECT_TRUE(titles.GetTitle(2)->CheckLastTime());
  EXPECT_TRUE(titles.GetTitle(3)->CheckLastTime());
  // Role 2003 holds title 2, and the same list now gives false: the right to appoint hangs on
  // title 1 and is checked against the current role id.
  Player().role_id = "2003";
  EXPECT_FALSE(titles.CheckCanAssign());

  titles.SendQueryAppointTitleList();
  CProtoS2CFortressAppointTitleListResp candidates;
  // The scores are all equal and so decide nothing. Rank 0 comes before rank 1, and within rank 1
  // "10" precedes "9" as text, the opposite of their order as numbers.
  for (const auto& [role, rank] : {std::pair{"9", 1}, std::pair{"10", 1}, std::pair{"5", 0}}) {
    CProtoFortressAppointTitleInfo& c = candidates.FortressAppointTitleInfo.emplace_back();
    c.RoleId = role;
    c.Score = 10;
    c.Rank = rank;
  }
  Reply(MSGID::S2C_FORTRESS_APPOINT_TITLE_LIST_RESP, candidates);
  std::vector<std::string> order;
  for (const SFortTitleCandidate& c : titles.GetTitleAssignList()) order.push_back(c.role_id);
  EXPECT_THAT(order, ElementsAre("5", "10", "9")) << "equal ranks by role id as text";

  titles.SendAppointTitle("10", 3);
  CProtoS2CFortressAppointTitleResp appointed;
  appointed.Result = static_cast<int>(ELordFortressErr::AppointCD);
  appointed.RoleId = "10";
  appointed.Title = 3;
  Reply(MSGID::S2C_FORTRESS_APPOINT_TITLE_RESP, appointed);
  // The holder does not change when the request is sent or refused; title 3 gets role 10 with the
  // granted reply.
  EXPECT_EQ(titles.GetTitle(3)->role_id, "0");
  titles.SendAppointTitle("10", 3);
  appointed.Result = 0;
  Reply(MSGID::S2C_FORTRESS_APPOINT_TITLE_RESP, appointed);
  EXPECT_EQ(titles.GetTitle(3)->role_id, "10");
}

TEST_F(FortMgrTest, TheWarRankSortsItsRowsAndCountsDownToItsEnd) {
  CAllianceFortRank& rank = *Forts().rank;
  rank.SendQueryFortWarRank("9002", EFortType::Fort, 1001);
  // The total is known as soon as the query is sent, before a reply: it is the sum of the zone's
  // points for this type of fort.
  EXPECT_EQ(rank.GetTotalScore(), 138);
  CProtoS2CFortressRankResp reply;
  reply.Status = 1;
  reply.EndTime = 0;
  auto add = [&](const char* id, int score, uint32_t rise, uint32_t decline) {
    CProtoFortressRankInfo& r = reply.FortressRankInfo.emplace_back();
    r.AllianceId = id, r.Score = score, r.RiseTime = rise, r.DeclineTime = decline;
  };
  // The higher score comes first, so 30 is last. Among the nines, the later DeclineTime leads,
  // which puts 10 in front. Then the earlier RiseTime puts 5 next. The last tie goes by id as a
  // number, 4 before 20, where text order would reverse them.
  add("30", 5, 1, 1);
  add("20", 9, 5, 1);
  add("10", 9, 5, 2);
  add("5", 9, 4, 1);
  add("4", 9, 5, 1);
  Reply(MSGID::S2C_FORTRESS_RANK_RESP, reply);
  std::vector<std::string> order;
  for (const SFortRankRow& row : rank.GetRankList()) order.push_back(row.alliance_id);
  EXPECT_THAT(order, ElementsAre("10", "5", "4", "20", "30"));
  EXPECT_EQ(RaisedCount(EVTID::SANDTABLE_FORT_RANK_READY_OPEN), 1);
  // An end time of 0 means that none is set, so the flag stays false. It turns true for an end
  // that has passed, as with kNow - 1 below.
  EXPECT_EQ(rank.GetLeftTime(), (std::pair<int64_t, bool>{0, false})) << "no end time";
  rank.end_time = kNow + 20;
  EXPECT_EQ(rank.GetLeftTime(), (std::pair<int64_t, bool>{20, false}));
  rank.end_time = kNow - 1;
  EXPECT_EQ(rank.GetLeftTime(), (std::pair<int64_t, bool>{0, true}));
  rank.SendQueryFortWarRank("9001", EFortType::CentralFort, 1000);
  EXPECT_EQ(rank.GetTotalScore(), 192);
}

TEST_F(FortMgrTest, TheContributionReplyGoesToTheRankMadeLastSortedByScoreThenId) {
  Forts().InitFort(1000, "9001", EFortType::CentralFort);
  // Holds on to the first rank object, so it can still be read after InitFort() has replaced its
  // fort's info.
  const auto earlier = dynamic_cast<CAllianceCentralFortInfo*>(Forts().GetFortInfo(1000))->contribute_rank;
  Forts().InitFort(1000, "9011", EFortType::CentralFort);
  auto* central = dynamic_cast<CAllianceCentralFortInfo*>(Forts().GetFortInfo(1000));
  std::vector<std::string> seen;
  // The rows reach the callback when the reply arrives, already sorted. It fills seen by
  // reference, so seen has to live until then.
  central->contribute_rank->SendQueryFortWarRank([&](const std::vector<SFortContributeRow>& rows) {
    for (const SFortContributeRow& r : rows) seen.push_back(r.role_id);
  });
  CProtoS2CFortressBattleRankResp reply;
  // Rank is 0 in every row and cannot decide. Role 7 leads with 8 points; the tie at 5 goes by id
  // as a number, 9 before 10, unlike the title candidates, which are compared as text.
  for (const auto& [role, score] : {std::pair{"10", 5}, std::pair{"9", 5}, std::pair{"7", 8}}) {
    CProtoFortressBattleRankInfo& r = reply.FortressBattleRankInfo.emplace_back();
    r.RoleId = role, r.Rank = 0, r.Score = score;
  }
  Reply(MSGID::S2C_FORTRESS_BATTLE_RANK_RESP, reply);
  EXPECT_THAT(seen, ElementsAre("7", "9", "10"));
  // The first rank stays empty, so a reply reaches one rank object and not every one made so far.
  EXPECT_THAT(earlier->GetRankList(), IsEmpty());
}

}  // namespace
