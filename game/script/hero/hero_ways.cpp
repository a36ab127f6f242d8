/*
 * Forwards each lookup to a function pointer held in a file-wide variable; each pointer is tested
 * on its own, so a partly filled SOffers still answers, with nullopt or an empty list.
 */
#include "game/script/hero/hero_ways.h"

namespace game::hero_ways {

namespace {
SOffers g_offers;
FindMission g_find_mission = nullptr;
}  // namespace

void HandDownOffers(SOffers offers) { g_offers = offers; }

std::optional<SOffer> Offer(int32_t id) { return g_offers.find ? g_offers.find(id) : std::nullopt; }

std::vector<SOffer> CurrentOffers() { return g_offers.current ? g_offers.current() : std::vector<SOffer>{}; }

void HandDownMissions(FindMission find) { g_find_mission = find; }

std::optional<SMission> Mission(int64_t id) { return g_find_mission ? g_find_mission(id) : std::nullopt; }

}  // namespace game::hero_ways
