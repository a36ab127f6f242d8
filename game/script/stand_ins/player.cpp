/*
 * Answers item counts from the back pack and puts a new pack on the game client at set-up.
 */
#include "game/script/stand_ins/player.h"

#include <charconv>
#include <memory>
#include <string_view>

#include "engine/core/engine.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/common_function.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client_access.h"

namespace game {

int64_t CBackPack::GetItemCountById(std::optional<int64_t> item_id) const {
  // An id unknown to the item table counts as 0 even when counts holds it, and so does every id
  // while the table is absent.
  if (!item_id || *item_id == 0 || !wov_item || !wov_item->IsDataValid(item_id)) return 0;
  auto it = counts.find(*item_id);
  return it == counts.end() ? 0 : it->second;
}

namespace stand_ins {

void InitPlayerManagers() {
  CGameClient& client = game_client::Client();
  client.mgr_back_pack.reset(std::make_unique<CBackPack>());
}

}  // namespace stand_ins

}  // namespace game
