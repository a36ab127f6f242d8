/*
 * Checks three helpers around friends: reading the server number out of a role id, ordering
 * invited roles, and splitting a list of friend ids into request elements. Each works on ids held
 * as text, so the cases include text that is empty or not a number.
 */
#include "game/login_res/common/msgprotoclass/friend_value.h"

#include <gtest/gtest.h>

#include "support/record_order.h"

namespace {

using namespace game;

TEST(RoleServer, UpperSixteenBitsOfTheRoleId) {
  const std::pair<const char*, std::optional<uint32_t>> cases[] = {
      {"281474976710657", 1u},  // 2^48 + 1
      {"281474976710656", 1u},
      {"281474976710655", 0u},
      {"9007199254740993", 32u},  // past what a double holds exactly
      {"18446744073709551615", 65535u},
      {"0", std::nullopt},
      {"", std::nullopt},
      {"12ab", std::nullopt},
  };
  // The server is the id divided by 2^48, rounded down: 9007199254740993 is 2^53 + 1 and gives 32.
  // Id 0 has no server, while 281474976710655 has server 0.
  for (const auto& [id, server] : cases) EXPECT_EQ(RoleServerId(id), server) << id;
}

TEST(InviteRoleOrder, NewestFirstThenRoleIdAsANumber) {
  game::msgproto::List<CProtoInviteRoleBase> roles(4);
  // Roles 10 and 9 share a time, so the id decides; compared as text, "10" would come before "9".
  const std::pair<const char*, uint32_t> rows[] = {{"10", 500}, {"9", 500}, {"1", 400}, {"2", 900}};
  for (std::size_t i = 0; i < roles.size(); ++i) {
    roles[i].RoleId = rows[i].first;
    roles[i].InviteTime = rows[i].second;
  }
  SortInviteRoles(roles);
  EXPECT_EQ(RoleIdOrder(roles), (std::vector<std::string>{"2", "9", "10", "1"}));
}

TEST(FacebookFriendRequest, OneElementPerFriendIdInDigits) {
  struct Case {
    const char* ids;
    std::vector<std::string> elements;
  };
  const Case cases[] = {
      {"1234567890123", {"1234567890123"}},
      {"11,22,33", {"11", "22", "33"}},
      {",11,,22,", {"11", "22"}},
      {"", {}},
  };
  // Empty pieces between commas make no element, so ",11,,22," gives two and an empty text gives
  // none.
  for (const Case& c : cases) {
    const CProtoC2SPlatformGetFriendList request = FacebookFriendListRequest(c.ids);
    EXPECT_EQ(request.PId.value(), 2);
    std::vector<std::string> elements;
    for (const auto& e : request.MessageStr) elements.push_back(e.String.value());
    EXPECT_EQ(elements, c.elements) << c.ids;
  }
}

}  // namespace
