// The shared reward queue: rewards gathered from one confirmation, like rewards merged and hero
// rewards turned into shards, until the reward tip shows them and is closed.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "game/script/common/abstract_item.h"

namespace game {

// Icons of resource rewards in the tip.
namespace ERewardIcon {
inline constexpr std::string_view AddRes1 = "/image/icon/item/add_1000.png";
inline constexpr std::string_view AddRes2 = "/image/icon/item/add_1010.png";
inline constexpr std::string_view AddRes3 = "/image/icon/item/add_1030.png";
inline constexpr std::string_view AddResrve = "/image/icon/item/add_reserve.png";
inline constexpr std::string_view AddTili = "/image/icon/item/add_electricity.png";
}  // namespace ERewardIcon

class CTipGetRewardMgr {
 public:
  // A count of 0 or less adds nothing. A like entry (same kind; items of the same id, the earliest
  // such entry) takes the count. A hero reward becomes shards (hero id + 700): all of its count
  // for an owned hero, one less otherwise, as one copy is the hero itself.
  void AddReward(int kind, int64_t count, std::optional<int64_t> table_id = std::nullopt);
  const std::vector<CAbstractItem>& GetRewardArray() const { return array_reward; }
  void ResetData() { array_reward.clear(); }
  // The after-close action stays after it runs, so that it runs at every later close until
  // another one is set.
  void SetCallbackAfterClose(std::function<void()> fn) { callback = std::move(fn); }
  void Callback() const {
    if (callback) callback();
  }

  std::vector<CAbstractItem> array_reward;
  std::function<void()> callback;
};

}  // namespace game
