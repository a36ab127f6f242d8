// Values that the alliance records define on their fields: ids taken as numbers, prices, and the
// orders in which listed records are shown.
#pragma once
#include <cstdint>
#include <string_view>

#include "game/login_res/common/msgprotoclass/alliance.h"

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

}  // namespace game::alliance_value
