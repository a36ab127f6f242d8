// Checks of one message binding against what a test expects of it.
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "game/login_res/common/msgbind.h"
#include "game/login_res/common/msgid.h"

namespace test_support {

// A binding as a table of cases gives it, with no wait mode of its own.
struct BindingCase {
  int id;
  std::string_view record;
  game::MsgDir dir;
  int reply_id;
  bool persistent;
};

// The binding of id has the record, direction and reply given; its wait mode, when given, where
// it awaits a reply, and its persistence, when given.
inline void ExpectBinding(int id, std::string_view record, game::MsgDir dir, int reply_id,
                          std::optional<int> reply_wait_mode, std::optional<bool> persistent) {
  const std::string name = game::g_fnMsgID2Str(id);
  const game::MsgBinding* b = game::g_fnFindMsgBinding(id);
  ASSERT_NE(b, nullptr) << name;
  EXPECT_EQ(b->record, record) << name;
  EXPECT_EQ(b->dir, dir) << name;
  EXPECT_EQ(b->reply_id, reply_id) << name;
  if (reply_wait_mode && reply_id != 0) {
    EXPECT_EQ(b->wait_mode, *reply_wait_mode) << name;
  }
  if (persistent) {
    EXPECT_EQ(b->persistent, *persistent) << name;
  }
}

inline void ExpectBinding(const BindingCase& c, std::optional<int> reply_wait_mode) {
  ExpectBinding(c.id, c.record, c.dir, c.reply_id, reply_wait_mode, c.persistent);
}

}  // namespace test_support
