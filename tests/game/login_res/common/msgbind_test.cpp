// Checks that hold for every binding group: ids named and bound once, records declared, and
// replies bound as answers from the server.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/login_res/common/msgbind.h"
#include "game/login_res/common/msgid.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"

namespace {

using game::MsgBinding;
using game::MsgDir;

const std::set<std::string_view>& RecordNames() {
#define RECORD_NAME(cls) game::cls::kName,
  static const std::set<std::string_view> names{MSGPROTO_ALL_RECORDS(RECORD_NAME)};
#undef RECORD_NAME
  return names;
}

std::vector<const MsgBinding*> AllBindings() {
  std::vector<const MsgBinding*> all;
  for (auto group : {game::AccountMsgBindings(), game::PlayerMsgBindings(), game::WorldMsgBindings(),
                     game::AllianceMsgBindings()})
    for (const MsgBinding& b : group) all.push_back(&b);
  return all;
}

TEST(MsgBinding, EveryBindingNamesADeclaredRecordAndANamedIdOnce) {
  std::set<int> seen;
  for (const MsgBinding* b : AllBindings()) {
    const std::string name = game::g_fnMsgID2Str(b->id);
    EXPECT_EQ(name.rfind("UNDEFINED_MSG_", 0), std::string::npos) << b->id;
    EXPECT_TRUE(b->record.empty() || RecordNames().count(b->record)) << name << " " << b->record;
    EXPECT_TRUE(seen.insert(b->id).second) << name << " is bound twice";
    EXPECT_EQ(game::g_fnFindMsgBinding(b->id), b) << name;
  }
  EXPECT_EQ(game::AccountMsgBindings().size(), 15u);
  EXPECT_EQ(game::PlayerMsgBindings().size(), 151u);
  EXPECT_EQ(game::WorldMsgBindings().size(), 48u);
  // The league records travel under no id.
  EXPECT_EQ(game::AllianceMsgBindings().size(), 129u);
}

TEST(MsgBinding, RepliesAreBoundAnswersAndOnlyRequestsAwaitThem) {
  for (const MsgBinding* b : AllBindings()) {
    const std::string name = game::g_fnMsgID2Str(b->id);
    if (b->dir == MsgDir::FromServer) {
      EXPECT_EQ(b->reply_id, 0) << name << ": an answer awaits nothing";
      continue;
    }
    if (b->reply_id == 0) continue;
    EXPECT_TRUE(b->wait_mode == -1 || b->wait_mode == 0) << name;
    const MsgBinding* reply = game::g_fnFindMsgBinding(b->reply_id);
    ASSERT_NE(reply, nullptr) << name << " awaits an unbound " << game::g_fnMsgID2Str(b->reply_id);
    EXPECT_EQ(reply->dir, MsgDir::FromServer) << game::g_fnMsgID2Str(b->reply_id);
  }
}

}  // namespace
