// Puts recharge offers on the game client's manager as the server would announce them.
#pragma once
#include <cstdint>
#include <memory>

#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/activity_recharge/recharge_activity_mgr.h"
#include "game/script/game_client.h"

namespace test_support {

inline game::CProtoRechargeActivityInfo OfferInfo(int32_t tid, int32_t chest, int64_t start, int64_t end,
                                                  int32_t open = 1) {
  game::CProtoRechargeActivityInfo info;
  info.Tid = tid;
  info.IsOpen = open;
  info.StartTime = static_cast<uint32_t>(start);
  info.EndTime = static_cast<uint32_t>(end);
  info.ChestId = chest;
  return info;
}

// The offer as the enter reply builds it, replacing one of that kind.
inline game::CRechargeActivity& Offer(int32_t tid, int32_t chest, int64_t start, int64_t end, int32_t open = 1) {
  auto& slot = game::g_game_client->mgr_recharge_activity->recharge_activity_list[tid];
  slot = std::make_unique<game::CRechargeActivity>(OfferInfo(tid, chest, start, end, open));
  return *slot;
}

}  // namespace test_support
