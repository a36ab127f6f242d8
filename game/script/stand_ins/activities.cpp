/*
 * Answers whether a recharge activity is running and how long it has left, both measured against
 * the engine's server clock, and puts its manager on the game client.
 */
#include "game/script/stand_ins/activities.h"

#include <memory>

#include "game/launch_res/common/engine_access.h"
#include "game/script/game_client.h"

namespace game {

// An end time equal to the current server time already counts as over.
bool CRechargeActivity::IsStart() const {
  return open && chest_group.has_value() && end_time > Eng().server_clock().Now();
}

// Goes negative after the end: end_time 100 at server time 130 gives -30.
int64_t CRechargeActivity::GetRemainTime() const { return end_time - Eng().server_clock().Now(); }

const CRechargeActivity* CRechargeActivityManager::Find(int32_t id) const {
  auto it = activities.find(id);
  return it == activities.end() ? nullptr : &it->second;
}

namespace stand_ins {
void InitRechargeActivityMgr() {
  if (g_game_client) g_game_client->mgr_recharge_activity.reset(std::make_unique<CRechargeActivityManager>());
}
}  // namespace stand_ins

}  // namespace game
