/*
 * Tests the cache of other alliances' base data: when it asks the server, how replies reach its
 * holders, and which replies it refuses. A lookup returns an entry at once and queues the id; ids
 * gathered during a frame go out in one query, and a reply fills the same entry in place. Updates
 * are announced on the following frame, and an entry counts as fresh for twenty seconds. Callers
 * can also leave a callback that waits for the data, and role-to-alliance pushes are kept beside
 * the entries.
 */
#include "game/script/other_alliance_info.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/game_event.h"
#include "support/cache_client.h"
#include "support/out_of_range.h"

namespace {

namespace MSGID = game::MSGID;
using game::CProtoC2SQueryBatchAllianceBase;
using game::CProtoS2CQueryBatchAllianceBaseResp;
using Ids = std::set<std::string>;
using namespace ::testing;

class AllianceCacheTest : public test_support::CacheClient {
 protected:
  // Base classes are constructed first and destroyed last, so Init and Release both run while the
  // CacheClient part exists.
  AllianceCacheTest() { game::game_wov::Init(); }
  ~AllianceCacheTest() override { game::game_wov::Release(); }

  std::vector<Ids> Queries() {
    // Gives one set of ids for each message sent, so the tests pin how many queries go out but not
    // the order of ids within one.
    return Sent(MSGID::C2S_QUERY_BATCH_ALLIANCE_BASE, &CProtoC2SQueryBatchAllianceBase::MessageU64);
  }
  static CProtoS2CQueryBatchAllianceBaseResp Reply(const std::string& uid, const std::string& name = "Wolves") {
    CProtoS2CQueryBatchAllianceBaseResp r;
    r.BatchAllianceBase.Uid = uid;
    r.BatchAllianceBase.Name = name;
    r.BatchAllianceBase.FlagId = 4;
    r.BatchAllianceBase.LangueId = 1;
    r.BatchAllianceBase.MemberNum = 30;
    // This is 2^53 + 1, which a double cannot hold. A detour through floating point would turn it
    // into 9007199254740992 and fail the check of GetDevelopVal.
    r.BatchAllianceBase.DevelopVal = "9007199254740993";
    r.BatchAllianceBase.AtkPower = 800;
    r.BatchAllianceBase.KillVal = 12;
    return r;
  }
  void Answer(const CProtoS2CQueryBatchAllianceBaseResp& r, std::optional<std::size_t> cut = std::nullopt) {
    // cut shortens the encoded message to that many bytes; without it the whole message arrives.
    Arrive(MSGID::S2C_QUERY_BATCH_ALLIANCE_BASE_RESP, r, cut);
  }
};

TEST_F(AllianceCacheTest, LookupsBatchPerFrameAndAnAllianceIsAskedAgainAfterTwentySeconds) {
  // A lookup of an unknown id returns an entry that carries the id and blank values, so callers
  // can hold it until the reply comes.
  const auto blank = Alliances().GetInfo("7");
  EXPECT_EQ(blank->GetAllianceUid(), "7");
  EXPECT_EQ(blank->GetAllianceName(), "");
  EXPECT_EQ(blank->GetAllianceLanguage(), "") << "no language before data";
  EXPECT_FALSE(blank->IsValid());
  // Id 7 is already waiting from the single lookup and must not be asked for twice in the batch.
  Alliances().GetInfoArray({"8", "7"});
  NextFrame();
  EXPECT_THAT(Queries(), ElementsAre(Ids{"7", "8"}));
  Alliances().GetInfo("7");
  NextFrame();
  EXPECT_THAT(Queries(), IsEmpty()) << "in flight";

  Answer(Reply("7"));
  eng_.Advance(19);
  Alliances().GetInfo("7");
  NextFrame();
  EXPECT_THAT(Queries(), IsEmpty()) << "fresh for 20 seconds";
  // Completes the twenty seconds since the reply. Time alone sends nothing; it takes another
  // lookup to ask again.
  eng_.Advance(1);
  Alliances().GetInfo("7");
  NextFrame();
  EXPECT_THAT(Queries(), ElementsAre(Ids{"7"}));
}

TEST_F(AllianceCacheTest, AReplyFillsTheHeldEntryInPlaceAndIsAnnouncedOnce) {
  // This pointer is kept across the reply on purpose: the cache must write into the same entry and
  // not replace it.
  const auto held = Alliances().GetInfo("7");
  Alliances().GetInfo("8");
  NextFrame();
  // Drops the events raised so far, so the counts below cover these replies alone.
  eng_.events().ClearHistory();
  Answer(Reply("7"));
  Answer(Reply("8", "Bears"));
  Answer(Reply("9"));  // nobody looked it up: dropped
  EXPECT_EQ(held->GetAllianceName(), "Wolves") << "holders see the new values at once";
  EXPECT_TRUE(held->IsValid());
  EXPECT_EQ(held->GetAllianceFlagId(), 4);
  EXPECT_EQ(held->GetMemberNum(), 30);
  EXPECT_EQ(held->GetDevelopVal(), 9007199254740993);
  EXPECT_EQ(held->GetAtkPower(), 800);
  EXPECT_EQ(held->GetKillVal(), 12);
  EXPECT_EQ(held->GetAllianceLanguage(), "English");
  NextFrame();
  // Two accepted replies within one frame share a single announcement.
  EXPECT_EQ(Raised(game::EVTID::ALLIANCE_BASE_INFO_UPDATE), 1);
  EXPECT_TRUE(Alliances().IsAllianceNew("8"));
  EXPECT_FALSE(Alliances().IsAllianceNew("9"));
  // Just 7 and 8 are listed; the list lasts for the frame of the announcement and is empty on the
  // next.
  EXPECT_EQ(Alliances().GetNewAllianceIdTable().size(), 2u);
  NextFrame();
  EXPECT_FALSE(Alliances().IsAllianceNew("8"));
  EXPECT_EQ(Raised(game::EVTID::ALLIANCE_BASE_INFO_UPDATE), 1);

  // A language id without a row shows as empty text.
  CProtoS2CQueryBatchAllianceBaseResp other = Reply("8");
  other.BatchAllianceBase.LangueId = 999;
  Answer(other);
  EXPECT_EQ(Alliances().GetInfo("8")->GetAllianceLanguage(), "");
}

TEST_F(AllianceCacheTest, AnIncompleteReplyIsRefusedAndLeavesTheEntryAsItWas) {
  Alliances().GetInfo("7");
  Answer(Reply("7", "Wolves"));
  eng_.console().Clear();
  // Eight bytes of uid, two of text length and the five letters of "Foxes" arrive, and everything
  // after the name is missing.
  Answer(Reply("7", "Foxes"), 8 + 2 + 5);  // the uid and the name only
  EXPECT_TRUE(eng_.console().HasPart("COtherAllianceBaseMgr::HandleAllianceBase refuses the incomplete"));
  const auto e = Alliances().GetInfo("7");
  // The new name could be read from the cut message but was not stored, so an entry never mixes
  // old and new values.
  EXPECT_EQ(e->GetAllianceName(), "Wolves");
  EXPECT_EQ(e->GetMemberNum(), 30);
}

// A member count or a power below zero cannot be true: the reply is refused with a line and the
// entry keeps what it held; zero is taken.
TEST_F(AllianceCacheTest, AFigureBelowZeroIsRefusedAndLeavesTheEntryAsItWas) {
  Alliances().GetInfo("7");
  const struct {
    int32_t members;
    const char* power;
    const char* line;  // none: taken
  } cases[] = {
      {-1, "800", "CProtoBatchAllianceBase.MemberNum -1 is out of range (0..)"},
      {30, "-1", "CProtoBatchAllianceBase.AtkPower -1 is out of range (0..)"},
      {30, "-9223372036854775808", "CProtoBatchAllianceBase.AtkPower -9223372036854775808 is out of range (0..)"},
      {0, "0", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.members) + " " + c.power);
    // Puts the entry back to known values before each case, so no case depends on what the one
    // before it left.
    Answer(Reply("7", "Wolves"));
    eng_.console().Clear();
    CProtoS2CQueryBatchAllianceBaseResp r = Reply("7", "Foxes");
    r.BatchAllianceBase.MemberNum = c.members;
    // The figure is passed as text, which lets the lowest 64-bit value, -2^63, go through exactly.
    r.BatchAllianceBase.AtkPower = c.power;
    Answer(r);
    const auto e = Alliances().GetInfo("7");
    if (!c.line) {
      EXPECT_EQ(e->GetAllianceName(), "Foxes");
      // Zero replaces the 800 set at the start of the round, so the boundary itself is accepted.
      EXPECT_EQ(e->GetAtkPower(), 0);
      continue;
    }
    EXPECT_TRUE(eng_.console().Has(test_support::OutOfRangeLine<CProtoS2CQueryBatchAllianceBaseResp>(
        MSGID::S2C_QUERY_BATCH_ALLIANCE_BASE_RESP, c.line)));
    // The refusal covers the whole reply: the valid name beside the bad figure is not taken
    // either.
    EXPECT_EQ(e->GetAllianceName(), "Wolves");
    EXPECT_EQ(e->GetMemberNum(), 30);
    EXPECT_EQ(e->GetAtkPower(), 800);
  }
}

TEST_F(AllianceCacheTest, CallbacksWaitForTheReplyInOrderUnlessTheirOwnerWent) {
  std::vector<std::string> seen;
  // Serves only as a lifetime mark; its value is not used.
  auto owner = std::make_shared<int>(0);
  Alliances().GetAllianceInfoAsyn("7",
                                  [&](const game::COtherAllianceBase& e) { seen.push_back("a " + e.alliance_name); });
  Alliances().GetAllianceInfoAsyn("7", owner, [&](const game::COtherAllianceBase&) { seen.push_back("gone"); });
  Alliances().GetAllianceInfoAsyn("7", [&](const game::COtherAllianceBase&) { seen.push_back("b"); });
  // The owner ends before the reply arrives, so its callback is skipped while the ones before and
  // after it still run in order.
  owner.reset();
  NextFrame();
  EXPECT_THAT(Queries(), ElementsAre(Ids{"7"}));
  Answer(Reply("7"));
  EXPECT_THAT(seen, ElementsAre("a Wolves", "b"));
  // The entry is fresh now, so the callback runs inside the call, without a query or a frame in
  // between.
  Alliances().GetAllianceInfoAsyn("7", [&](const game::COtherAllianceBase&) { seen.push_back("fresh"); });
  EXPECT_THAT(seen, ElementsAre("a Wolves", "b", "fresh"));

  eng_.console().Clear();
  // "0" means no alliance: the call is reported on the console, sends no query, and its callback
  // does not run.
  Alliances().GetAllianceInfoAsyn("0", [&](const game::COtherAllianceBase&) { seen.push_back("none"); });
  EXPECT_TRUE(eng_.console().HasPart("\"0\" is no alliance id"));
  NextFrame();
  EXPECT_THAT(Queries(), IsEmpty());
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(AllianceCacheTest, TheLatestPushedAllianceOfARoleWinsOverTheCallersOwn) {
  game::CProtoS2CSynRoleAllianceChange push;
  auto& a = push.AddRoleAllianceInfo();
  a.RoleId = "200";
  a.AllianceUid = "7";
  auto& b = push.AddRoleAllianceInfo();
  b.RoleId = "300";
  b.AllianceUid = "8";
  auto& c = push.AddRoleAllianceInfo();
  // The same role appears twice in one push, and the later entry counts. Its "0" is a real answer
  // that must override the caller's "7", not a missing value.
  c.RoleId = "200";
  c.AllianceUid = "0";
  Arrive(MSGID::S2C_SYN_ROLE_ALLIANCE_CHANGE, push);
  EXPECT_EQ(Alliances().GetRoleAlliance("200", "7"), "0") << "left its alliance";
  EXPECT_EQ(Alliances().GetRoleAlliance("300", "5"), "8");
  // A role that was never pushed falls back to the alliance the caller passed in, and so does an
  // empty role id.
  EXPECT_EQ(Alliances().GetRoleAlliance("400", "5"), "5");
  EXPECT_EQ(Alliances().GetRoleAlliance("", "5"), "5");
}

}  // namespace
