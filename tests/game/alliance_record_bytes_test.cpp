// Alliance records whose fields share a name with fields of other kinds: the bytes of one field
// each, at the offset the widths of docs/protocol.md give.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/net/stream.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "support/hex.h"

namespace {

using test_support::Hex;

struct FieldBytes {
  const char* field;
  std::string bytes;   // the whole record as written
  std::size_t offset;  // where the field starts
  const char* hex;     // the field's bytes
  std::size_t size;    // the whole record's length
};

template <class R, class Set>
FieldBytes Written(const char* field, Set set, std::size_t offset, const char* hex,
                   std::size_t size) {
  R rec;
  set(rec);
  engine::StreamWriter w;
  rec.Write(w);
  return {field, w.bytes(), offset, hex, size};
}

class AllianceRecordBytes : public ::testing::Test {
 protected:
  engine::Engine eng_{engine::Engine::Options{}};
};

TEST_F(AllianceRecordBytes, FieldsOfOneNameKeepTheKindOfTheirRecord) {
  using namespace game;
  const std::vector<FieldBytes> cases = {
      // Name, Desc, four N32, then ReqVal as N64 and NeedDia.
      Written<CProtoC2SCreateAlliance>(
          "CreateAlliance.ReqVal N64", [](auto& r) { r.ReqVal = 123456789; }, 20,
          "15cd5b0700000000", 32),
      // AllianceUid, Desc, four N32, then ReqVal as N64.
      Written<CProtoC2SModifyAlliance>(
          "ModifyAlliance.ReqVal N64", [](auto& r) { r.ReqVal = 123456789; }, 26,
          "15cd5b0700000000", 34),
      // The nested base data (50 bytes), ChairmanRoleId, Intro, ReqType, then ReqVal as N32.
      Written<CProtoAllianceDetailData>(
          "AllianceDetailData.ReqVal N32", [](auto& r) { r.ReqVal = 123456789; }, 64, "15cd5b07",
          76),
      Written<CProtoS2CSynPlayerAlliance>(
          "SynPlayerAlliance.JoinAllianceTime U32",
          [](auto& r) { r.JoinAllianceTime = 0xF0000001u; }, 20, "010000f0", 34),
      // RoleId, an empty RoleName, then BindName as N32 and IsOnline as N8.
      Written<CProtoC2SMemberInfoForMail>(
          "MemberInfoForMail.BindName N32", [](auto& r) { r.BindName = -2; }, 10, "feffffff", 27),
      Written<CProtoC2SMemberInfoForMail>(
          "MemberInfoForMail.IsOnline N8", [](auto& r) { r.IsOnline = -1; }, 14, "ff", 27),
      // RoleId, AllianceUid, Position, TeamId, then Online as N32 and four N64 values.
      Written<CProtoAllianceMember>(
          "AllianceMember.Online N32", [](auto& r) { r.Online = 1; }, 28, "01000000", 64),
      // Position as N32, then HasPower as N8.
      Written<CProtoAlliancePos2Has>(
          "AlliancePos2Has.HasPower N8", [](auto& r) { r.HasPower = 1; }, 4, "01", 5),
      // An empty AssistName, then BindName as N32.
      Written<CProtoS2CNotifyAssistedSuccess>(
          "NotifyAssistedSuccess.BindName N32", [](auto& r) { r.BindName = 1; }, 2, "01000000", 6),
      // AssistUid, LaunchRole, AssistType, Tid, Pram, then Progress as N32.
      Written<CProtoAllianceAssistData>(
          "AllianceAssistData.Progress N32", [](auto& r) { r.Progress = 3; }, 28, "03000000", 36),
      // Both help replies carry SelfConstributeVal as N64 after the gold.
      Written<CProtoS2CAllianceAssistResp>(
          "AllianceAssistResp.SelfConstributeVal N64",
          [](auto& r) { r.SelfConstributeVal = int64_t{-2}; }, 8, "feffffffffffffff", 20),
      // AllianceUid, Time, then Relation as N8; the set reply carries it as N8 after its result.
      Written<CProtoAllianceRelationData>(
          "AllianceRelationData.Relation N8", [](auto& r) { r.Relation = 2; }, 12, "02", 13),
      Written<CProtoS2CSetAllianceRelationResp>(
          "SetAllianceRelationResp.Relation N8", [](auto& r) { r.Relation = 1; }, 12, "01", 13),
      // Type as N32, then Time as U32.
      Written<CProtoC2SAllianceRelationRead>(
          "AllianceRelationRead.Time U32", [](auto& r) { r.Time = 0x80000000u; }, 4, "00000080", 8),
  };
  for (const auto& c : cases) {
    ASSERT_EQ(c.bytes.size(), c.size) << c.field;
    EXPECT_EQ(Hex(c.bytes.substr(c.offset, std::string_view(c.hex).size() / 2)), c.hex) << c.field;
  }
}

}  // namespace
