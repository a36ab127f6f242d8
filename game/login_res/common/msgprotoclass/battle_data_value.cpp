/*
 * Picks the army a replay is seen from and sums the power an army shows. Ids are compared as text
 * and powers parsed to numbers, and a field that is unset or does not parse drops out without
 * failing the whole call.
 */
#include "game/login_res/common/msgprotoclass/battle_data_value.h"

#include "game/login_res/common/common_function.h"
#include "game/login_res/common/msgprotoclass/decimal.h"

namespace game {

namespace {

bool HoldsId(const msgproto::Scalar<engine::WireKind::U64>& field, std::string_view id) {
  return field.has_value() && field.value() == id;
}

}  // namespace

std::optional<std::size_t> PvpViewpointArmy(const CProtoBattleStartData& data, std::string_view own_role_id,
                                            std::string_view own_alliance_id) {
  const auto& armies = data.BattleStartArmy;
  if (armies.empty()) return std::nullopt;
  if (!own_alliance_id.empty() && own_alliance_id != "0") {
    for (std::size_t i = 0; i < armies.size(); ++i)
      if (HoldsId(armies[i].AllianceUid, own_alliance_id)) return i;
  }
  for (std::size_t i = 0; i < armies.size(); ++i)
    if (HoldsId(armies[i].RoleId, own_role_id)) return i;
  return 0;
}

// Rounding per group matters: two groups with a product of 350 each add 2 + 2 = 4, whereas 700 /
// 120 would give 5.
int64_t BattleArmyPower(const CProtoBattleStartArmy& army, const std::function<int64_t(int32_t)>& unit_of) {
  int64_t power = 0;
  for (const CProtoBattleSoldier& group : army.BattleSoldier) {
    const int32_t count = group.ActorNum.value_or(0);
    if (count <= 0) continue;
    const int64_t param = msgproto::NumberOf(group.PowerValParam).value_or(0);
    int64_t product = 0;
    // The builtins report overflow, which would be undefined behaviour in plain signed arithmetic,
    // and the group is then skipped.
    if (__builtin_mul_overflow(int64_t{count}, param, &product) ||
        __builtin_mul_overflow(product, unit_of(group.ActorId.value_or(0)), &product))
      continue;
    int64_t sum = 0;
    if (!__builtin_add_overflow(power, common_function::FloorDiv(product, 120), &sum)) power = sum;
  }
  return power;
}

}  // namespace game
