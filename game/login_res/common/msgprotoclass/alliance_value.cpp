#include "game/login_res/common/msgprotoclass/alliance_value.h"

#include <charconv>

namespace game::alliance_value {

uint64_t IdNumber(std::string_view id) {
  uint64_t n = 0;
  const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), n);
  return ec == std::errc() && end == id.data() + id.size() ? n : 0;
}

bool HasId(std::string_view id) { return IdNumber(id) != 0; }

int64_t DiamondsForGold(int64_t missing_gold, int64_t gold_per_diamond) {
  if (missing_gold <= 0 || gold_per_diamond <= 0) return 0;
  return missing_gold / gold_per_diamond + (missing_gold % gold_per_diamond != 0 ? 1 : 0);
}

bool RecommendedBefore(const CProtoAllianceBaseData& a, const CProtoAllianceBaseData& b,
                       int32_t current_lang_id) {
  const bool a_lang = a.LangId.value_or(0) == current_lang_id;
  const bool b_lang = b.LangId.value_or(0) == current_lang_id;
  if (a_lang != b_lang) return a_lang;
  if (a.MemberNum.value_or(0) != b.MemberNum.value_or(0))
    return a.MemberNum.value_or(0) > b.MemberNum.value_or(0);
  return a.JoinType.value_or(0) < b.JoinType.value_or(0);
}

}  // namespace game::alliance_value
