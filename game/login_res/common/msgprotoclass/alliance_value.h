// Values that the alliance records define on their fields: ids taken as numbers, prices, and the
// orders in which listed records are shown.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/login_res/common/msgprotoclass/alliance.h"
#include "game/login_res/common/msgprotoclass/alliance_admin.h"
#include "game/login_res/common/msgprotoclass/alliance_member.h"

namespace game::alliance_value {

// A 64-bit id held as decimal text, taken as a number; 0 ("none") for "", for "0" and for text
// that is not an unsigned decimal number.
uint64_t IdNumber(std::string_view id);

// Whether a 64-bit id names something: neither unset, "" nor "0".
bool HasId(std::string_view id);

// Diamonds asked for the missing gold: ceil(missing gold / gold per diamond); 0 when no gold is
// missing or the rate is not above 0.
int64_t DiamondsForGold(int64_t missing_gold, int64_t gold_per_diamond);

// Order of the recommended list: alliances of the current language first, then more members
// first, then the lower join type.
bool RecommendedBefore(const CProtoAllianceBaseData& a, const CProtoAllianceBaseData& b,
                       int32_t current_lang_id);

// Order of the members within one group of the members tab: development value, power, kills and
// contribution, each higher first, then the smaller role id.
bool MemberBefore(const CProtoAllianceMember& a, const CProtoAllianceMember& b);

// The positions that the appoint screen offers to a member who holds `position`, in button
// order: Chairman, Diplomat, Commander, Captain and Member, less the member's own position, and
// less Member for a team member.
std::vector<int32_t> AppointChoices(int32_t position);

// Whether the privilege matrix grants `power` to `position`: only a cell whose HasPower is 1
// grants, a power without a row or a position without a cell is denied, and a team member holds
// what a member holds. A later row or cell of the same power or position replaces an earlier one.
bool PowerGranted(const CProtoAlliancePowerList& matrix, int32_t power, int32_t position);

}  // namespace game::alliance_value
