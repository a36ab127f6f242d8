/*
 * Prices missing upgrade material, keeps the notifications of a running upgrade in step with its
 * finish time, and reports speed-up items used. The functions keep no state of their own: they
 * look up the player, backpack or notification manager on each call and carry on with a neutral
 * result when it is not there.
 */
#include "game/script/building/upgrade_common.h"

#include <algorithm>

#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/script_config_net.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/building/building_info.h"
#include "game/script/game_client_access.h"
#include "game/script/player/player_attribute.h"
#include "game/script/notify_data.h"

namespace game {

int64_t g_fnUpgradeVipFreeTime() {
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  return player ? player->GetVipFreeTime() : 0;
}

int64_t g_fnMaterialShortfallDiamonds(int32_t item_id, int64_t need) {
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  ItemPtr item = pack ? pack->FindItemById(item_id) : nullptr;
  if (!item) return 0;
  const int64_t price = item->GetUnitPrice(static_cast<int>(EPriceType::Diamond)).value_or(0);
  // With 10 needed, 4 held and a price of 5 this gives 30; with 12 held the product is -10 and is
  // raised to 0.
  return std::max<int64_t>(0, (need - item->GetItemNum()) * price);
}

void g_fnUpgradeFinishNotify(int kind, int64_t time, const std::string& name) {
  CNotifyDataMgr* notices = game_client::Find(&CGameClient::mgr_notify_data);
  if (!notices) return;
  CNotifyDataMgr& notify = *notices;
  CNotifyData* own = notify.GetNotifyData(kind);
  CNotifyData* vip_free = notify.GetNotifyData(static_cast<int>(ENotifyData::VipFree));
  if (time == 0) {
    if (own) own->CancelNotify();
    // Only this sub-kind is cancelled, since other upgrades share the VIP-free notification.
    if (vip_free) vip_free->CancelNotify(kind);
    return;
  }
  if (own) own->OnNotifyTriggered(time);
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  if (!vip_free || !player || !player->GetVipActive()) return;
  // For a finish at 10000 and 300 free seconds, 9700 is requested. The service answers with the
  // moment it chose, and one of 10000 or later is cancelled because the upgrade has ended by then.
  const std::optional<int64_t> moment = vip_free->OnNotifyTriggered(time - player->GetVipFreeTime(), kind, name);
  if (moment && *moment >= time) vip_free->CancelNotify(kind);
}

void g_fnShowSpeedItemsUsed(std::optional<int32_t>& item_id, std::optional<int32_t>& amount) {
  std::string item_name;
  if (const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack))
    if (ItemPtr item = pack->FindItemById(item_id.value_or(0))) item_name = item->GetItemName();
  g_fnToolTipTitle(g_tooltip_timeout, g_fnStringFormat("item_use_desc", item_name, int64_t{amount.value_or(0)}));
  // Cleared through the references only after the text is built from them.
  item_id.reset();
  amount.reset();
}

}  // namespace game
