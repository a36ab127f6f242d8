/*
 * Checks two account records: the text form of a login record, in which two values are masked, and
 * a role list read back from truncated bytes, where Read reports failure yet leaves what it had
 * already decoded in the record.
 */
#include <gtest/gtest.h>

#include <string>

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
  // The raw values must be absent from the whole text, not just from their own fields.
  EXPECT_EQ(text.find("987654"), std::string::npos);
  EXPECT_EQ(text.find("sid-5c1e"), std::string::npos);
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
  // Dropping the last six bytes ends the data inside the second role. Read then returns false, and
  // the unfinished role is not left in the list.
  const std::string bytes = w.bytes().substr(0, w.bytes().size() - 6);
  engine::StreamReader r(bytes);
  CProtoLogin2ClientRoleList back;
  EXPECT_FALSE(back.Read(r));
  ASSERT_EQ(back.RoleBaseInfo.size(), 1u);
  EXPECT_EQ(back.RoleBaseInfo[0].RoleID.value(), "1001");
  EXPECT_EQ(back.Result.value(), 0);
}

}  // namespace
