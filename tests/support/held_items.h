// Items put straight into the backpack of a loaded game, as the enter reply's inventory would:
// the held (item id, count) pairs replace what it held; and the server's push of new counts.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/game_client.h"

namespace test_support {

using HeldItems = std::vector<std::pair<int32_t, int32_t>>;

inline game::msgproto::List<game::CProtoInventory> Inventory(const HeldItems& held) {
  game::msgproto::List<game::CProtoInventory> list;
  for (const auto& [id, count] : held) {
    game::CProtoInventory& e = list.emplace_back();
    e.TableID = id;
    e.StackNum = count;
  }
  return list;
}

inline void HoldItems(const HeldItems& held) { game::g_game_client->mgr_back_pack->InitFromGameMessage(Inventory(held)); }

// LOGIC_2_CLIENT_NOTIFY_UPDATE_ITEM with those new counts.
inline game::CProtoLogic2ClientNotifyItem ItemPush(const HeldItems& counts) {
  game::CProtoLogic2ClientNotifyItem push;
  push.Inventory = Inventory(counts);
  return push;
}

}  // namespace test_support
