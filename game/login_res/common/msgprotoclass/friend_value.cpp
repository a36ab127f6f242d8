/*
 * Reads the server out of a role id, orders invited roles and builds the friend-list request. Ids
 * are compared and split as numbers, through decimal.h.
 */
#include "game/login_res/common/msgprotoclass/friend_value.h"

#include <algorithm>

#include "game/login_res/common/msgprotoclass/decimal.h"

namespace game {

std::optional<uint32_t> RoleServerId(std::string_view role_id) {
  const auto id = msgproto::ParseDecimalU64(role_id);
  if (!id || *id == 0) return std::nullopt;
  // 281474976710657 is 2^48 + 1 and gives 1; an id below 2^48, such as 5, gives server 0 rather
  // than nothing.
  return static_cast<uint32_t>(*id >> 48);
}

void SortInviteRoles(game::msgproto::List<CProtoInviteRoleBase>& roles) {
  std::stable_sort(roles.begin(), roles.end(), [](const CProtoInviteRoleBase& a, const CProtoInviteRoleBase& b) {
    const uint32_t ta = a.InviteTime.value_or(0);
    const uint32_t tb = b.InviteTime.value_or(0);
    if (ta != tb) return ta > tb;
    return msgproto::NumberLess(a.RoleId, b.RoleId);
  });
}

CProtoC2SPlatformGetFriendList FacebookFriendListRequest(std::string_view friend_ids) {
  CProtoC2SPlatformGetFriendList request;
  request.PId = 2;
  std::size_t i = 0;
  while (i < friend_ids.size()) {
    // Skipping every non-digit means "1001,,1002" adds "1001" and "1002" and no empty element
    // between them.
    if (friend_ids[i] < '0' || friend_ids[i] > '9') {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < friend_ids.size() && friend_ids[i] >= '0' && friend_ids[i] <= '9') ++i;
    request.AddMessageStr().String = friend_ids.substr(start, i - start);
  }
  return request;
}

}  // namespace game
