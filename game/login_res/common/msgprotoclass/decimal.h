// Whole numbers from the decimal text that 64-bit record fields hold.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/login_res/common/msgprotoclass/record.h"

namespace game::msgproto {

// The number the whole text spells in decimal; nothing for "", blanks, a sign on an unsigned
// value, other characters or a value out of range.
std::optional<uint64_t> ParseDecimalU64(std::string_view text);
std::optional<int64_t> ParseDecimalN64(std::string_view text);

// The value of a 64-bit field as a number; nothing when it is unset or not decimal text.
std::optional<uint64_t> NumberOf(const Scalar<WireKind::U64>& field);
std::optional<int64_t> NumberOf(const Scalar<WireKind::N64>& field);

// Orders two ids as numbers, as sorts by role id do; a value that is not a number counts as 0.
bool NumberLess(const Scalar<WireKind::U64>& a, const Scalar<WireKind::U64>& b);

}  // namespace game::msgproto
