/*
 * Holds the account bindings to the record list, the global lookup and the connect and login
 * exchange. One test walks the whole group and follows each reply id back through
 * g_fnFindMsgBinding; the other pins the wait modes, which the walk leaves unchecked.
 */
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "game/login_res/common/msgbind.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"

namespace {

using namespace game;

TEST(AccountMsgBindings, EveryIdIsBoundOnceWithAListedRecordAndAwaitedRepliesAreWaitOnly) {
#define RECORD_NAME(cls) cls::kName,
  const std::set<std::string_view> records = {MSGPROTO_ALL_RECORDS(RECORD_NAME)};
#undef RECORD_NAME
  std::set<int> ids;
  for (const MsgBinding& b : AccountMsgBindings()) {
    const std::string name = g_fnMsgID2Str(b.id);
    EXPECT_TRUE(ids.insert(b.id).second) << name << " is bound twice";
    EXPECT_TRUE(records.count(b.record)) << name << " " << b.record;
    // Compares addresses, so the lookup has to hand back the very entry of the group; a copy with
    // equal fields would fail.
    EXPECT_EQ(g_fnFindMsgBinding(b.id), &b) << name;
    // Zero means that nothing is awaited; as an id it is E_MSG_START, a marker and no reply.
    if (b.reply_id == 0) continue;
    const MsgBinding* reply = g_fnFindMsgBinding(b.reply_id);
    ASSERT_NE(reply, nullptr) << name;
    EXPECT_EQ(reply->dir, MsgDir::FromServer) << name;
    EXPECT_FALSE(reply->persistent) << name << ": an awaited reply is reached through its wait only";
  }
}

TEST(AccountMsgBindings, HandshakeWaitsWithTheirModes) {
  const MsgBinding* connect = g_fnFindMsgBinding(MSGID::CLIENT_2_LOGIN_CONNECT);
  const MsgBinding* login = g_fnFindMsgBinding(MSGID::CLIENT_2_LOGIN_LOGIN);
  ASSERT_NE(connect, nullptr);
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(connect->reply_id, MSGID::LOGIN_2_CLIENT_CONNECT_RESP);
  EXPECT_EQ(connect->wait_mode, -1);
  EXPECT_EQ(login->reply_id, MSGID::LOGIN_2_CLIENT_LOGIN_RESP);
  EXPECT_EQ(login->wait_mode, 0);
  const MsgBinding* kick = g_fnFindMsgBinding(MSGID::LOGIN_2_CLIENT_KICK);
  ASSERT_NE(kick, nullptr);
  EXPECT_TRUE(kick->persistent);
}

}  // namespace
