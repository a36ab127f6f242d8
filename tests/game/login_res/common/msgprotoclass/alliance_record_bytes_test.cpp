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
      // TaskIndex, TaskId, OverTime, then Progress as N64 (N32 in a help request).
      Written<CProtoFestCurTask>(
          "FestCurTask.Progress N64", [](auto& r) { r.Progress = int64_t{0x0102030405}; }, 12,
          "0504030201000000", 20),
      // Eight 32-bit fields, then TotalPoints as N64, MaxRewardStage, the board and the task.
      Written<CProtoS2CGetFestBaseInfoResp>(
          "GetFestBaseInfoResp.TotalPoints N64", [](auto& r) { r.TotalPoints = int64_t{300}; }, 32,
          "2c01000000000000", 68),
      // RoleId, MarchId, then StartTime as N32 (U32 in most other records).
      Written<CProtoRallyMarchInfo>(
          "RallyMarchInfo.StartTime N32", [](auto& r) { r.StartTime = -1; }, 16, "ffffffff", 36),
      // A target id given as a number goes out as the same U64 as its text.
      Written<CProtoC2SRally>(
          "C2SRally.TargetId U64 from a number",
          [](auto& r) { r.TargetId = uint64_t{4294967296123u}; }, 0, "7b000000e8030000", 36),
      Written<CProtoC2SRally>(
          "C2SRally.TargetId U64 from text", [](auto& r) { r.TargetId = "4294967296123"; }, 0,
          "7b000000e8030000", 36),
      // ReportId, BattleResult, OffRoleId, then OffSpotId as N32 (U64 in the role query); 92
      // bytes in all.
      Written<CProtoBattleReportInfo>(
          "BattleReportInfo.OffSpotId N32", [](auto& r) { r.OffSpotId = 0x12345678; }, 20,
          "78563412", 92),
      // TerritoryId, Tid, SpotX, SpotY, Power, then Corner as N8.
      Written<CProtoTerritoryInfo>(
          "TerritoryInfo.Corner N8", [](auto& r) { r.Corner = 1; }, 24, "01", 25),
      // The abandon request writes the decimal id the same whether it was held as text or number.
      Written<CProtoC2SAllianceTerritoryAbandon>(
          "TerritoryAbandon.TerritoryId from a number",
          [](auto& r) { r.TerritoryId = uint64_t{4294967296123u}; }, 0, "7b000000e8030000", 8),
      Written<CProtoC2SAllianceTerritoryAbandon>(
          "TerritoryAbandon.TerritoryId from text",
          [](auto& r) { r.TerritoryId = "4294967296123"; }, 0, "7b000000e8030000", 8),
      // JoinCd and MoveCd as U32, then JoinTimes as N32.
      Written<CProtoFortressMoveData>(
          "FortressMoveData.JoinTimes N32", [](auto& r) { r.JoinTimes = 2; }, 8, "02000000", 12),
      // Result, FortressId as U64, then Tid as N32, OpenTime, AllianceId and ChairmanId.
      Written<CProtoS2CCheckFortressResp>(
          "CheckFortressResp.Tid N32", [](auto& r) { r.Tid = 1000; }, 12, "e8030000", 36),
      // RoleID, then Profession as one signed byte; the detail reply carries it as N32 last, after
      // Result, LeagueID, the 114 bytes of the nested detail and an empty member list.
      Written<CProtoS2CLeagueMemberListElem>(
          "LeagueMemberListElem.Profession N8", [](auto& r) { r.Profession = -3; }, 8, "fd", 45),
      Written<CProtoS2COpenLeagueDetailResp>(
          "OpenLeagueDetailResp.Profession N32", [](auto& r) { r.Profession = -3; }, 130,
          "fdffffff", 134),
      Written<CProtoS2CShowMyLeagueDetail>(
          "ShowMyLeagueDetail.MartMoney N64", [](auto& r) { r.MartMoney = int64_t{-5}; }, 94,
          "fbffffffffffffff", 114),
  };
  for (const auto& c : cases) {
    ASSERT_EQ(c.bytes.size(), c.size) << c.field;
    EXPECT_EQ(Hex(c.bytes.substr(c.offset, std::string_view(c.hex).size() / 2)), c.hex) << c.field;
  }
}

}  // namespace
