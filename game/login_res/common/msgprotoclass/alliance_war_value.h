// Values that the rally, territory and fortress records define on their fields: troop arrival
// and counts, rally roles, report kinds, resource kinds, cooldowns, score shares and the orders
// of listed records.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/login_res/common/msgprotoclass/fortress.h"
#include "game/login_res/common/msgprotoclass/mail.h"
#include "game/login_res/common/msgprotoclass/rally.h"
#include "game/login_res/common/msgprotoclass/territory.h"

namespace game::alliance_war_value {

// Whether a troop of a rally has arrived: it has no march ("", "0"), or its EndTime lies before
// `now`.
bool RallyTroopArrived(const CProtoRallyMarchInfo& troop, int64_t now);

// The troops a rally's row counts against its LimitCount: the arrived troops that belong neither
// to the sponsor nor to the target role, and on the attack side (SeeType 0) the sponsor's troop.
int32_t RallyArrivedTroops(const CProtoRallyInfo& rally, int64_t now);

// The ERallyTargetType of a rally target's EHexaObjectType: MainBase 1 is Player 0,
// AllianceCollectionPoint 5 is Territory 1; nothing for any other kind.
std::optional<int32_t> RallyTargetType(int32_t spot_type);

// How far a countdown from `start` to `end` has run at `now`, from 0 to 1; a span that is not
// above 0 counts as run out.
double RallyProgress(int64_t start, int64_t end, int64_t now);

// The player's ERallyRoleType in a rally: Sponsor 0 when the player's role is the rally's
// sponsor or its target, Responder 1 when one of its troops is the player's, else NotInvolved 2.
int32_t RallyRoleOf(const CProtoRallyInfo& rally, std::string_view role_id);

// What a rally's scout-report mail shows.
enum class RallyReport {
  None,                     // no report mail, or a kind with no view
  Scout,                    // Reprt_SpyPlyer 20002 and Reprt_SpyRes 20003
  AllianceCollectionScout,  // Reprt_SpyAllianceCollection 20012
  Plain,                    // Reprt_Normal 20011
};
// The kind of a mail of the report bucket (floor(FunctionId / 10000) is 2).
RallyReport RallyReportKind(const CProtoMailInfo& mail);

// The resource that an alliance collection point of `tid` (a row of the alliance resource table)
// yields: floor(tid / 1000) - 3, where 1 to 3 are the three resources.
int32_t TerritoryResource(int32_t tid);

// A battle-log row as the own alliance sees it: the own side attacked when OffAllianceId is the
// own alliance. The title key follows the attackers' BattleResult (1 = they won); the full
// report shows as a rally report mail of Reprt_RallyBattleResult 20007 for an own attack and of
// Reprt_RallyDefenceResult 20008 otherwise.
struct BattleLogView {
  bool own_attacked = false;
  std::string_view title_key;
  int32_t report_function_id = 0;
};
BattleLogView BattleLogOwnView(const CProtoBattleReportInfo& report,
                               std::string_view own_alliance_id);

// Order of the battle log: the greater ReportId, taken as a number, first.
bool BattleLogBefore(const CProtoBattleReportInfo& a, const CProtoBattleReportInfo& b);

// The full length in seconds of the zone join cooldown: `per_join` seconds for each join, or 300
// once JoinTimes exceeds `max_joins` (the parameters default to 60 and 1).
int64_t FortJoinCdLength(int32_t join_times, int64_t per_join, int64_t max_joins);

// An alliance's share in percent of a fort's total occupation score, floor(score × 100 / total),
// where total = 2N³ + kN² + N for N zone rings, k being 15 for the central fort (building 1000)
// and 9 for any other; 0 without rings.
int64_t FortScoreShare(int32_t score, int32_t rings, int32_t fort_tid);

// Order of the alliances at a fort: higher Score first, then the later DeclineTime, then the
// earlier RiseTime, then the smaller AllianceId as a number.
bool FortRankBefore(const CProtoFortressRankInfo& a, const CProtoFortressRankInfo& b);

// Order of the central fort's contribution rank: higher Score first, then the smaller RoleId as
// a number.
bool FortBattleRankBefore(const CProtoFortressBattleRankInfo& a,
                          const CProtoFortressBattleRankInfo& b);

// Order of the title candidates: the smaller Rank first, ties in the text order of RoleId.
bool FortAppointBefore(const CProtoFortressAppointTitleInfo& a,
                       const CProtoFortressAppointTitleInfo& b);

// Whether a title may be appointed again: more than `cd_hours` hours have passed since its last
// appointment.
bool FortTitleAppointable(int64_t last_time, int64_t now, int64_t cd_hours);

// Whether an edited fort notice goes out: it differs from the notice held and its display length
// (1 per character below code 128, 2 per other) is at most `limit`.
bool FortNoticeSendable(std::string_view notice, std::string_view held, int64_t limit);

// The points of a whole zone of `rings` rings, 2N³ + kN² + N, k being 15 for the central fort and
// 9 for any other; 0 without rings or past a million of them.
int64_t FortZoneTotal(int64_t rings, bool central);

// Whether a fort notice's display length is within `limit`.
bool FortNoticeFits(std::string_view notice, int64_t limit);

}  // namespace game::alliance_war_value
