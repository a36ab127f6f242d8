/*
 * Stateless arithmetic over record fields, with the current server time or elapsed seconds passed
 * in by the caller. Sums and products that could overflow are formed in 128 bits and clamped by
 * Narrow on the way out, and countdowns stop at 0. The gathering functions build on one another,
 * from the gathered amount to fullness, to what is left and then to the remaining time, so a
 * change to CollectionGathered reaches them all except CollectionDuration. Early warnings likewise
 * derive the time left and the progress from the due time.
 */
#include "game/login_res/common/world_record_value.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/core/wide_int.h"
#include "game/login_res/common/common_function.h"
#include "game/script/game_enum.h"

namespace game::world_record {

namespace {

// Products of 32-bit wire values and server times can pass 64 bits.
using Wide = engine::Int128;

// Saturates at the int64 limits, where a plain cast would wrap and could turn a huge time into a
// negative one.
int64_t Narrow(Wide v) {
  constexpr Wide lo = std::numeric_limits<int64_t>::min();
  constexpr Wide hi = std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(v < lo ? lo : (v > hi ? hi : v));
}

// Division truncates towards zero, so only an inexact quotient above zero needs the extra one: 7 /
// 2 gives 4, while -7 / 2 is already rounded up at -3. The divisor must not be 0, which callers
// check first.
Wide CeilDiv(Wide a, Wide b) {
  Wide q = a / b;
  if (a % b != 0 && ((a < 0) == (b < 0))) ++q;
  return q;
}

}  // namespace

std::optional<uint64_t> U64Value(std::string_view text) {
  if (text.empty()) return 0;
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be consumed, so "12x" and "-1" give nothing, and neither does a number
  // beyond 64 bits.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

bool SameId(std::string_view a, std::string_view b) {
  const auto x = U64Value(a);
  const auto y = U64Value(b);
  // Comparing numbers makes "" equal "0" and "007" equal "7"; unreadable text does not even equal
  // itself.
  return x && y && *x == *y;
}

std::string_view U64Text(const msgproto::Scalar<engine::WireKind::U64>& id) {
  return id.has_value() ? std::string_view(id.value()) : std::string_view();
}

EMapUpdateType MapViewUpdate(int32_t update_type) {
  return update_type == static_cast<int>(EMapUpdateType::Delete) ? EMapUpdateType::Delete
                                                                 : EMapUpdateType::Update;
}

std::optional<EMapUpdateType> NoticeUpdate(int32_t update_type) {
  switch (update_type) {
    case static_cast<int>(EMapUpdateType::Update): return EMapUpdateType::Update;
    case static_cast<int>(EMapUpdateType::Delete): return EMapUpdateType::Delete;
    default: return std::nullopt;
  }
}

std::optional<MapBlock> GridBlock(int64_t x, int64_t y, int64_t side) {
  if (side <= 0) return std::nullopt;
  // Rounding down keeps negative grids out of block 0: with side 10, x = 9 lies in block 0 and x =
  // -1 in block -1.
  return MapBlock{common_function::FloorDiv(x, side), common_function::FloorDiv(y, side)};
}

// PastPath is the distance at ChangeTime, and the current speed applies from then on. With
// PastPath 500, speed 200 and ChangeTime 100, the result at 103 is 1100. It is not capped at the
// route's length.
int64_t MarchCoveredPath(const CProtoMarchBaseInfo& march, int64_t now) {
  const Wide elapsed = Wide{now} - march.ChangeTime.value_or(0);
  return Narrow(Wide{march.PastPath.value_or(0)} + elapsed * march.MarchSpeed.value_or(0));
}

bool MarchArrived(const CProtoMarchBaseInfo& march, int64_t length, int64_t now) {
  return MarchCoveredPath(march, now) >= length;
}

// For a positive speed this reaches 0 at the first whole second in which MarchArrived holds.
// Length 1000 at speed 300 from ChangeTime 100 needs 4 seconds, so at 102 there are 2 left. A 0
// for a march without speed does not mean that it has arrived.
int64_t MarchTimeLeft(const CProtoMarchBaseInfo& march, int64_t length, int64_t now) {
  const int32_t speed = march.MarchSpeed.value_or(0);
  if (speed == 0) return 0;
  // ceil(a / s + c - now) is ceil(a / s) + c - now, c - now being whole.
  const Wide left = CeilDiv(Wide{length} - march.PastPath.value_or(0), speed) +
                    march.ChangeTime.value_or(0) - now;
  return left < 0 ? 0 : Narrow(left);
}

double MarchWholeTime(const CProtoMarchBaseInfo& march, int64_t length) {
  const int32_t speed = march.MarchSpeed.value_or(0);
  return speed == 0 ? 0.0 : static_cast<double>(length) / speed;
}

// Keeps the fraction, unlike MarchTimeLeft: length 1000 at speed 300 from time 100 gives about
// 103.33.
std::optional<double> MarchArrivalTime(double length, int64_t past_path, int64_t speed, int64_t change_time) {
  if (speed == 0) return std::nullopt;
  return (length - static_cast<double>(past_path)) / static_cast<double>(speed) + static_cast<double>(change_time);
}

std::string_view MarchOwner(const CProtoMarchBaseInfo& march) {
  const bool rally = march.MarchType.value_or(0) == static_cast<int>(EMapMarchType::RallyAttack);
  return U64Text(rally ? march.RoleId : march.FunctionId);
}

int64_t MapBuffAction(int32_t buff_flag, std::span<const std::optional<int64_t>> buff_ids,
                      const std::function<std::optional<MapBuffEffect>(int64_t)>& row) {
  // Unsigned, so that bit 31 shifts down like the others; the loop stops at 32 because a longer
  // shift is undefined.
  const auto bits = static_cast<uint32_t>(buff_flag);
  std::optional<int64_t> best_id;
  MapBuffEffect best;
  for (std::size_t n = 0; n < buff_ids.size() && n < 32; ++n) {
    if (!(bits >> n & 1u) || !buff_ids[n]) continue;
    const int64_t id = *buff_ids[n];
    const auto found = row(id);
    if (!found) continue;
    // The tie on the lower id makes the result independent of the order of buff_ids.
    if (!best_id || found->rank > best.rank || (found->rank == best.rank && id < *best_id)) {
      best_id = id;
      best = *found;
    }
  }
  // The effect is tested only after the winner is chosen, so a top-ranked buff with no positive
  // effect gives 0 even when a lower-ranked one has an effect.
  return best_id && best.effect > 0 ? best.effect : 0;
}

bool MarchCanRecall(int32_t march_type) {
  switch (static_cast<EMapMarchType>(march_type)) {
    case EMapMarchType::ReturnBase:
    case EMapMarchType::RallyAttack:
    case EMapMarchType::AttackNestReturnBase: return false;
    default: return true;
  }
}

std::array<int32_t, 2> MarchAccelerateItems(int32_t march_type) {
  if (march_type == static_cast<int>(EMapMarchType::RallyAttack)) return {1202, 1203};
  return {1200, 1201};
}

int64_t CollectionGathered(const CProtoCollectionDetails& gathering, int64_t now) {
  const Wide elapsed = Wide{now} - gathering.StartTime.value_or(0);
  // Rounding is applied once to the whole product, not per second: CurWeight 10 and Speed 1500
  // after 3 seconds give 10 + 5 = 15. A now before StartTime makes the product negative, hence the
  // floor at 0.
  const Wide amount = gathering.CurWeight.value_or(0) + CeilDiv(elapsed * gathering.Speed.value_or(0), 1000);
  return amount < 0 ? 0 : Narrow(amount);
}

bool CollectionFull(const CProtoCollectionDetails& gathering, int64_t now) {
  const int64_t gathered = CollectionGathered(gathering, now);
  // An unset TotalWeight or ResourceWeight reads as 0 and so counts as full at once.
  return gathered >= gathering.TotalWeight.value_or(0) || gathering.ResourceWeight.value_or(0) - gathered <= 0;
}

int64_t CollectionLeft(const CProtoCollectionDetails& gathering, int64_t now) {
  // The gathered amount can run past the load limit, so a full army counts as having taken exactly
  // TotalWeight. If the point ran dry first, this exceeds ResourceWeight and the result is floored
  // at 0.
  const int64_t taken = CollectionFull(gathering, now) ? gathering.TotalWeight.value_or(0)
                                                       : CollectionGathered(gathering, now);
  return std::max<int64_t>(int64_t{gathering.ResourceWeight.value_or(0)} - taken, 0);
}

int64_t CollectionDuration(const CProtoCollectionDetails& gathering) {
  const int32_t speed = gathering.Speed.value_or(0);
  if (speed == 0) return 0;
  const int64_t amount = std::min(gathering.ResourceWeight.value_or(0), gathering.TotalWeight.value_or(0));
  return Narrow(CeilDiv(Wide{amount} * 1000, speed));
}

int64_t CollectionTimeLeft(const CProtoCollectionDetails& gathering, int64_t now) {
  const int32_t speed = gathering.Speed.value_or(0);
  if (speed == 0) return 0;
  const int32_t total = gathering.TotalWeight.value_or(0);
  // With 300 at the point, a limit of 200 and Speed 1000, both choices give 200 seconds, so the
  // countdown does not jump when the remainder drops below the limit midway.
  const Wide until = CollectionLeft(gathering, now) < total ? Wide{CollectionDuration(gathering)}
                                                           : CeilDiv(Wide{total} * 1000, speed);
  const Wide left = until - (Wide{now} - gathering.StartTime.value_or(0));
  return left < 0 ? 0 : Narrow(left);
}

// The time only decides whether there is a result; the amount is not reduced by what has been
// gathered so far.
std::optional<int64_t> CollectionCanTake(const CProtoCollectionDetails& gathering, int64_t now) {
  if (CollectionFull(gathering, now)) return std::nullopt;
  return std::min<int64_t>(gathering.ResourceWeight.value_or(0), gathering.TotalWeight.value_or(0));
}

int32_t CollectionHostility(const CProtoCollectionDetails& gathering, std::string_view own_role,
                            std::string_view own_alliance) {
  const std::string_view role = U64Text(gathering.RoleId);
  if (SameId(role, "0") || SameId(role, own_role)) return 0;
  // Without the test for "0", two roles that both have no alliance would pass as allies.
  const bool ally = !SameId(own_alliance, "0") && SameId(U64Text(gathering.AllianceId), own_alliance);
  return ally ? 0 : 1;
}

double TravelTime(double distance, int64_t speed) {
  return speed == 0 ? 0.0 : distance / static_cast<double>(speed);
}

SpySchedule SpyRunSchedule(const CProtoS2CSpySyn& run, double distance, int64_t speed) {
  SpySchedule s;
  s.one_way = TravelTime(distance, speed);
  s.back = static_cast<double>(U64Value(U64Text(run.SpyEndTime)).value_or(0));
  // The record gives only the end, so the other times are counted back from it: SpyEndTime 1000
  // with 60 seconds each way gives arrival at 940 and departure at 880.
  s.arrive = s.back - s.one_way;
  s.set_out = s.back - 2 * s.one_way;
  return s;
}

bool SpyCooldownOver(std::optional<uint64_t> start, int64_t interval, int64_t now) {
  // Widened because a 64-bit unsigned start plus the interval may not fit in int64. The cooldown
  // is already over at the exact second it ends.
  return !start || Wide{*start} + interval <= now;
}

bool TransportReturning(const CProtoTransportData& transport, int32_t base_x, int32_t base_y) {
  return transport.TarPosX.value_or(0) == base_x && transport.TarPosY.value_or(0) == base_y;
}

int64_t TransportTimeLeft(const CProtoTransportData& transport, int64_t now) {
  const Wide left = Wide{transport.FinishTime.value_or(0)} - now;
  return left < 0 ? 0 : Narrow(left);
}

int64_t TransportResourceCap(int64_t stock) { return stock > 0 ? stock - 1 : 0; }

bool TransportHasLoad(int64_t total, int64_t tax_reduction) {
  // floor(x / 100) > 0 exactly when x >= 100.
  return Wide{total} * tax_reduction >= 100;
}

namespace {
constexpr int32_t kRallyWarning = 1;  // EEarlyWarningType Rally; March is 0
}  // namespace

// Type 0 with uid "42" gives "0#42", so equal uids of different types stay apart.
std::string EarlyWarningKey(int32_t type, std::string_view uid) {
  return std::to_string(type) + "#" + std::string(uid);
}

std::optional<int64_t> EarlyWarningDue(const CProtoEarlyWarningInfo& warning, int64_t since) {
  if (warning.Type.value_or(0) == kRallyWarning) return std::nullopt;
  // The fields are widened before subtracting so that the result can go below 0. TotalTime 300,
  // Time 100 and 50 seconds since receipt leave 150.
  return Narrow(Wide{warning.TotalTime.value_or(0)} - warning.Time.value_or(0) - since);
}

std::optional<int64_t> EarlyWarningTimeLeft(const CProtoEarlyWarningInfo& warning, int64_t since) {
  const std::optional<int64_t> due = EarlyWarningDue(warning, since);
  if (!due) return std::nullopt;
  return std::max<int64_t>(*due, 0);
}

double EarlyWarningProgress(const CProtoEarlyWarningInfo& warning, int64_t since) {
  const auto left = EarlyWarningTimeLeft(warning, since);
  const uint32_t total = warning.TotalTime.value_or(0);
  if (!left || total == 0) return 1.0;
  // With 150 of 300 seconds left the bar stands at 0.5; the clamp covers a remaining time longer
  // than the total.
  return std::clamp(static_cast<double>(int64_t{total} - *left) / total, 0.0, 1.0);
}

EarlyWarningDetail EarlyWarningDetailAt(int32_t level) {
  // The tests fill EarlyWarningDetail by position, so they must stay in the order of its fields.
  return {level >= 1, level >= 2, level >= 3, level >= 4, level >= 5};
}

bool EarlyWarningSlotShown(const CProtoEarlyWarningHero& slot) {
  return slot.HeroTid.value_or(0) != 0 && slot.SoldierTid.value_or(0) != 0;
}

int32_t EarlyWarningSoldierIcon(int32_t soldier_tid, int32_t level) {
  if (EarlyWarningDetailAt(level).soldier_level) return soldier_tid;
  // Rounds down to the thousand and adds 1: below level 5, soldier 3007 is shown as 3001.
  return static_cast<int32_t>(common_function::FloorDiv(soldier_tid, 1000) * 1000 + 1);
}

double EarlyWarningSoldierBar(const CProtoEarlyWarningHero& slot) {
  const int32_t capacity = slot.MaxSoldierNum.value_or(0);
  if (capacity == 0) return 0.0;
  return static_cast<double>(slot.SoldierNum.value_or(0)) / capacity;
}

}  // namespace game::world_record
