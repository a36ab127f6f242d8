/*
 * Turns raw alliance record fields into the decisions and orders that lists and screens need, as
 * functions that keep no state between calls. Fields may be unset, so reads go through value_or or
 * has_value, and an unset number mostly counts as 0. Ids and 64-bit counts are text and are parsed
 * before they are ordered, since text order would put "10" before "9". The Before functions are
 * strict orderings for sorting: they compare one key after another and return false for equal
 * records. The festival functions build on each other, with FestStageAt taking its boundaries from
 * FestStageStart.
 */
#include "game/login_res/common/msgprotoclass/alliance_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <tuple>

namespace game::alliance_value {

namespace {

// A 64-bit count held as decimal text; 0 for an unset field.
int64_t Count(const msgproto::Scalar<engine::WireKind::N64>& field) {
  // The local string keeps the characters alive while from_chars reads them. Text that does not
  // start with a number, or that overflows, leaves n at 0. Unlike IdNumber, this accepts a leading
  // number with other text after it, so "12x" gives 12.
  const std::string text = field.value_or("0");
  int64_t n = 0;
  std::from_chars(text.data(), text.data() + text.size(), n);
  return n;
}

// EAlliancePosition values.
constexpr int32_t kMember = 0, kChairman = 1, kDiplomat = 2, kCommander = 3, kCaptain = 4,
                  kTeamMember = 5;

// EAllianceAssistType values, and the base buildings of EBuildingType, one of each in the city.
constexpr int32_t kAssistBuilding = 1, kAssistTech = 2;
constexpr int32_t kCommandPost = 11, kTechCenter = 21, kArmy = 22;

// EAllianceRelation values.
constexpr int32_t kHatred = 1, kFriendly = 2;

// EAllianceFestTimeStage values.
constexpr int32_t kFestInvalid = 0, kFestOpenDelay = 1, kFestLast = 2, kFestCloseDelay = 3,
                  kFestClose = 4;

}  // namespace

uint64_t IdNumber(std::string_view id) {
  uint64_t n = 0;
  // Both checks are needed: ec catches empty text and values past 64 bits, while the end check
  // catches trailing characters, since "12a" parses as 12 without an error.
  const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), n);
  return ec == std::errc() && end == id.data() + id.size() ? n : 0;
}

bool HasId(std::string_view id) { return IdNumber(id) != 0; }

int64_t DiamondsForGold(int64_t missing_gold, int64_t gold_per_diamond) {
  if (missing_gold <= 0 || gold_per_diamond <= 0) return 0;
  // Rounds up by the remainder instead of adding the rate before dividing, which could overflow
  // for large amounts. With 100 gold per diamond, 1000 missing gold costs 10 and 1001 costs 11.
  return missing_gold / gold_per_diamond + (missing_gold % gold_per_diamond != 0 ? 1 : 0);
}

bool RecommendedBefore(const CProtoAllianceBaseData& a, const CProtoAllianceBaseData& b,
                       int32_t current_lang_id) {
  const bool a_lang = a.LangId.value_or(0) == current_lang_id;
  const bool b_lang = b.LangId.value_or(0) == current_lang_id;
  // Decides only when exactly one of the two matches the language; a_lang is then true just when a
  // is the match.
  if (a_lang != b_lang) return a_lang;
  if (a.MemberNum.value_or(0) != b.MemberNum.value_or(0))
    return a.MemberNum.value_or(0) > b.MemberNum.value_or(0);
  return a.JoinType.value_or(0) < b.JoinType.value_or(0);
}

bool MemberBefore(const CProtoAllianceMember& a, const CProtoAllianceMember& b) {
  // The tuple compares its numbers from left to right, so a later one matters only when all before
  // it are equal. Using > on the whole tuple puts the higher value first in each.
  const auto key = [](const CProtoAllianceMember& m) {
    return std::make_tuple(Count(m.DeveVal), Count(m.PowerVal), Count(m.KillEnemy),
                           Count(m.ConstributeVal));
  };
  if (key(a) != key(b)) return key(a) > key(b);
  return IdNumber(a.RoleId.value_or("")) < IdNumber(b.RoleId.value_or(""));
}

std::vector<int32_t> AppointChoices(int32_t position) {
  std::vector<int32_t> choices;
  // The order of this list is the button order. A commander (3) is offered 1, 2, 4 and 0; a member
  // (0) and a team member (5) are both offered 1, 2, 3 and 4.
  for (int32_t p : {kChairman, kDiplomat, kCommander, kCaptain, kMember}) {
    if (p == position || (p == kMember && position == kTeamMember)) continue;
    choices.push_back(p);
  }
  return choices;
}

bool PowerGranted(const CProtoAlliancePowerList& matrix, int32_t power, int32_t position) {
  // Done before the search, so a cell stored for the team member position itself is never
  // consulted.
  if (position == kTeamMember) position = kMember;
  const CProtoAlliancePower* row = nullptr;
  // No break here or in the cell loop, because the last match must win: a later cell with HasPower
  // 0 takes back what an earlier one granted.
  for (const auto& r : matrix.AlliancePower)
    if (r.PowerId.has_value() && r.PowerId.value() == power) row = &r;
  if (row == nullptr) return false;
  bool granted = false;
  for (const auto& cell : row->AlliancePos2Has)
    if (cell.Position.has_value() && cell.Position.value() == position)
      granted = cell.HasPower.value_or(0) == 1;
  return granted;
}

bool AssistHelpedBy(const CProtoAllianceAssistData& request, std::string_view role_id) {
  // Ids are compared as text here, not through IdNumber, so "7" and "07" count as different roles.
  for (const auto& helper : request.AssistRole)
    if (helper.Value.has_value() && helper.Value.value() == role_id) return true;
  return false;
}

bool AssistListed(const CProtoAllianceAssistData& request, std::string_view self_role_id,
                  int64_t max_helps) {
  return !AssistHelpedBy(request, self_role_id) && request.Progress.value_or(0) < max_helps;
}

bool SelfAssistNames(const CProtoSelfAssistData& entry, int32_t kind, int32_t tid, int32_t parm) {
  const int32_t entry_kind = entry.AssistType.value_or(0);
  // Tid carries the level as well as the id, so a request for another level of the same building
  // does not match.
  if (entry_kind != kind || entry.Tid.value_or(0) != tid) return false;
  if (entry_kind == kAssistTech) return true;
  if (entry_kind != kAssistBuilding) return false;
  const int32_t type = DecodeIdWithLevel(tid).id;
  // The city has one of each of these, so the position adds nothing and Parm is ignored.
  if (type == kCommandPost || type == kTechCenter || type == kArmy) return true;
  return entry.Parm.value_or(0) == parm;
}

bool GiftBefore(const CProtoAllianceGiftData& a, const CProtoAllianceGiftData& b) {
  if (a.GrantTime.value_or(0) != b.GrantTime.value_or(0))
    return a.GrantTime.value_or(0) > b.GrantTime.value_or(0);
  return a.Idx.value_or(0) < b.Idx.value_or(0);
}

bool RelationIsNew(const CProtoAllianceRelationData& relation, int64_t friendly_read_time,
                   int64_t hatred_read_time) {
  // Widened to 64 bits so that the unsigned field compares cleanly with the signed read times. A
  // relation marked at exactly the read time counts as read.
  const int64_t time = relation.Time.value_or(0);
  switch (relation.Relation.value_or(0)) {
    case kFriendly:
      return time > friendly_read_time;
    case kHatred:
      return time > hatred_read_time;
    default:
      return false;
  }
}

int32_t FestStageAt(int64_t open_time, const FestDurations& lengths, int64_t now) {
  // Walks back from the last stage, so the first start that has been reached belongs to the
  // current stage, and a stage of length 0 is passed over. With an opening at 1000 and lengths
  // 100, 500 and 50, the stages start at 1000, 1100, 1600 and 1650, so 1620 gives stage 3.
  for (int32_t stage = kFestClose; stage >= kFestOpenDelay; --stage)
    if (now >= FestStageStart(open_time, lengths, stage)) return stage;
  return kFestInvalid;
}

int64_t FestStageStart(int64_t open_time, const FestDurations& lengths, int32_t stage) {
  switch (stage) {
    case kFestOpenDelay:
      return open_time;
    case kFestLast:
      return open_time + lengths.open_delay;
    case kFestCloseDelay:
      return open_time + lengths.open_delay + lengths.last;
    case kFestClose:
      return open_time + lengths.open_delay + lengths.last + lengths.close_delay;
    default:
      return 0;
  }
}

int64_t FestAbortPrice(int32_t aborts, double base) {
  // ldexp doubles the base once per abort and becomes infinite when it overflows, which the check
  // below turns into 0. A base of 2.5 gives 2, 5 and 10 for 0, 1 and 2 aborts.
  const double price = std::floor(std::ldexp(base, aborts));
  // 2^63 is the first value past int64_t; the check also refuses infinities and NaN.
  if (!(price > -9223372036854775808.0 && price < 9223372036854775808.0)) return 0;
  return static_cast<int64_t>(price);
}

bool FestHasCurTask(const CProtoFestCurTask& task) {
  return task.TaskIndex.value_or(0) != 0 && task.OverTime.value_or(0) != 0;
}

std::vector<const CProtoFestTask*> FestBoard(const game::msgproto::List<CProtoFestTask>& tasks) {
  // Holds pointers into `tasks`, and so does the returned board: it is valid only while that list
  // lives and is not changed.
  std::map<int32_t, const CProtoFestTask*> by_index;
  for (const auto& t : tasks)
    if (t.Idx.has_value()) by_index[t.Idx.value()] = &t;
  std::vector<const CProtoFestTask*> board;
  // Stops at the first gap, so indexes 1, 2 and 4 show two tasks, and an index below 1 is never
  // shown.
  for (int32_t idx = 1;; ++idx) {
    auto it = by_index.find(idx);
    if (it == by_index.end()) break;
    board.push_back(it->second);
  }
  return board;
}

int64_t FestRefreshLeft(int64_t next_refresh_time, int64_t now, int64_t most) {
  return std::min(std::max<int64_t>(next_refresh_time - now, 0), std::max<int64_t>(most, 0));
}

FestStageProgress FestStageReached(int64_t total_points, std::span<const int64_t> points_needed,
                                   int32_t max_reward_stage) {
  if (points_needed.empty()) return {0, total_points};
  // With needs of 100, 200 and 300 and a total of 350, the walk pays 100 and 200 and ends at stage
  // 3 with 50 points. The last row is never paid for, so its points can exceed its need.
  std::size_t row = 0;
  int64_t left = total_points;
  while (row + 1 < points_needed.size() && left >= points_needed[row]) left -= points_needed[row++];
  const auto stage = static_cast<int32_t>(row + 1);
  if (max_reward_stage < 1 || stage <= max_reward_stage) return {stage, left};
  int64_t start = 0;
  // Adds the needs of the rows before the capped stage. In the example above, a cap of 2 gives a
  // start of 100 and so stage 2 with 250 points. The index stays in range because the cap is below
  // the stage reached.
  for (int32_t r = 0; r + 1 < max_reward_stage; ++r) start += points_needed[r];
  return {max_reward_stage, total_points - start};
}

bool FestPlayerBefore(const CProtoFestPlayer& a, const CProtoFestPlayer& b) {
  if (a.Points.value_or(0) != b.Points.value_or(0))
    return a.Points.value_or(0) > b.Points.value_or(0);
  if (a.HasCompleted.value_or(0) != b.HasCompleted.value_or(0))
    return a.HasCompleted.value_or(0) < b.HasCompleted.value_or(0);
  return IdNumber(a.RoleId.value_or("")) < IdNumber(b.RoleId.value_or(""));
}

}  // namespace game::alliance_value
