/*
 * Walks the table from PlayerMsgBindings() and checks the rules its rows must keep, then compares
 * a fixed list of rows with literal values. The first test shows that an id leads back to its own
 * row through g_fnFindMsgBinding; the other two use that lookup to reach a reply or a listed id.
 * Record names are compared as text with the names gathered from MSGPROTO_ALL_RECORDS, so a row
 * naming an unlisted record fails here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "game/login_res/common/msgbind.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"

namespace {

using namespace game;

// RECORD_NAME turns each listed class into its kName and a comma, which makes the braces an
// ordinary initializer list. The set is built on the first call and holds views, so the names must
// outlive it.
const std::set<std::string_view>& AllRecordNames() {
#define RECORD_NAME(cls) cls::kName,
  static const std::set<std::string_view> names = {MSGPROTO_ALL_RECORDS(RECORD_NAME)};
#undef RECORD_NAME
  return names;
}

TEST(PlayerMsgBindings, EveryIdIsNamedBoundOnceAndCarriesAListedRecord) {
  std::set<int> ids;
  for (const MsgBinding& b : PlayerMsgBindings()) {
    const std::string name = g_fnMsgID2Str(b.id);
    // rfind from position 0 can match only at the start, so npos means the name lacks this prefix.
    EXPECT_EQ(name.rfind("UNDEFINED_MSG_", 0), std::string::npos) << b.id;
    EXPECT_TRUE(ids.insert(b.id).second) << name << " is bound twice";
    EXPECT_TRUE(b.record.empty() || AllRecordNames().count(b.record)) << name << " " << b.record;
    // Compares addresses, not contents: if two rows shared an id, at most one of them could pass.
    EXPECT_EQ(g_fnFindMsgBinding(b.id), &b) << name;
  }
}

TEST(PlayerMsgBindings, RepliesAreBoundAnswersAndOnlyRequestsAwaitThem) {
  for (const MsgBinding& b : PlayerMsgBindings()) {
    const std::string name = g_fnMsgID2Str(b.id);
    if (b.dir == MsgDir::FromServer) {
      EXPECT_EQ(b.reply_id, 0) << name << ": an answer awaits nothing";
      continue;
    }
    // A request that awaits nothing is done here; its wait_mode is not looked at.
    if (b.reply_id == 0) continue;
    EXPECT_TRUE(b.wait_mode == -1 || b.wait_mode == 0) << name;
    const MsgBinding* reply = g_fnFindMsgBinding(b.reply_id);
    // The next check dereferences reply, so a missing one has to end the test, leaving later rows
    // unvisited.
    ASSERT_NE(reply, nullptr) << name << " awaits an unbound " << g_fnMsgID2Str(b.reply_id);
    EXPECT_EQ(reply->dir, MsgDir::FromServer) << name;
  }
}

// The bindings that do not follow the usual request, wait-only reply and push pattern.
TEST(PlayerMsgBindings, IrregularBindingsAsTheyTravel) {
  struct Case {
    int id;
    std::string_view record;
    MsgDir dir;
    int reply_id;
    int wait_mode;
    bool persistent;
  };
  using namespace MSGID;
  const Case cases[] = {
      {S2C_SYN_TASK_PROGRESS, "CProtoS2CUpdateTaskProgress", MsgDir::FromServer, 0, 0, true},
      {C2S_DAILY_TASK_REFRESH, "CProtoC2SDailyTaskRefresh", MsgDir::ToServer, S2C_DAILY_TASK_REFRESH_RESP, -1, true},
      {S2C_DAILY_TASK_REFRESH_RESP, "CProtoS2CDailyTaskRefreshResp", MsgDir::FromServer, 0, 0, false},
      {C2S_GET_FORTRESS_POINT_PARAM, "CProtoMessageN32", MsgDir::ToServer, S2C_GET_FORTRESS_POINT_PARAM_RESP, -1,
       true},
      {S2C_GET_FORTRESS_POINT_PARAM_RESP, "CProtoS2CGetFortressPointParamResp", MsgDir::FromServer, 0, 0, false},
      {C2S_SEND_FRIEND_APPLY, "CProtoC2SSendFriendApply", MsgDir::ToServer, 0, 0, true},
      {S2C_SEND_FRIEND_APPLY_RESP, "CProtoS2CSendFriendApplyResp", MsgDir::FromServer, 0, 0, true},
      {C2S_GET_SDKID_2_INVITATION_CODE, "CProtoC2SGetSdkId2InvitationCode", MsgDir::ToServer, 0, 0, true},
      {S2C_GET_SDKID_2_INVITATION_CODE_RESP, "CProtoS2CGetSdkId2InvitationCodeResp", MsgDir::FromServer, 0, 0,
       true},
      {C2S_GET_CONTACTS, "CProtoC2SGetContacts", MsgDir::ToServer, S2C_GET_CONTACTS_RESP, -1, true},
      {S2C_GET_CONTACTS_RESP, "CProtoS2CGetContactsResp", MsgDir::FromServer, 0, 0, false},
  };
  for (const Case& c : cases) {
    const MsgBinding* b = g_fnFindMsgBinding(c.id);
    ASSERT_NE(b, nullptr) << g_fnMsgID2Str(c.id);
    EXPECT_EQ(b->record, c.record) << g_fnMsgID2Str(c.id);
    EXPECT_EQ(b->dir, c.dir) << g_fnMsgID2Str(c.id);
    EXPECT_EQ(b->reply_id, c.reply_id) << g_fnMsgID2Str(c.id);
    // wait_mode is compared only for rows with a reply, and persistent only for rows from the
    // server. The values the other rows give there, such as the true of C2S_SEND_FRIEND_APPLY,
    // just fill the struct.
    if (c.reply_id != 0) {
      EXPECT_EQ(b->wait_mode, c.wait_mode) << g_fnMsgID2Str(c.id);
    }
    if (c.dir == MsgDir::FromServer) {
      EXPECT_EQ(b->persistent, c.persistent) << g_fnMsgID2Str(c.id);
    }
  }
}

}  // namespace
