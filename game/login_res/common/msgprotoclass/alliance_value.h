// Values that the alliance records define on their fields: ids taken as numbers, packed ids,
// prices, privileges, the festival's stages and board, and the orders of listed records.
#pragma once
#include "game/login_res/common/msgprotoclass/tech_request_value.h"
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "game/login_res/common/msgprotoclass/alliance.h"
#include "game/login_res/common/msgprotoclass/alliance_admin.h"
#include "game/login_res/common/msgprotoclass/alliance_fest.h"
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

// Help requests name a building level or a technology level as an id-with-level; a request is
// for the step to level + 1.
using ::game::DecodeIdWithLevel;
using ::game::IdWithLevel;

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

// The lengths in seconds of the festival stages after the opening (the fest's row of the
// activity list: Open_Delay, Last and Close_Delay).
struct FestDurations {
  int64_t open_delay = 0;
  int64_t last = 0;
  int64_t close_delay = 0;
};

// The festival stage at `now` (an EAllianceFestTimeStage value): Invalid 0 before the opening,
// then OpenDelay 1 from the opening, Last 2, CloseDelay 3 and Close 4, each beginning when the
// one before has run its length.
int32_t FestStageAt(int64_t open_time, const FestDurations& lengths, int64_t now);

// When a stage begins, in server seconds; 0 for Invalid and for a value that is no stage.
int64_t FestStageStart(int64_t open_time, const FestDurations& lengths, int32_t stage);

// The gold price of the next abort after `aborts` aborts: floor(2^aborts × base); 0 when that is
// not a finite whole number of 64 bits.
int64_t FestAbortPrice(int32_t aborts, double base);

// Whether the record holds a current task: both TaskIndex and OverTime are non-zero.
bool FestHasCurTask(const CProtoFestCurTask& task);

// The task board as shown: the tasks by Idx from 1 up to the first missing index. A later task
// of an index replaces an earlier one.
std::vector<const CProtoFestTask*> FestBoard(const game::msgproto::List<CProtoFestTask>& tasks);

// Seconds the board shows until its next refresh: never below 0 nor above `most`.
int64_t FestRefreshLeft(int64_t next_refresh_time, int64_t now, int64_t most);

// The reward stage that the alliance's points reach, as a 1-based row of the reward table, and
// the points within it.
struct FestStageProgress {
  int32_t stage = 0;
  int64_t points = 0;
  bool operator==(const FestStageProgress&) const = default;
};
// Walks the rows' Points_needed from the first: while the points left reach a row's need and the
// row is not the last, they pay for it and the walk goes on. A stage above `max_reward_stage`
// (when that is 1 or more) shows as that stage with every point beyond its start. No rows give
// stage 0 with all the points.
FestStageProgress FestStageReached(int64_t total_points, std::span<const int64_t> points_needed,
                                   int32_t max_reward_stage);

// Order of the festival ranking: more points first, then fewer completed tasks, then the smaller
// role id as a number.
bool FestPlayerBefore(const CProtoFestPlayer& a, const CProtoFestPlayer& b);

}  // namespace game::alliance_value
