/*
 * Fills one reward cell from an item id and a count, and ties its button to the item tip.
 */
#include "game/script/backpack/reward_item_prefab.h"

#include <string>

#include "game/launch_res/common/engine_access.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"

namespace game {

void CTaskDailyItemPrefab::Fill(int64_t item_id, int64_t count) {
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  // Without a pack or a matching item the icon keeps its former image, while the count and the tap
  // are still set.
  if (const ItemPtr item = pack ? pack->FindItemById(item_id) : nullptr) img_icon->image = item->GetItemIcon();
  lb_count->text = "x" + std::to_string(count);
  SetButton(btn_item, [item_id](const engine::ControlInput& input) {
    Raise(EVTID::ITEM_TIP_OPEN, engine::Args(item_id, std::to_string(input.x), std::to_string(input.y)));
  });
}

}  // namespace game
