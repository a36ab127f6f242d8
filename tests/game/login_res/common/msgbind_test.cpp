// Checks that hold for every binding group: ids named and bound once, records declared, each
// binding travelling the way its id's name says and awaiting the reply named after it, every
// request with a bound reply awaiting it but a listed few, the requests of wait mode 0, and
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

// The id named as a request's reply; 0 when no id carries that name.
int ReplyNamedAfter(const std::string& request) {
  const NamePrefix* prefix = PrefixOf(request);
  if (!prefix || prefix->dir != MsgDir::ToServer) return 0;
  const std::string reply = std::string(prefix->reply_prefix) + request.substr(prefix->prefix.size()) + "_RESP";
  for (const auto& [id, name] : game::g_msgid2str())
    if (name == reply) return id;
  return 0;
}

// A request whose reply is bound awaits it, so that a binding that lost its reply shows; these
// few send and go on, their answers handled at every arrival.
TEST(MsgBinding, EveryRequestWithABoundReplyAwaitsItButThoseThatSendAndGoOn) {
  const std::set<std::string> unawaited{
      "C2S_ARMY_TAG", "C2S_GET_SDKID_2_INVITATION_CODE", "C2S_MAP_FIXED_BUILDING", "C2S_PLATFORM_GET_FRIEND_LIST",
      "C2S_PLAYER_CHAT", "C2S_PLAYER_PLATFORM_BIND", "C2S_QUERY_BATCH_ALLIANCE_BASE", "C2S_QUERY_ROLE_LIST_INFO",
      "CLIENT_2_LOGIC_ASK_SERVER_TIME", "CLIENT_2_LOGIC_ENTER", "CS2_FIRST_INIT_ROLE_DATA",
  };
  std::set<std::string> seen;
  for (const MsgBinding* b : AllBindings()) {
    if (b->dir != MsgDir::ToServer || b->reply_id != 0) continue;
    const int reply = ReplyNamedAfter(game::g_fnMsgID2Str(b->id));
    if (reply != 0 && game::g_fnFindMsgBinding(reply)) seen.insert(game::g_fnMsgID2Str(b->id));
  }
  EXPECT_EQ(seen, unawaited);
}

// Nearly every request awaits its reply in wait mode -1; these few in mode 0.
TEST(MsgBinding, TheRequestsThatAwaitTheirReplyInWaitModeZero) {
  const std::set<std::string> quiet{
      "C2S_TECH_TREE_QUICK_UPGRADE_DIAMOND", "C2S_TECH_TREE_QUICK_UPGRADE_ITEM", "C2S_TECH_TREE_UPGRADE",
      "C2S_TECH_TREE_UPGRADE_IMMEDIATELY", "CLIENT_2_LOGIN_LOGIN",
  };
  std::set<std::string> seen;
  for (const MsgBinding* b : AllBindings())
    if (b->reply_id != 0 && b->wait_mode == 0) seen.insert(game::g_fnMsgID2Str(b->id));
  EXPECT_EQ(seen, quiet);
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
