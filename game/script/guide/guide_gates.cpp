/*
 * Decides whether a main screen entry may show yet, reading the live managers on each call and
 * keeping no state. Two checks take a minimum command post level from a parameter row and pass it
 * to the shared level check; the hero check asks the guide manager instead and passes outright
 * while guides are disabled.
 */
#include "game/script/guide/guide_gates.h"

#include "engine/core/engine.h"
#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/script_config.h"
#include "game/script/building/building_info_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/guide/guide_mgr.h"

namespace game {

namespace {

constexpr int kCommandPost = 11;  // CommandPost of EBuildingType
constexpr int kActivityLevelRow = 5031, kRankLevelRow = 5032;

}  // namespace

bool g_guideFuncCheckShowActivity() {
  return g_guideFuncCheckBuildingLevel(kCommandPost, g_fnGetParameterValue(kActivityLevelRow).AsDouble(), std::nullopt);
}

bool g_guideFuncCheckShowRank() {
  return g_guideFuncCheckBuildingLevel(kCommandPost, g_fnGetParameterValue(kRankLevelRow).AsDouble(), std::nullopt);
}

bool g_guideFuncCheckShowHero() {
  const CGuideMgr* guide = game_client::Find(&CGameClient::mgr_guide);
  return !g_fnIsGuideEnable() || (guide && guide->IsAllGuideInfoFinished());
}

// Both bounds are inclusive and a missing one leaves its side open. A building not found counts as
// level 0, failing a minimum of 1 but passing a lone maximum.
bool g_guideFuncCheckBuildingLevel(int64_t building, std::optional<double> minimum, std::optional<double> maximum) {
  const CBuildingInfoMgr* buildings = game_client::Find(&CGameClient::mgr_building_info);
  if (!buildings) return false;
  auto info = buildings->GetBuildingInfoById(static_cast<int32_t>(building));
  const double level = info ? info->GetLevel() : 0;
  return minimum.value_or(-99999999) <= level && level <= maximum.value_or(99999999);
}

}  // namespace game
