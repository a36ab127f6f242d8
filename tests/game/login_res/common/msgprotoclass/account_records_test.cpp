/*
 * Checks how account records behave as text and when their bytes end too early. Records are filled
 * or written by hand, cut short, and read back through StreamReader; Read must then return false
 * and still leave the values that arrived before the cut. The text test covers which login fields
 * RecordText masks.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/net/stream.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"

namespace {

using namespace game;

TEST(AccountRecords, LoginRecordTextHidesTheVerifyAnswerAndTheSessionId) {
  CProtoClient2LoginUser3rdLogin login;
  login.PlatformID = 3;
  login.Parm4 = 987654u;
  login.SID = "sid-5c1e";
  login.DeviceId = "dev-1";
  const std::string text = msgproto::RecordText(login);
  EXPECT_NE(text.find("Parm4=\"<hidden>\""), std::string::npos) << text;
  EXPECT_NE(text.find("SID=\"<hidden>\""), std::string::npos) << text;
  // The values must be absent from the whole text, not just from their own fields.
  EXPECT_EQ(text.find("987654"), std::string::npos);
  EXPECT_EQ(text.find("sid-5c1e"), std::string::npos);
  // An ordinary field keeps its value, so masking everything would fail as well.
  EXPECT_NE(text.find("DeviceId=\"dev-1\""), std::string::npos);
}

TEST(AccountRecords, RoleListCutInsideItsSecondRoleKeepsTheFirst) {
  CProtoLogin2ClientRoleList list;
  list.Result = 0;
  list.Detail = "";
  for (const char* id : {"1001", "1002"}) {
    auto& role = list.AddRoleBaseInfo();
    role.Result = 0;
    role.UserID = "9";
    role.RoleID = id;
    role.Name = "Knight";
    role.Profession = 0;
  }
  engine::StreamWriter w;
  list.Write(w);
  // Dropping six bytes from the end damages only the role written last. The half-read role must
  // not stay in the list, hence a size of 1 and not 2 below.
  const std::string bytes = w.bytes().substr(0, w.bytes().size() - 6);
  engine::StreamReader r(bytes);
  CProtoLogin2ClientRoleList back;
  EXPECT_FALSE(back.Read(r));
  ASSERT_EQ(back.RoleBaseInfo.size(), 1u);
  EXPECT_EQ(back.RoleBaseInfo[0].RoleID.value(), "1001");
  EXPECT_EQ(back.Result.value(), 0);
}

}  // namespace

namespace {

// A reply cut right after its server tables: the fields up to them hold their values, every
// later field stays unset, and the read reports failure.
TEST(AccountRecords, EnterReplyCutAfterItsTablesKeepsWhatCameBefore) {
  engine::Engine eng({});
  engine::StreamWriter w;
  // The writes must keep the order in which the reply reads its fields; the second and third come
  // back as RoleID 1001 and CreateTime 5. Default records fill the places in between, so that the
  // reader gets as far as the tables.
  w.WriteInt(engine::WireKind::N32, 0);
  w.WriteInt64Text(engine::WireKind::U64, "1001");
  w.WriteInt(engine::WireKind::U32, 5);
  game::CProtoAttribute().Write(w);
  w.WriteInt(engine::WireKind::N32, 0);  // Inventory
  game::CProtoTechTreeList().Write(w);
  game::CProtoS2CHeroListResp().Write(w);
  game::CProtoBuildingList().Write(w);
  w.WriteInt(engine::WireKind::N32, 0);  // ArmyData
  game::CProtoPlayerPropertiesList().Write(w);
  game::CProtoPlayerIntro().Write(w);
  game::CProtoVipRewardList().Write(w);
  game::CProtoS2CRechargeDataSyn().Write(w);
  game::CProtoGameWovArray tables;
  // The Add call appends an element and returns it; the next line reaches the same element by
  // index.
  tables.AddGameWov().WovFileName = "parameter.wov";
  tables.GameWov[0].WovData = "x";
  tables.Write(w);
  engine::StreamReader r(w.bytes());
  game::CProtoLogic2ClientPickRoleEnterGameResp back;
  EXPECT_FALSE(back.Read(r));
  EXPECT_EQ(back.RoleID.value(), "1001");
  EXPECT_EQ(back.CreateTime.value(), 5u);
  ASSERT_EQ(back.GameWovArray.GameWov.size(), 1u);
  EXPECT_EQ(back.GameWovArray.GameWov[0].WovFileName.value(), "parameter.wov");
  // An unset optional tells a field that never arrived from one that arrived as zero.
  EXPECT_FALSE(back.LastPassPveMissionId.has_value());
  EXPECT_FALSE(back.FirstInitRole.has_value());
  EXPECT_FALSE(back.LogicServerId.has_value());
  EXPECT_TRUE(back.RallyInfo.empty());
}

}  // namespace
