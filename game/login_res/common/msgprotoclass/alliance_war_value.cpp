/*
 * Works out what the rally, territory and fortress views show from their records and the current
 * time, without keeping state. Roles and alliances are matched through SameId, which compares ids
 * as numbers and lets an unset id match nobody, so records with empty ids do not pair up by
 * accident. FortScoreShare depends on FortZoneTotal for its divisor, and FortNoticeSendable on
 * FortNoticeFits for the length rule. Times and lengths are in seconds, save the title cooldown,
 * which comes in hours.
 */
#include "game/login_res/common/msgprotoclass/alliance_war_value.h"

#include <algorithm>

#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgprotoclass/alliance_value.h"

namespace game::alliance_war_value {

using alliance_value::HasId;
using alliance_value::IdNumber;

namespace {

// ERallyRoleType values.
constexpr int32_t kSponsor = 0, kResponder = 1, kNotInvolved = 2;

// The building id of the central fort, and the join cooldown once the joins pass their most.
constexpr int32_t kCentralFortTid = 1000;
constexpr int64_t kLongJoinCd = 300;

// The same role or alliance, taking both ids as numbers; an id that is none names no one.
bool SameId(std::string_view a, std::string_view b) {
  // Checking only a is enough: once a is non-zero, an equal b is non-zero too.
  return HasId(a) && IdNumber(a) == IdNumber(b);
}

}  // namespace

bool RallyTroopArrived(const CProtoRallyMarchInfo& troop, int64_t now) {
  // A troop without a march counts as arrived whatever its EndTime says. One whose EndTime equals
  // `now` is still on its way.
  return !HasId(troop.MarchId.value_or("")) || troop.EndTime.value_or(0) < now;
}

int32_t RallyArrivedTroops(const CProtoRallyInfo& rally, int64_t now) {
  const std::string sponsor = rally.RoleId.value_or("");
  const std::string target = rally.TargetId.value_or("");
  // The default of -1 keeps an unset SeeType from passing for the attack side, which is 0.
  int32_t count = rally.SeeType.value_or(-1) == 0 ? 1 : 0;
  for (const auto& troop : rally.RallyMarchInfo) {
    const std::string owner = troop.RoleId.value_or("");
    // The sponsor's troop is already in the starting count on the attack side, so counting it here
    // would double it. With SeeType 0, the sponsor's troop, one arrived troop and one still
    // marching give 2.
    if (SameId(owner, sponsor) || SameId(owner, target)) continue;
    if (RallyTroopArrived(troop, now)) ++count;
  }
  return count;
}

std::optional<int32_t> RallyTargetType(int32_t spot_type) {
  switch (spot_type) {
    case 1:
      return 0;
    case 5:
      return 1;
    default:
      // 0 is a real target type, so an unknown kind needs a result of its own.
      return std::nullopt;
  }
}

double RallyProgress(int64_t start, int64_t end, int64_t now) {
  // Also keeps the division below from dividing by zero.
  if (end <= start) return 1.0;
  const double part = static_cast<double>(now - start) / static_cast<double>(end - start);
  return std::clamp(part, 0.0, 1.0);
}

int32_t RallyRoleOf(const CProtoRallyInfo& rally, std::string_view role_id) {
  // Tested before the troops, because the sponsor may own one of them and would otherwise be
  // reported as a responder.
  if (SameId(role_id, rally.RoleId.value_or("")) || SameId(role_id, rally.TargetId.value_or("")))
    return kSponsor;
  for (const auto& troop : rally.RallyMarchInfo)
    if (SameId(role_id, troop.RoleId.value_or(""))) return kResponder;
  return kNotInvolved;
}

RallyReport RallyReportKind(const CProtoMailInfo& mail) {
  // Every kind with a view lies in the report bucket, so the function id alone decides.
  switch (mail.FunctionId.value_or(0)) {
    case 20002:
    case 20003:
      return RallyReport::Scout;
    case 20012:
      return RallyReport::AllianceCollectionScout;
    case 20011:
      return RallyReport::Plain;
    default:
      return RallyReport::None;
  }
}

int32_t TerritoryResource(int32_t tid) {
  int32_t thousands = tid / 1000;
  // Division rounds toward zero, so a negative remainder needs one step down to give the floor. A
  // tid of 4005 gives 4 - 3 = 1, while -1 gives -1 - 3 = -4.
  if (tid % 1000 < 0) --thousands;
  return thousands - 3;
}

BattleLogView BattleLogOwnView(const CProtoBattleReportInfo& report,
                               std::string_view own_alliance_id) {
  // BattleResult is told from the attackers' side, so the defence branch below has its win and
  // lose titles swapped. An own alliance id that is unset matches no attacker and takes the
  // defence view.
  const bool attackers_won = report.BattleResult.value_or(0) == 1;
  if (SameId(own_alliance_id, report.OffAllianceId.value_or("")))
    return {true,
            attackers_won ? "mail_report_battle_attack_win_title"
                          : "mail_report_battle_attack_lose_title",
            20007};
  return {false,
          attackers_won ? "mail_report_battle_defence_lose_title"
                        : "mail_report_battle_defence_win_title",
          20008};
}

bool BattleLogBefore(const CProtoBattleReportInfo& a, const CProtoBattleReportInfo& b) {
  return IdNumber(a.ReportId.value_or("")) > IdNumber(b.ReportId.value_or(""));
}

int64_t FortJoinCdLength(int32_t join_times, int64_t per_join, int64_t max_joins) {
  // The long cooldown starts only past the limit: with 60 seconds per join and a limit of 1, one
  // join gives 60 and two give 300.
  if (join_times > max_joins) return kLongJoinCd;
  return per_join * join_times;
}

int64_t FortScoreShare(int32_t score, int32_t rings, int32_t fort_tid) {
  const int64_t total = FortZoneTotal(rings, fort_tid == kCentralFortTid);
  if (total <= 0) return 0;
  // Widened before multiplying, since a score above about 21 million times 100 would overflow 32
  // bits.
  const int64_t scaled = int64_t{score} * 100;
  // The correction makes a negative score round down as well. Three rings of an ordinary fort
  // total 138, so a score of 50 gives 5000 / 138, shown as 36.
  return scaled / total - (scaled % total < 0 ? 1 : 0);
}

bool FortRankBefore(const CProtoFortressRankInfo& a, const CProtoFortressRankInfo& b) {
  if (a.Score.value_or(0) != b.Score.value_or(0)) return a.Score.value_or(0) > b.Score.value_or(0);
  // The two time comparisons run in opposite directions: a later decline ranks first, but an
  // earlier rise does.
  if (a.DeclineTime.value_or(0) != b.DeclineTime.value_or(0))
    return a.DeclineTime.value_or(0) > b.DeclineTime.value_or(0);
  if (a.RiseTime.value_or(0) != b.RiseTime.value_or(0))
    return a.RiseTime.value_or(0) < b.RiseTime.value_or(0);
  return IdNumber(a.AllianceId.value_or("")) < IdNumber(b.AllianceId.value_or(""));
}

bool FortBattleRankBefore(const CProtoFortressBattleRankInfo& a,
                          const CProtoFortressBattleRankInfo& b) {
  if (a.Score.value_or(0) != b.Score.value_or(0)) return a.Score.value_or(0) > b.Score.value_or(0);
  return IdNumber(a.RoleId.value_or("")) < IdNumber(b.RoleId.value_or(""));
}

bool FortAppointBefore(const CProtoFortressAppointTitleInfo& a,
                       const CProtoFortressAppointTitleInfo& b) {
  if (a.Rank.value_or(0) != b.Rank.value_or(0)) return a.Rank.value_or(0) < b.Rank.value_or(0);
  // Text order, unlike the other rankings here: "10" comes before "9".
  return a.RoleId.value_or("") < b.RoleId.value_or("");
}

bool FortTitleAppointable(int64_t last_time, int64_t now, int64_t cd_hours) {
  // Strictly more than the cooldown, so with 24 hours a title is still held back at exactly 86400
  // seconds.
  return now - last_time > cd_hours * 3600;
}

bool FortNoticeSendable(std::string_view notice, std::string_view held, int64_t limit) {
  return notice != held && FortNoticeFits(notice, limit);
}

int64_t FortZoneTotal(int64_t rings, bool central) {
  // Past a million rings the total passes 2e18, which no 32-bit score reaches 1 % of.
  if (rings <= 0 || rings > 1'000'000) return 0;
  const int64_t k = central ? 15 : 9;
  // At the cap of a million rings the sum is just over 2e18, well inside 64 bits. One ring gives
  // 12, or 18 for the central fort.
  return 2 * rings * rings * rings + k * rings * rings + rings;
}

bool FortNoticeFits(std::string_view notice, int64_t limit) { return g_fnGetStrlengthInTextbox(notice) <= limit; }

}  // namespace game::alliance_war_value
