// One field of records whose names recur with other kinds, pinned to the widths of
// docs/protocol.md: the field's bytes at its offset and the record's whole length.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/net/stream.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "support/hex.h"

namespace {

using test_support::Hex;

using namespace game;

// The bytes of a fresh record of class R after `fill`; unset fields go out as zeros.
template <class R>
std::string Written(const std::function<void(R&)>& fill) {
  R rec;
  fill(rec);
  engine::StreamWriter w;
  rec.Write(w);
  return w.bytes();
}

// Writing reports the unset fields on the engine's console.
class PlayerRecordKinds : public ::testing::Test {
 protected:
  // The table's records are written inside the test body, so the engine must already exist there;
  // as a fixture member it is built before the body and outlives it.
  engine::Engine eng_{engine::Engine::Options{}};
};

// Each row sets a single field, so the bytes at its offset can only come from that field. The
// offset also pins the widths of the fields before it, and the size those behind it: BindName as
// U8 is byte 22 of 27, which leaves four bytes after it.
TEST_F(PlayerRecordKinds, FieldBytesAtTheirOffsets) {
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t offset;
    // Two digits to a byte, lowest byte first; its length decides how many bytes are compared.
    const char* field_hex;
    // Needed because the field bytes alone can miss a widened field: IsOpen as N8 writes 02 at
    // offset 4, and as N32 it would still begin with 02, but the record would grow from 5 bytes to
    // 8.
    std::size_t size;
  };
  // The values are picked to show width and sign. -2 is fe in one byte and feffffff in four;
  // 281474976710657 is 2^48 + 1, so it sets bytes 0 and 6 and would shrink to 1 if cut to 32 bits.
  // 3101 is 0x0c1d, written 1d0c0000. A list or a big string starts with a four-byte count, so
  // "ab" takes six bytes.
  const Case cases[] = {
      {"BindName U8", Written<CProtoActivityRankingPlayer>([](auto& r) { r.BindName = 200; }), 22, "c8", 27},
      {"BindName N8", Written<CProtoInviteesInfo>([](auto& r) { r.BindName = -1; }), 10, "ff", 19},
      {"BindName N32", Written<CProtoS2CQuerryRoleListInfoResp>([](auto& r) { r.BindName = 1; }), 14, "01000000", 80},
      {"Result N8", Written<CProtoS2CSendFriendApplyResp>([](auto& r) { r.Result = -2; }), 0, "fe", 1},
      {"Result N32", Written<CProtoS2CPlayerPlatformBindResp>([](auto& r) { r.Result = -2; }), 0, "feffffff", 4},
      {"RoleId N64", Written<CProtoRoleHatred>([](auto& r) { r.RoleId = "281474976710657"; }), 0, "0100000000000100",
       12},
      {"Value U64", Written<CProtoMessageU64>([](auto& r) { r.Value = "281474976710657"; }), 0, "0100000000000100", 8},
      {"StartTime U64", Written<CProtoDailyTask>([](auto& r) { r.StartTime = uint64_t{1000}; }), 12,
       "e803000000000000", 20},
      {"StartTime U32", Written<CProtoActivityItem>([](auto& r) { r.StartTime = 1000u; }), 4, "e8030000", 16},
      {"EndTime U64", Written<CProtoActivityHeroInfo>([](auto& r) { r.EndTime = "1000"; }), 8, "e803000000000000",
       16},
      {"IsOpen N8", Written<CProtoNotificationSwitch>([](auto& r) { r.IsOpen = 2; }), 4, "02", 5},
      {"IsOpen N32", Written<CProtoRechargeActivityInfo>([](auto& r) { r.IsOpen = 2; }), 4, "02000000", 20},
      {"Amount N64", Written<CProtoC2SSupplementResources>([](auto& r) { r.Amount = int64_t{3}; }), 20,
       "0300000000000000", 28},
      {"Amount N32", Written<CProtoC2SBuildingQuickUpgradeItem>([](auto& r) { r.Amount = 3; }), 12, "03000000", 16},
      // This answer carries Pos before BuildingTid, unlike its siblings.
      {"BuildingTid after Pos", Written<CProtoS2CBuildingUpgradeImmediatelyResp>([](auto& r) { r.BuildingTid = 3101; }),
       8, "1d0c0000", 12},
      {"BuildingTid before Pos", Written<CProtoS2CBuildingQuickUpgradeDiamondResp>([](auto& r) { r.BuildingTid = 3101; }),
       4, "1d0c0000", 12},
      {"HotUpdateScript BIGSTR", Written<CProtoS2CHotUpdateScriptSyn>([](auto& r) { r.HotUpdateScript = "ab"; }), 0,
       "020000006162", 6},
      {"BattleStartData inline", Written<CProtoS2SBattleDataReq>([](auto& r) { r.BattleStartData.RandSeed = 9; }), 16,
       "09000000", 24},
      {"BattleStartData list", Written<CProtoS2CGetPvpBattleDataResp>([](auto& r) { r.AddBattleStartData(); }), 12,
       "01000000" "00000000", 28},
  };
  for (const Case& c : cases) {
    // The size is expected, not asserted, so a wrong length still lets the field bytes and the
    // remaining rows be reported.
    EXPECT_EQ(c.bytes.size(), c.size) << c.what;
    EXPECT_EQ(Hex(c.bytes.substr(c.offset, std::string_view(c.field_hex).size() / 2)), c.field_hex) << c.what;
  }
}

}  // namespace
