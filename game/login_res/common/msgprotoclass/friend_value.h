// What the social records mean: the server of a role id, the order of the invited roles, and the
// request that asks which social-network friends play.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/login_res/common/msgprotoclass/friend.h"

namespace game {

// The number of a role's server: the upper 16 bits of its id. Nothing for "", "0" (no role) or
// text that is not a role id.
std::optional<uint32_t> RoleServerId(std::string_view role_id);

// Newest InviteTime first; equal times by role id as a number, lowest first.
void SortInviteRoles(game::msgproto::List<CProtoInviteRoleBase>& roles);

// The friend-list request for the social network (PId 2) with one element per digit run of the
// friend ids that its login supplies as one comma-separated text.
CProtoC2SPlatformGetFriendList FacebookFriendListRequest(std::string_view friend_ids);

}  // namespace game
