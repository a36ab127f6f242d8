/*
 * Checks the player's own state after records arrive from the server: milestones sent to
 * analytics, the notice of a server stop, and the attribute with its resources, portrait, march
 * range and hatred list. Records are either handed to a handler directly or sent through Arrive,
 * which also covers the way from message id to handler. A resource is not simply read back: it is
 * worked out from stock, hourly rate, base time and cap against the clock at the moment of
 * reading. The caps come from property tables, which have to be built before values are set in
 * them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/common/rich_text.h"
#include "game/script/game_event.h"
#include "game/script/player/events_logger.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/shut_down.h"
#include "support/game_road.h"
#include "support/property_list.h"

namespace {

using namespace game;
using namespace ::testing;

// Boots to a loaded game before each test, in UTC, so that the start of a local hour is also a
// multiple of 3600 seconds.
class PlayerStateRoad : public test_support::GameRoad {
 protected:
  PlayerStateRoad() : GameRoad("UTC") {}
  void SetUp() override {
    BootToLogin();
    LoadGame();
  }
};

TEST_F(PlayerStateRoad, EventsLoggerReportsMilestonesByTokenAndStandardEvent) {
  eng_.analytics().SetTokens({{"zonline_02", "zo0002"}, {"zonline_05", "zo0005"}, {"zonline_15", "zo0015"},
                              {"register", "rg0001"}, {"rich_big", "rb0001"}});
  const CEventsLogger& logger = *g_game_client->player_event_logger;
  struct Case {
    int tracker_id;
    std::vector<std::string> log;
  };
  // Tracker id 8 reports zonline_15 by its token; id 2 reports zonline_02 and a standard event
  // besides. 0, 1 and 12 have no milestone here and log nothing.
  const Case trackers[] = {
      {8, {"token zo0015"}},
      {2, {"token zo0002", "event fb_mobile_tutorial_completion 0"}},
      {0, {}},
      {1, {}},
      {12, {}},
  };
  for (const Case& c : trackers) {
    eng_.analytics().ClearLog();
    CProtoS2CEventTracker tracker;
    tracker.EventId = c.tracker_id;
    logger.HandleEventTracker(&tracker);
    EXPECT_EQ(eng_.analytics().Log(), c.log) << c.tracker_id;
  }
  eng_.analytics().ClearLog();
  logger.HandleEventTracker(nullptr);
  logger.HandleEventTracker(&(const CProtoS2CEventTracker&)CProtoS2CEventTracker{});
  EXPECT_THAT(eng_.analytics().Log(), IsEmpty());

  game::msgproto::List<CProtoMessageN32> marks(3);
  marks[0].Value = 5;
  marks[1].Value = 2;
  marks[2].Value = 1;
  logger.HandleDateMessage(marks);
  EXPECT_THAT(eng_.analytics().Log(),
              ElementsAre("token zo0005", "token zo0002", "event fb_mobile_tutorial_completion 0"));

  eng_.analytics().ClearLog();
  logger.LogEvent("register");
  logger.LogEvent("register", 3);
  // Two calls but one token line, so the token does not go out with both.
  EXPECT_THAT(eng_.analytics().Log(), ElementsAre("event register 0", "token rg0001", "event register 3"));

  eng_.analytics().ClearLog();
  CProtoS2CNotifyPayResult pay;
  pay.WovTid = 2001;
  logger.HandlePurchaseMessage(pay);
  pay.WovTid = 2002;
  logger.HandlePurchaseMessage(pay);
  EXPECT_THAT(eng_.analytics().Log(), ElementsAre("token rb0001", "event fb_mobile_add_payment_info 0"));
}

TEST_F(PlayerStateRoad, StopNoticeCountsDownToTheStopAndTheReopening) {
  CShutDown& stop = *g_game_client->mgr_shutdown;
  EXPECT_EQ(stop.GetStopServerTime(), "0");
  CProtoS2CShutdownMsg record;
  stop.handlemsg(&record);
  EXPECT_EQ(stop.GetStopServerTime(), "0") << "a record without times stores 0";
  EXPECT_EQ(stop.GetOpenServerTime(), "0");
  // A stop at 10600 and a reopening at 17200 give the figures below: at 10000 there are 600 and
  // 7200 seconds left, shown as 10:00 and 02:00:00. A time under an hour leaves the hours part
  // out.
  record.CloseTime = "10600";
  record.OpenTime = "17200";
  stop.handlemsg(&record);
  CLanguageMgr::Get().AddFileByResource("/language/lang_server.xml");
  struct Case {
    int64_t now;
    std::optional<std::string> text;
  };
  // The notice ends exactly at the reopening: at 17199 one second is left, at 17200 there is no
  // text at all.
  const Case cases[] = {
      {10000, "Dear Knight, the server stops in 10:00 and opens again in 02:00:00"},
      {10001, "Dear Knight, the server stops in 09:59 and opens again in 01:59:59"},
      {10900, "Dear Knight, the server stops in 05:00 and opens again in 01:45:00"},
      {17199, "Dear Knight, the server stops in 01:49:59 and opens again in 00:01"},
      {17200, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(stop.NoticeText("Knight", c.now), c.text) << c.now;
}

TEST_F(PlayerStateRoad, ANameInTheStopNoticeNeverOpensAMarkupSegment) {
  EXPECT_EQ(g_fnRichTextPlain("Knight"), "Knight");
  // Only the visible label of a link is kept; its marker and its action go.
  EXPECT_EQ(g_fnRichTextPlain("/l:evil/dg_open_url('x')<"), "evil");
  // Removing the inner "/l:" from "/l/l::x" joins the rest into "/l:x", which is a marker again. A
  // single pass would let that through, so the removal has to go on until none is left and "x"
  // remains.
  EXPECT_EQ(g_fnRichTextPlain("/l/l::x"), "x");
  EXPECT_EQ(g_fnRichTextPlain("a/lb"), "a/lb");
  CShutDown& stop = *g_game_client->mgr_shutdown;
  CProtoS2CShutdownMsg record;
  record.CloseTime = "100";
  record.OpenTime = "200";
  stop.handlemsg(&record);
  auto text = stop.NoticeText("/l:Knight/dg_open_url('http://x')<", 50);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->find("/l:"), std::string::npos) << *text;
}

TEST_F(PlayerStateRoad, PlayerAttributeIdentityFromTheEnterReply) {
  CPlayerAttribute& player = *g_game_client->player_attribute;
  CProtoLogic2ClientPickRoleEnterGameResp reply;
  reply.RoleID = "1001";
  // The time is 47 minutes and 12 seconds past a full hour; the day-pass time drops them and
  // leaves 1699999200.
  reply.CreateTime = 1699999200u + 47 * 60 + 12;
  reply.Attribute.Name = "Knight";
  reply.Attribute.BindName = 0;
  reply.Attribute.Res1 = "120";
  reply.Attribute.Res1TimeOffset = 1700000000;
  reply.Attribute.WorldX = 4;
  reply.Attribute.WorldY = -2;
  reply.PlayerIntro.Intro = "hello";
  player.InitFromGameMessage(reply);
  EXPECT_EQ(player.GetRoleIdString(), "1001");
  EXPECT_EQ(player.GetDayPassTime(), 1699999200) << "the start of the local hour";
  EXPECT_EQ(player.GetRoleName(), "Knight (guest)");
  EXPECT_EQ(player.res_1, 120);
  EXPECT_EQ(player.res_1_last_time, 1700000000);
  EXPECT_EQ(player.base_grid_x, 4);
  EXPECT_EQ(player.base_grid_y, -2);
  EXPECT_EQ(player.GetIntro(), "hello");

  // Invitation codes over the alphabet the enter reply hands to the platform.
  eng_.net_login().SetInvitationAlphabet(std::string(kInvitationCodeAlphabet));
  // The alphabet has to be set before this call, as the code is made from it and must then pass
  // the player's own check.
  const std::string code = player.GetInvitationCode();
  EXPECT_FALSE(code.empty());
  EXPECT_TRUE(CPlayerAttribute::CheckInvitationCode(code));
  EXPECT_FALSE(CPlayerAttribute::CheckInvitationCode("OI"));
  EXPECT_FALSE(CPlayerAttribute::CheckInvitationCode(""));
}

TEST(PlayerAttributeDay, DailyCycleStartsAtTheLocalHourOfCreation) {
  test_support::ScopedTimeZone tz("Asia/Kolkata");
  // 13:47:12 local time (UTC+5:30) is 08:17:12 UTC.
  const int64_t created = 1700000000 - (1700000000 % 86400) + 8 * 3600 + 17 * 60 + 12;
  // The half-hour offset matters here: 08:17:12 UTC cut to its UTC hour would give 08:00, which is
  // 13:30 local. Cutting to the local hour removes 47:12 and gives 13:00 local, or 07:30 UTC.
  EXPECT_EQ(g_fnDayPassTime(created), created - 47 * 60 - 12);
  // Ten seconds after the epoch is 05:30:10 local, and the start of that hour would be 10 - 1810 =
  // -1800, which is raised to 0.
  EXPECT_EQ(g_fnDayPassTime(10), 0) << "never below 0";
}

TEST(PlayerAttributeDay, TheDailyRefreshShowsTheLocalHourOfTheCycleStart) {
  test_support::ScopedTimeZone tz("Asia/Kolkata");
  const int64_t created = 1700000000 - (1700000000 % 86400) + 8 * 3600 + 17 * 60 + 12;  // 13:47:12 local
  EXPECT_EQ(g_fnDailyRefreshText(g_fnDayPassTime(created)), "13:00");
}

TEST_F(PlayerStateRoad, ResourcesGrowFromTheirBaseTimeUpToTheirCapAndNoFurther) {
  CPlayerAttribute& player = *g_game_client->player_attribute;
  // Called for its effect: it builds the display table that at() reads on the next line, where the
  // cap is set to 1000.
  player.GetPlayerPropertiesDisplayWOV();
  player.arr_player_properties_display.at(ZPlayerPropertiesDisplay::actual_storage_1_production)->CalculateValue(1000);
  constexpr int kRes1 = static_cast<int>(EResourceInBackpackType::Res1);
  struct Case {
    int64_t stock, base_time, now;
    int32_t rate;
    int64_t amount;
  };
  // The amount is stock + rate * elapsed / 3600, rounded down and held at the cap of 1000. With
  // 990 in stock and 3600 an hour, 9 seconds give 999 and 10 give 1000; at 1800 an hour one second
  // gives 990.5, read as 990. A stock already at or above the cap is returned unchanged, so the
  // cap takes no units away.
  const Case cases[] = {
      {990, 5000, 5000, 3600, 990},    // no time passed
      {990, 5000, 5001, 3600, 991},    // one a second at 3600 an hour
      {990, 5000, 5009, 3600, 999},
      {990, 5000, 5010, 3600, 1000},   // at the cap after 10 seconds
      {990, 5000, 8600, 3600, 1000},   // and no further
      {990, 5000, 5001, 1800, 990},    // half a unit is rounded down
      {990, 6000, 5000, 3600, 990},    // a base time after the clock: the stock
      {1000, 5000, 8600, 3600, 1000},  // at the cap: no growth
      {1500, 5000, 8600, 3600, 1500},  // above it: neither growth nor loss
  };
  for (const Case& c : cases) {
    player.res_1 = c.stock;
    player.res_1_last_time = c.base_time;
    player.res_1_inc = c.rate;
    EXPECT_EQ(player.GetResourceAt(kRes1, c.now), c.amount) << c.stock << " at " << c.now - c.base_time;
  }
  // Each read asks the server clock again.
  player.res_1 = 990;
  player.res_1_inc = 3600;
  player.res_1_last_time = eng_.server_clock().Now();
  eng_.Advance(4);
  EXPECT_EQ(player.GetResource(kRes1), 994);
}

// Each kind has its own stock, rate, base time and cap, so a field read into another kind's place
// or a kind growing by another's values shows.
TEST_F(PlayerStateRoad, EachResourceKindOfOneRecordGrowsByItsOwnValues) {
  constexpr int64_t kBase = 1700000000;
  CPlayerAttribute& player = *g_game_client->player_attribute;
  player.GetPlayerPropertiesWOV();
  player.GetPlayerPropertiesDisplayWOV();
  // These values become the caps: 1112 gives Res1 1100, 1122 gives Res2 2500, 1132 gives Res3 3100
  // and 2001 gives the reserve 460.
  player.SetProperties(test_support::PropertyList({{1112, 1100}, {1122, 2500}, {1132, 3100}, {2001, 460}}));
  CProtoAttribute record;
  record.Res1 = "1000", record.Res1Inc = 3600, record.Res1TimeOffset = kBase;
  record.Res2 = "2000", record.Res2Inc = 7200, record.Res2TimeOffset = kBase + 10;
  record.Res3 = "3000", record.Res3Inc = 1800, record.Res3TimeOffset = kBase + 20;
  record.Reserve = 400, record.ReserveInc = 360, record.ReserveTimeOffset = kBase + 30;
  Arrive(MSGID::S2C_PLAYER_ATTR_SYN, record);
  struct Case {
    int64_t later;
    int64_t res1, res2, res3, reserve;
  };
  // At 40 seconds Res1 has grown for 40 seconds at 1 a second, Res2 for 30 at 2, Res3 for 20 at
  // one half and the reserve for 10 at one tenth, giving 1040, 2060, 3010 and 401. At 0 the base
  // times of all but Res1 lie ahead of the clock, so their stock is returned. At 1000 all four
  // stand at their caps.
  const Case cases[] = {
      {0, 1000, 2000, 3000, 400},
      {40, 1040, 2060, 3010, 401},
      {100, 1100, 2180, 3040, 407},
      {1000, 1100, 2500, 3100, 460},
  };
  using K = EResourceInBackpackType;
  for (const Case& c : cases) {
    eng_.server_clock().Set(kBase + c.later);
    EXPECT_EQ(player.GetResource(static_cast<int>(K::Res1)), c.res1) << c.later;
    EXPECT_EQ(player.GetResource(static_cast<int>(K::Res2)), c.res2) << c.later;
    EXPECT_EQ(player.GetResource(static_cast<int>(K::Res3)), c.res3) << c.later;
    EXPECT_EQ(player.GetResource(static_cast<int>(K::Reserve)), c.reserve) << c.later;
  }
}

TEST_F(PlayerStateRoad, ResourceKindsCurrenciesIconsAndDiamonds) {
  struct Case {
    int kind;
    std::optional<ECurrencyType> currency;
    std::optional<std::string_view> icon;
  };
  // Kinds run from 1 to 4. The values on either side, 0 and 5, have no currency, icon or amount,
  // and each of the three comes back as an empty optional rather than a 0 or a default.
  const Case cases[] = {
      {1, ECurrencyType::Resource1, "/image/gui_2/zjm_icon_3.png"},
      {2, ECurrencyType::Resource2, "/image/gui_2/zjm_icon_2.png"},
      {3, ECurrencyType::Resource3, "/image/gui_2/zjm_icon_1.png"},
      {4, ECurrencyType::Reserve, "/image/gui_2/zjm_icon_6.png"},
      {0, std::nullopt, std::nullopt},
      {5, std::nullopt, std::nullopt},
  };
  CPlayerAttribute& player = *g_game_client->player_attribute;
  for (const Case& c : cases) {
    EXPECT_EQ(CPlayerAttribute::GetResourceCont(c.kind), c.currency) << c.kind;
    EXPECT_EQ(CPlayerAttribute::GetResourceIcon(c.kind), c.icon) << c.kind;
    EXPECT_EQ(player.GetResource(c.kind).has_value(), c.icon.has_value()) << c.kind;
  }
  CProtoAttribute record;
  record.DiamondSys = "30";
  record.DiamondBuy = "70";
  record.Gold = "9000000000";
  player.HandleInitAttribute(record);
  EXPECT_EQ(player.GetDiamond(), 100);
  EXPECT_EQ(player.GetGold(), 9000000000) << "64-bit amounts keep every digit";
}

TEST(PlayerAttributeFace, FaceIdsGiveTheDefaultsOrTheHerosPortrait) {
  engine::Engine eng({.manual_clock = true});
  EXPECT_EQ(CPlayerAttribute::GetFaceIcon(int64_t{0}), "/image/icon/hero_head/head_default_1.png");
  EXPECT_EQ(CPlayerAttribute::GetFaceIcon(int64_t{-1}), "/image/icon/hero_head/head_default_2.png");
  EXPECT_EQ(CPlayerAttribute::GetFaceIcon(std::string_view("7")), "/image/icon/hero_head/head_7.png");
  EXPECT_EQ(CPlayerAttribute::GetFaceIcon(std::string_view("-1")), "/image/icon/hero_head/head_default_2.png");
  // Text that is no number must not reach the image path, where "../x" would point to another
  // directory. It gets the first default portrait and a console message.
  EXPECT_EQ(CPlayerAttribute::GetFaceIcon(std::string_view("../x")), "/image/icon/hero_head/head_default_1.png");
  EXPECT_TRUE(eng.console().HasPart("\"../x\" is no face id"));
}

TEST_F(PlayerStateRoad, TheAttributePushRaisesItsUpdateAndACutOneChangesNothing) {
  CPlayerAttribute& player = *g_game_client->player_attribute;
  CProtoAttribute record;
  record.Name = "Knight";
  record.Gold = "500";
  record.Res2 = "1234567890123";
  record.Res2Inc = 60;
  record.Res2TimeOffset = 1700000000;
  record.Level = 4;
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_PLAYER_ATTR_SYN, record);
  EXPECT_EQ(player.GetGold(), 500);
  EXPECT_EQ(player.res_2, 1234567890123);
  EXPECT_EQ(player.res_2_last_time, 1700000000);
  EXPECT_EQ(player.GetLevel(), 4) << "the record's level while the city knows none";
  EXPECT_EQ(RaisedCount(EVTID::PLAYER_ATTRIBUTE_UPDATE), 1);

  // Cut off part-way, the record would zero what it did not reach.
  CProtoAttribute later = record;
  // Gold now differs from the stored 500, so a value taken over from the cut record would show.
  later.Gold = "600";
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_PLAYER_ATTR_SYN, later, true);
  EXPECT_EQ(player.GetGold(), 500);
  EXPECT_EQ(player.res_2, 1234567890123);
  EXPECT_EQ(RaisedCount(EVTID::PLAYER_ATTRIBUTE_UPDATE), 0);
  EXPECT_TRUE(eng_.console().HasPart("CPlayerAttribute::HandleSynAttribute refuses the incomplete"));
}

TEST_F(PlayerStateRoad, TheIntroductionPushReplacesTheIntroduction) {
  CProtoPlayerIntro intro;
  intro.Intro = "new words";
  eng_.events().ClearHistory();
  Arrive(MSGID::S2C_PLAYER_INTRO_SYN, intro);
  EXPECT_EQ(g_game_client->player_attribute->GetIntro(), "new words");
  EXPECT_EQ(RaisedCount(EVTID::PLAYER_INTRO_UPDATE), 1);
}

TEST_F(PlayerStateRoad, MarchRangeCountsTheBoundaryIn) {
  // VANO_PARM_ID_MARCH_MAX_DISTANCE of the sample parameter table.
  EXPECT_TRUE(g_fnIsInMarchDistance(0));
  EXPECT_TRUE(g_fnIsInMarchDistance(20000));
  EXPECT_FALSE(g_fnIsInMarchDistance(20001));
  // A row of the hexagon map is 1000 map units per grid.
  CPlayerAttribute& player = *g_game_client->player_attribute;
  EXPECT_FALSE(player.IsGridInMarchRange(3, 4));  // no base
  player.base_grid_x = 3;
  player.base_grid_y = 4;
  EXPECT_TRUE(player.IsGridInMarchRange(3, 4));
  // From 3 to 23 is 20 grids, or 20000 units, exactly the limit. -17 is as far on the other side,
  // while 24 makes 21000 and is refused.
  EXPECT_TRUE(player.IsGridInMarchRange(23, 4));
  EXPECT_TRUE(player.IsGridInMarchRange(-17, 4));
  EXPECT_FALSE(player.IsGridInMarchRange(24, 4));
}

TEST_F(PlayerStateRoad, TheEnterFillBuildsThePropertiesBeforeItsListAndAddsEachHatredEntryWithItsEvent) {
  CProtoLogic2ClientPickRoleEnterGameResp reply;
  reply.RoleID = "1001";
  reply.Attribute.Res1 = "100";
  reply.Attribute.Res1Inc = 50;
  CProtoPlayerProperties& storage = reply.PlayerPropertiesList.AddPlayerProperties();
  storage.PropertyId = 1112;
  storage.Val = "2000";
  reply.S2CSynPlayerAlliance.AllianceUid = "5001";
  for (const char* role : {"3003", "3004"}) {
    CProtoRoleHatred& hatred = reply.AddRoleHatred();
    hatred.RoleId = role;
    hatred.UpTime = 1u;
  }
  eng_.events().ClearHistory();
  CPlayerAttribute& player = *g_game_client->player_attribute;
  eng_.Call("enter", [&] { player.InitFromGameMessage(reply); });
  // Unlike the resource tests, nothing here builds the property tables first. The enter fill does
  // so itself before it takes in the list, so the 2000 sent for property 1112 has a place to land.
  EXPECT_EQ(player.GetPropertiesDisplayValById(ZPlayerPropertiesDisplay::actual_storage_1_production), 2000);
  // This rate comes from Attribute.Res1Inc, not from the property list.
  EXPECT_EQ(player.GetPropertiesDisplayValById(ZPlayerPropertiesDisplay::actual_resource_1_production), 50);
  EXPECT_EQ(player.GetAllianceUid(), "5001");
  EXPECT_EQ(player.arr_hatred_role.size(), 2u);
  // The attribute is announced first, then the alliance, then the hatred entries with one event
  // each, so two entries make two events at the end.
  EXPECT_EQ(RaisedIds({EVTID::PLAYER_ATTRIBUTE_UPDATE, EVTID::PLAYER_ALLIANCE_UPDATE, EVTID::ROLE_HATRED_UPDATE}),
            (std::vector<int>{EVTID::PLAYER_ATTRIBUTE_UPDATE, EVTID::PLAYER_ALLIANCE_UPDATE, EVTID::ROLE_HATRED_UPDATE,
                              EVTID::ROLE_HATRED_UPDATE}));
}

}  // namespace
