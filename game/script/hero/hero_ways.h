// What the hero screens read of the recharge offers and the campaign, features that stand above
// the heroes: each hands its reader down at its module load. None handed down is no offer and no
// mission.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game::hero_ways {

// One recharge offer as the player holds it, read when asked.
struct SOffer {
  int32_t id = 0;
  bool runs = false;
  std::optional<int64_t> chest_group;
  int64_t remain_time = 0;
  // The first reward's bonus type and item; 0 without a bonus.
  int64_t reward_type = 0;
  int64_t reward_item = 0;
};
struct SOffers {
  std::optional<SOffer> (*find)(int32_t id) = nullptr;
  std::vector<SOffer> (*current)() = nullptr;
};
void HandDownOffers(SOffers offers);
// The player's offer of that id; none for one the player lacks.
std::optional<SOffer> Offer(int32_t id);
// The offers running now, in the offers' own order.
std::vector<SOffer> CurrentOffers();

// One campaign mission as the hero screens show it.
struct SMission {
  std::string icon, title;
  bool unlocked = false;
};
using FindMission = std::optional<SMission> (*)(int64_t id);
void HandDownMissions(FindMission find);
std::optional<SMission> Mission(int64_t id);

}  // namespace game::hero_ways
