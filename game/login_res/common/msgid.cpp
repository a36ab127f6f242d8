#include "game/login_res/common/msgid.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

consteval bool IdsAreUnique() {
  std::array<int, std::size(kMsgIdTable)> ids{};
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = kMsgIdTable[i].id;
  std::sort(ids.begin(), ids.end());
  return std::adjacent_find(ids.begin(), ids.end()) == ids.end();
}
static_assert(IdsAreUnique(), "two message names share an id");

}  // namespace

const std::unordered_map<int, std::string_view>& g_msgid2str() {
  static const std::unordered_map<int, std::string_view> table = [] {
    std::unordered_map<int, std::string_view> t;
    for (const auto& e : kMsgIdTable) t.emplace(e.id, e.name);
    return t;
  }();
  return table;
}

std::string g_fnMsgID2Str(int id) {
  const auto& names = g_msgid2str();
  if (auto it = names.find(id); it != names.end()) return std::string(it->second);
  return "UNDEFINED_MSG_" + std::to_string(id);
}

}  // namespace game
