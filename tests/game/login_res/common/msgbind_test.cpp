// Checks that hold for every binding group: ids named and bound once, records declared, each
// binding travelling the way its id's name says and awaiting the reply named after it, and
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
}

// How an id's name says which way it travels, and the name of the reply to a request: the
// prefix of a request's name gives way to its reply's, which ends in _RESP. Markers (E_) match
// none: they are never bound.
struct NamePrefix {
  std::string_view prefix;
  MsgDir dir;
  std::string_view reply_prefix;  // requests only
};
constexpr NamePrefix kNamePrefixes[] = {
    {"C2S_", MsgDir::ToServer, "S2C_"},
    {"CS2_", MsgDir::ToServer, "S2C_"},  // two requests carry this spelling
    {"S2S_", MsgDir::ToServer, "S2C_"},  // the coordinate requests
    {"CLIENT_2_LOGIN_", MsgDir::ToServer, "LOGIN_2_CLIENT_"},
    {"CLIENT_2_LOGIC_", MsgDir::ToServer, "LOGIC_2_CLIENT_"},
    {"S2C_", MsgDir::FromServer, ""},
    {"LOGIN_2_CLIENT_", MsgDir::FromServer, ""},
    {"LOGIC_2_CLIENT_", MsgDir::FromServer, ""},
};

const NamePrefix* PrefixOf(std::string_view name) {
  for (const NamePrefix& p : kNamePrefixes)
    if (name.starts_with(p.prefix)) return &p;
  return nullptr;
}

TEST(MsgBinding, EveryBindingTravelsTheWayItsIdsNameSays) {
  for (const MsgBinding* b : AllBindings()) {
    const std::string name = game::g_fnMsgID2Str(b->id);
    const NamePrefix* prefix = PrefixOf(name);
    ASSERT_NE(prefix, nullptr) << name << " is bound but its name tells no direction";
    EXPECT_EQ(b->dir, prefix->dir) << name << " is named to travel "
                                   << (prefix->dir == MsgDir::ToServer ? "to" : "from") << " the server";
  }
}

TEST(MsgBinding, ARequestAwaitsTheReplyNamedAfterIt) {
  for (const MsgBinding* b : AllBindings()) {
    if (b->reply_id == 0) continue;
    const std::string name = game::g_fnMsgID2Str(b->id);
    const NamePrefix* prefix = PrefixOf(name);
    ASSERT_NE(prefix, nullptr) << name;
    const std::string reply = std::string(prefix->reply_prefix) + name.substr(prefix->prefix.size()) + "_RESP";
    EXPECT_EQ(game::g_fnMsgID2Str(b->reply_id), reply) << name;
  }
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
