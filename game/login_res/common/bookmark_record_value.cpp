/*
 * Pure functions over bookmark records: their list order, the match between a shared bookmark and
 * its grid, the holding limit, and the numbers of a captured picture. Unset record fields count as
 * 0 throughout, and results bound for 32-bit fields are clamped before they are narrowed.
 */
#include "game/login_res/common/bookmark_record_value.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/login_res/common/world_record_value.h"
#include "game/script/game_enum.h"

namespace game::world_record {

namespace {

uint64_t IdNumber(const msgproto::Scalar<engine::WireKind::U64>& id) {
  return U64Value(U64Text(id)).value_or(0);
}

int32_t ClampN32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

bool CoordinateShownBefore(const CProtoCoordinateInfo& a, const CProtoCoordinateInfo& b) {
  const bool a_top = a.TopStatus.value_or(0) == 1;
  const bool b_top = b.TopStatus.value_or(0) == 1;
  if (a_top != b_top) return a_top;
  const uint32_t a_time = a_top ? a.TopTime.value_or(0) : a.CollectionTime.value_or(0);
  const uint32_t b_time = b_top ? b.TopTime.value_or(0) : b.CollectionTime.value_or(0);
  // Both records are pinned or both are not by now, so the two times come from the same field.
  // Equal ids end in false, as a sort's strict ordering needs.
  if (a_time != b_time) return a_time > b_time;
  return IdNumber(a.CoordinateID) < IdNumber(b.CoordinateID);
}

bool CoordinateSameOccupant(const CProtoCoordinateInfo& shared, const CProtoCoordinateInfo& now) {
  const int32_t type = shared.TypeID.value_or(0);
  if (type != now.TypeID.value_or(0)) return false;
  const bool same_tid = shared.Tid.value_or(0) == now.Tid.value_or(0);
  const bool same_role = SameId(U64Text(shared.RoleID), U64Text(now.RoleID));
  switch (static_cast<EHexaObjectType>(type)) {
    case EHexaObjectType::CollectionPoint: return same_tid && same_role;
    case EHexaObjectType::AllianceCollectionPoint:
      return same_tid && SameId(U64Text(shared.AllianceId), U64Text(now.AllianceId));
    case EHexaObjectType::MainBase: return same_role;
    // For the other types the equal TypeID alone decides.
    default: return true;
  }
}

bool CoordinateLimitReached(int64_t held, int64_t most, bool grid_has_bookmark) {
  return !grid_has_bookmark && held >= most;
}

// The box stays centred on the grid by using the farther edge on each axis: x = 10 with an object
// over 9 to 12 gives dx = 2 and a box from 7 to 13. The sums are 64-bit, so a grid near the int32
// limits is clamped instead of wrapping.
GridBox CoordinateArtBox(int32_t x, int32_t y, const std::optional<GridBounds>& object) {
  int64_t dx = 0, dy = 0;
  if (object) {
    dx = std::max(std::llabs(x - object->min_x), std::llabs(x - object->max_x));
    dy = std::max(std::llabs(y - object->min_y), std::llabs(y - object->max_y));
  }
  return {ClampN32(int64_t{x} - dx - 1), ClampN32(int64_t{y} - dy - 1), ClampN32(int64_t{x} + dx + 1),
          ClampN32(int64_t{y} + dy + 1)};
}

bool CoordinateArtDrawable(const CProtoCoordinateCollectionArt& art) {
  return art.FromX.value_or(0) < art.ToX.value_or(0) && art.FromY.value_or(0) < art.ToY.value_or(0);
}

int32_t CoordinateArtDepth(double depth) {
  const double scaled = std::floor(depth * 10000);
  // Tested after the multiplication, because a huge finite depth can become infinite there. The
  // clamp then precedes the cast, since casting an out-of-range double is undefined. Rounding goes
  // down for negatives too: -0.00001 gives -1.
  if (!std::isfinite(scaled)) return 0;
  return static_cast<int32_t>(std::clamp<double>(scaled, std::numeric_limits<int32_t>::min(),
                                                 std::numeric_limits<int32_t>::max()));
}

}  // namespace game::world_record
