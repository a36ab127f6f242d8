/*
 * Checks how the cache of other players' role data turns lookups into queries and replies into
 * stored entries. A lookup hands back an entry at once, blank if nothing is stored, and queues the
 * id; the next frame's tick sends the queued ids as one request. Replies fed in through Answer
 * replace stored entries immediately, run the waiting callbacks and are announced by one event on
 * the following tick. The results therefore depend on the order of lookup, NextFrame, Answer and
 * clock moves.
 */
#include "game/script/other_role_info.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/game_event.h"
#include "game/script/player/player_attribute.h"
#include "support/cache_client.h"

namespace {

using game::CProtoC2SQuerryRoleListInfo;
using game::CProtoS2CQuerryRoleListInfoResp;
namespace MSGID = game::MSGID;
using Ids = std::set<std::string>;
using namespace ::testing;

class RoleCacheTest : public test_support::CacheClient {
 protected:
  // Returns one set of ids per request sent since the previous call. Reading empties the record,
  // so a bare Queries() discards what earlier steps sent.
  std::vector<Ids> Queries() { return Sent(MSGID::C2S_QUERY_ROLE_LIST_INFO, &CProtoC2SQuerryRoleListInfo::RoleID); }

  static CProtoS2CQuerryRoleListInfoResp Reply(const std::string& role_id, const std::string& name = "Ann") {
    CProtoS2CQuerryRoleListInfoResp r;
    r.RoleID = role_id;
    r.RoleName = name;
    r.VipLevel = 3;
    r.BindName = 1;
    r.IsOnline = 1;
    r.AllianceID = "7";
    r.AlliancePosition = 2;
    r.FaceId = 1001;
    // This is 2^53 + 1. A detour through a double would round it to 9007199254740992.
    r.KillEnemyCount = "9007199254740993";  // not a double
    r.DevelopmentVal = 120;
    r.PowerVal = 4500;
    r.LastOfflineTime = 1699990000u;
    r.SpotId = "1010010005";  // (100, 5)
    r.BaseLevel = 12;
    r.AllianceTeamID = "70";
    return r;
  }
  // A value in cut limits the record to that many bytes, as if the message ended early; without
  // one the whole reply arrives.
  void Answer(const CProtoS2CQuerryRoleListInfoResp& r, std::optional<std::size_t> cut = std::nullopt) {
    Arrive(MSGID::S2C_QUERY_ROLE_LIST_INFO_RESP, r, cut);
  }
};

// The positional form: a list's own entry passes its first ten values; the rest stay empty.
TEST(RoleInfoEntry, ThePositionalFormLeavesTheValuesLeftOffEmpty) {
  const game::COtherPlayerRoleInfo contact("42", "", 1, 0, false, "0", 0, "0", "0", "0");
  EXPECT_EQ(contact.GetRoleId(), "42");
  EXPECT_EQ(contact.GetBindName(), 1);
  EXPECT_EQ(contact.GetPosition(), 0);
  EXPECT_EQ(contact.spot_id, "");
  EXPECT_FALSE(contact.is_valid);
  EXPECT_FALSE(contact.base_level);
  EXPECT_EQ(contact.alliance_team_id, "");
  EXPECT_EQ(contact.data_timestamp, 0) << "not a constructor value";

  const game::COtherPlayerRoleInfo full("7", "Ann", 0, 3, true, "9", 4, "10", "20", "30", 1700000000, 2,
                                        "1000500010", true, 12, "5");
  EXPECT_EQ(full.role_name, "Ann");
  EXPECT_EQ(full.GetVipLevel(), 3);
  EXPECT_TRUE(full.IsOnline());
  EXPECT_EQ(full.GetAllianceUid(), "9");
  EXPECT_EQ(full.GetFaceId(), 4);
  EXPECT_EQ(full.GetKillEnemyCount(), 10);
  EXPECT_EQ(full.GetDevelopmentVal(), 20);
  EXPECT_EQ(full.GetPowerVal(), 30);
  EXPECT_EQ(full.GetLastOfflineTime(), 1700000000);
  EXPECT_EQ(full.GetPosition(), 2);
  EXPECT_EQ(full.spot_id, "1000500010");
  EXPECT_TRUE(full.is_valid);
  EXPECT_EQ(full.base_level, 12);
  EXPECT_EQ(full.GetAllianceTeamId(), "5");
}

TEST_F(RoleCacheTest, OneFramesLookupsLeaveInOneRequestAndAnIdInFlightIsNotResent) {
  const auto blank = Roles().GetInfo("200");
  EXPECT_EQ(blank->GetRoleId(), "200");
  EXPECT_EQ(blank->GetRoleName(), "") << "binding flag 1: the empty name as it stands";
  EXPECT_FALSE(blank->IsValid());
  // A blank entry counts as expired from the start. What stops a second request for it is that its
  // id is in flight, not its freshness.
  EXPECT_TRUE(blank->IsExpired());
  EXPECT_FALSE(blank->HaveAlliance());
  Roles().GetInfo("300");
  Roles().GetInfo("200");
  EXPECT_THAT(Queries(), IsEmpty()) << "nothing leaves before the frame's tick";
  NextFrame();
  EXPECT_THAT(Queries(), ElementsAre(Ids{"200", "300"}));

  Roles().GetInfoArray({"400", "200"});  // 200 is in flight
  NextFrame();
  EXPECT_THAT(Queries(), ElementsAre(Ids{"400"}));
  Roles().GetInfo("300");
  NextFrame();
  EXPECT_THAT(Queries(), IsEmpty());
  // The comparison is between the handles, not the values: the lookup returns the very object
  // given out before the query.
  EXPECT_EQ(Roles().GetInfo("200"), blank) << "the placeholder was stored";
}

TEST_F(RoleCacheTest, ARoleIsAskedAgainOnlyAfterFiveSecondsAndALookup) {
  Roles().GetInfo("200");
  NextFrame();
  Answer(Reply("200"));
  Queries();
  eng_.Advance(4.9);
  Roles().GetInfo("200");
  NextFrame();
  EXPECT_THAT(Queries(), IsEmpty()) << "fresh for 5 seconds";
  // 4.9 + 1 makes the entry 5.9 seconds old, past the limit of 5. The frame alone still sends
  // nothing, because only a lookup acts on expiry.
  eng_.Advance(1);
  NextFrame();
  EXPECT_THAT(Queries(), IsEmpty()) << "stale, but nobody looked";
  EXPECT_TRUE(Roles().GetInfo("200")->IsExpired());
  NextFrame();
  EXPECT_THAT(Queries(), ElementsAre(Ids{"200"}));

  // A clock set back leaves a timestamp ahead of it: 6 seconds ahead is expired as well.
  Answer(Reply("200"));
  // A plain age would come out as -6, which is below 5 and would look fresh until the clock caught
  // up, so the distance has to count in both directions.
  eng_.server_clock().Set(eng_.server_clock().Now() - 6);
  EXPECT_TRUE(Roles().GetInfo("200")->IsExpired());
}

TEST_F(RoleCacheTest, RepliesOfOneFrameAreAnnouncedOnceOnTheNextTick) {
  for (const char* id : {"200", "300", "400"}) Roles().GetInfo(id);
  NextFrame();
  eng_.events().ClearHistory();
  for (const char* id : {"200", "300", "400"}) Answer(Reply(id));
  EXPECT_EQ(Raised(game::EVTID::ROLE_INFO_UPDATE), 0);
  EXPECT_FALSE(Roles().IsRoleNew("200")) << "not announced yet";
  NextFrame();
  EXPECT_EQ(Raised(game::EVTID::ROLE_INFO_UPDATE), 1);
  EXPECT_THAT(Roles().GetNewRoleIdTable(), UnorderedElementsAre("200", "300", "400"));
  EXPECT_TRUE(Roles().IsRoleNew("300"));
  // An id stays new for one frame: this tick drops it from the table and, with no reply since,
  // raises nothing.
  NextFrame();
  EXPECT_EQ(Raised(game::EVTID::ROLE_INFO_UPDATE), 1) << "nothing new arrived";
  EXPECT_FALSE(Roles().IsRoleNew("300"));
  EXPECT_THAT(Queries(), ElementsAre(Ids{"200", "300", "400"})) << "answered ids are not asked again";
}

// The player's own role is never asked of the server: its entry comes from the player's
// attribute, among the other ids of the same frame, which still leave.
TEST_F(RoleCacheTest, ThePlayersOwnRoleIsAnsweredFromItsAttribute) {
  game::player_attribute::Init();
  game::CPlayerAttribute& me = *game::g_game_client->player_attribute;
  me.role_id = "1001";
  me.name = "Knight";
  me.bind_name = 1;
  me.base_grid_x = 100;
  me.base_grid_y = 5;
  std::vector<std::string> seen;
  // A callback waiting on the player's own id is served without any reply from the server; the
  // name it sees is the attribute's.
  Roles().GetRoleInfoAsyn("1001", [&](const game::COtherPlayerRoleInfo& e) { seen.push_back(e.role_name); });
  Roles().GetInfo("200");
  NextFrame();
  EXPECT_THAT(Queries(), ElementsAre(Ids{"200"}));
  EXPECT_THAT(seen, ElementsAre("Knight"));
  const auto own = Roles().GetInfo("1001");
  EXPECT_TRUE(own->IsValid());
  EXPECT_EQ(own->GetBindName(), 1);
  EXPECT_EQ(own->spot_id, "1010010005") << "the base's grid as a spot id";

  Roles().GetInfo("1001");
  NextFrame();
  EXPECT_THAT(Queries(), IsEmpty());
}

TEST_F(RoleCacheTest, CallbacksRunAtOnceWhenFreshAndInOrderOnTheOneReply) {
  std::vector<std::string> seen;
  Roles().GetRoleInfoAsyn("200", [&](const game::COtherPlayerRoleInfo& e) { seen.push_back("a " + e.role_name); });
  // Registers again from inside a callback, while the waiting callbacks are being run. The reply
  // is stored before they run, so the inner call finds a fresh entry and runs at once, after a and
  // b.
  Roles().GetRoleInfoAsyn("200", [&](const game::COtherPlayerRoleInfo& e) {
    seen.push_back("b " + e.role_name);
    // The answered id is fresh inside the callback.
    Roles().GetRoleInfoAsyn("200", [&](const game::COtherPlayerRoleInfo&) { seen.push_back("c fresh"); });
  });
  auto owner = std::make_shared<int>(0);
  Roles().GetRoleInfoAsyn("200", owner, [&](const game::COtherPlayerRoleInfo&) { seen.push_back("gone owner"); });
  // Drops the last reference. The cache must not keep the owner alive itself, or this callback
  // would still run when the reply comes.
  owner.reset();
  EXPECT_THAT(seen, IsEmpty());
  NextFrame();
  EXPECT_THAT(Queries(), ElementsAre(Ids{"200"})) << "one query for all the waiting callbacks";
  Answer(Reply("200", "Bob"));
  EXPECT_THAT(seen, ElementsAre("a Bob", "b Bob", "c fresh"));

  seen.clear();
  auto live = std::make_shared<int>(0);
  Roles().GetRoleInfoAsyn("200", live, [&](const game::COtherPlayerRoleInfo&) { seen.push_back("now"); });
  EXPECT_THAT(seen, ElementsAre("now")) << "called back before it returned";
  Answer(Reply("200"));
  EXPECT_THAT(seen, ElementsAre("now")) << "a waiting list runs once";
}

TEST_F(RoleCacheTest, AnEntryHeldBeforeAReplyKeepsItsValuesAndTheReplyIsStoredAsItCame) {
  Roles().GetInfo("200");
  // No frame has passed, so the query for 200 has not left yet. The reply is stored all the same.
  Answer(Reply("200", "Ann"));
  const auto held = Roles().GetInfo("200");
  Answer(Reply("200", "Bob"));
  EXPECT_EQ(held->role_name, "Ann");
  // Replacing an entry marks the old object as deleted but leaves its values alone. A holder that
  // needs current data has to look the id up again.
  EXPECT_TRUE(held->IsDeleted());
  const auto now = Roles().GetInfo("200");
  EXPECT_EQ(now->role_name, "Bob");
  EXPECT_FALSE(now->IsDeleted());
  EXPECT_TRUE(now->IsValid());
  EXPECT_EQ(now->GetVipLevel(), 3);
  EXPECT_TRUE(now->IsOnline());
  EXPECT_EQ(now->GetPosition(), 2);
  EXPECT_EQ(now->GetFaceId(), 1001);
  EXPECT_EQ(now->GetKillEnemyCount(), 9007199254740993);
  EXPECT_EQ(now->GetDevelopmentVal(), 120);
  EXPECT_EQ(now->GetPowerVal(), 4500);
  EXPECT_EQ(now->GetLastOfflineTime(), 1699990000);
  EXPECT_EQ(now->GetGridOffset(), (game::GridMapXY{100, 5}));
  EXPECT_EQ(now->GetBaseLevel(), "12");
  EXPECT_TRUE(now->HaveAlliance());
  EXPECT_TRUE(now->HaveTeam());

  // A reply cut off after its name is refused and stores nothing; one without a role id is
  // dropped.
  Answer(Reply("500", "Cid"), 8 + 2 + 3);  // RoleID, then RoleName with its length
  // The cut keeps 13 bytes: 8 for the id, 2 for the name's length and 3 for "Cid". Id and name are
  // complete, yet no part of a cut record may be stored, so the lookup finds a blank entry.
  const auto cut = Roles().GetInfo("500");
  EXPECT_FALSE(cut->IsValid());
  EXPECT_EQ(cut->role_name, "");
  EXPECT_TRUE(eng_.console().HasPart("refuses the incomplete CProtoS2CQuerryRoleListInfoResp"));
  eng_.console().Clear();
  Answer(CProtoS2CQuerryRoleListInfoResp{});
  EXPECT_TRUE(eng_.console().HasPart("a role reply without a role id is dropped"));
}

TEST_F(RoleCacheTest, TheNameShowsThroughTheGuestTextWhileUnboundAndTheFaceByThePlayersRule) {
  eng_.dictionary().Load("/language/lang_login.xml", "EN");
  CProtoS2CQuerryRoleListInfoResp r = Reply("200", "Ann");
  r.BindName = 0;
  r.AllianceID = "0";
  r.FaceId = -1;
  Answer(r);
  const auto e = Roles().GetInfo("200");
  EXPECT_EQ(e->GetRoleName(), "Ann (guest)");
  EXPECT_EQ(e->GetBindName(), 0);
  EXPECT_FALSE(e->HaveAlliance());
  EXPECT_EQ(e->GetFaceIcon(), "/image/icon/hero_head/head_default_2.png");
  EXPECT_EQ(Roles().GetInfo("201")->GetFaceIcon(), "/image/icon/hero_head/head_default_1.png") << "a blank entry";
  Answer(Reply("202", "Bo"));
  EXPECT_EQ(Roles().GetInfo("202")->GetFaceIcon(), "/image/icon/hero_head/head_1001.png");
}

TEST_F(RoleCacheTest, AnIdThatIsNoIdIsReportedAndNeitherStoredNorQueried) {
  // The list covers empty text, zero in one and two digits, letters, a sign, digits followed by a
  // letter, and 2^64, one more than an unsigned 64-bit id can hold.
  for (const char* bad : {"", "0", "00", "abc", "-5", "12a", "18446744073709551616"}) {
    eng_.console().Clear();
    const auto a = Roles().GetInfo(bad);
    EXPECT_TRUE(eng_.console().HasPart(std::string("\"") + bad + "\" is no role id")) << bad;
    EXPECT_EQ(a->GetRoleId(), bad);
    EXPECT_FALSE(a->IsValid());
    // The first entry is still held, so a new object cannot reuse its address; a different handle
    // means that the first lookup stored nothing.
    EXPECT_NE(Roles().GetInfo(bad), a) << bad << ": nothing was stored";
    bool called = false;
    Roles().GetRoleInfoAsyn(bad, [&](const game::COtherPlayerRoleInfo&) { called = true; });
    EXPECT_FALSE(called) << bad;
  }
  NextFrame();
  EXPECT_THAT(Queries(), IsEmpty());
  EXPECT_TRUE(game::g_fnIsU64Id("18446744073709551615"));
}

TEST_F(RoleCacheTest, AnIdNeverAnsweredIsAskedAgainByALookupAfterItsTimeOut) {
  Roles().GetInfo("200");
  NextFrame();
  EXPECT_THAT(Queries(), ElementsAre(Ids{"200"}));
  // The two advances add up to exactly kInFlightTimeout, which pins the limit: one second before
  // it the id is still in flight, and once it is reached a lookup asks again.
  eng_.Advance(game::COtherPlayerRoleInfoMgr::kInFlightTimeout - 1);
  Roles().GetInfo("200");
  NextFrame();
  EXPECT_THAT(Queries(), IsEmpty()) << "still in flight";
  eng_.Advance(1);
  NextFrame();
  EXPECT_THAT(Queries(), IsEmpty()) << "no retry by itself";
  Roles().GetInfo("200");
  NextFrame();
  EXPECT_THAT(Queries(), ElementsAre(Ids{"200"}));
  Roles().GetInfo("200");
  NextFrame();
  EXPECT_THAT(Queries(), IsEmpty()) << "in flight again";
}

}  // namespace
