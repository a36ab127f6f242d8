// Values that the alliance records define on their fields: ids taken as numbers, prices, and the
// orders in which listed records are shown.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/login_res/common/msgprotoclass/alliance.h"
#include "game/login_res/common/msgprotoclass/alliance_admin.h"
#include "game/login_res/common/msgprotoclass/alliance_help.h"
#include "game/login_res/common/msgprotoclass/alliance_member.h"
#include "game/login_res/common/msgprotoclass/alliance_relation.h"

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

// A building level id or a technology id-with-level: id × 100 + level, both taken rounded down
// (the level is always 0 to 99). A help request is for the step to level + 1.
struct IdWithLevel {
  int32_t id = 0;
  int32_t level = 0;
  bool operator==(const IdWithLevel&) const = default;
};
IdWithLevel DecodeIdWithLevel(int32_t tid);

// Whether `role_id` stands among the helpers of a request.
bool AssistHelpedBy(const CProtoAllianceAssistData& request, std::string_view role_id);

// Whether the help screen lists a request of another member: the player has not helped it and it
// has fewer helps than the most one request can receive.
bool AssistListed(const CProtoAllianceAssistData& request, std::string_view self_role_id,
                  int64_t max_helps);

// Whether an entry of the player's requested upgrades names this upgrade (kind 1 building, 2
// technology): a technology by Tid, a building by Tid and position, or by Tid alone for the three
// base buildings. An entry of any other kind names nothing.
bool SelfAssistNames(const CProtoSelfAssistData& entry, int32_t kind, int32_t tid, int32_t parm);

// Order of the gift list: the newest grant first, equal times by the smaller index.
bool GiftBefore(const CProtoAllianceGiftData& a, const CProtoAllianceGiftData& b);

// Whether a relation is new to the player: its Time is later than the read time of its kind
// (Friendly 2 or Hatred 1). A relation of any other kind is never new.
bool RelationIsNew(const CProtoAllianceRelationData& relation, int64_t friendly_read_time,
                   int64_t hatred_read_time);

}  // namespace game::alliance_value
