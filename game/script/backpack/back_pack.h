// The player's item store: filled by the enter reply, kept current by the item push, with the
// lookups and ordered lists the screens use, the four item exchanges and the checks before a use.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/login_res/common/msgprotoclass/record_storage.h"
#include "game/script/backpack/item_one.h"

namespace game {

struct CProtoInventory;
struct CProtoLogic2ClientNotifyItem;
struct CProtoS2CItemUseResp;
struct CProtoLogic2ClientSellItemResp;
struct CProtoS2CItemComposeResp;
struct CProtoS2CSupplementResourcesResp;

using ItemPtr = std::shared_ptr<CItemOne>;

class CBackPack {
 public:
  // Registers the item push and the four replies.
  CBackPack();

  void InitFromGameMessage(const game::msgproto::List<CProtoInventory>& list);
  void CreateItem(int32_t id, int32_t count);
  void UpdateOneItem(int32_t id, int32_t count);
  void DeleteTypeItem(int32_t id);
  // Applies the entries read whole; an entry cut short ends the push, with a console line.
  void MessageUpdateItem(const CProtoLogic2ClientNotifyItem* push, int id = 0);
  void MessageUpdateItemCut(const CProtoLogic2ClientNotifyItem* push, int id = 0);

  // The held item; else a new count-0 item when the table has the id; else none.
  ItemPtr FindItemById(std::optional<int64_t> id) const;
  int64_t GetItemCountById(std::optional<int64_t> id) const;
  std::string GetItemImgById(int64_t id) const;
  int64_t GetUseValueById(int64_t id) const;
  bool HaveHeroExpItem() const;
  std::optional<int64_t> GetItemMissionByOrder(int64_t id, int n) const;

  std::vector<ItemPtr> GetItemList(int type) const;
  std::map<int32_t, ItemPtr> GetAllTypeItemList(int type, int sub_type) const;
  std::vector<std::vector<ItemPtr>> GetOrderTypeItemList(int type) const;
  std::vector<ItemPtr> GetItemArrByTwoType(int type, int sub_type, bool held_only) const;
  static std::vector<ItemPtr> GetItemOrderArr(std::vector<ItemPtr> items);
  int64_t GetRecommendUseItemById(int64_t id, int64_t amount) const;
  static std::map<int32_t, ItemPtr> GetUseItemMap(const std::vector<ItemPtr>& items, int64_t need);
  static std::vector<ItemPtr> GetUseItemArr(const std::vector<ItemPtr>& items, int64_t need,
                                            const std::vector<ItemPtr>& held);

  // Exchanges; false when nothing was sent.
  bool SendItemUse(int32_t id);
  void HandleItemUse(const CProtoS2CItemUseResp* reply, int id);
  bool SellItem(int32_t id, int32_t count);
  void MessageSellItemResp(const CProtoLogic2ClientSellItemResp* reply, int id);
  // on_composed runs once, after a successful compose reply to this request.
  bool SendItemCompose(int32_t id, std::function<void()> on_composed = {});
  void HandleItemCompose(const CProtoS2CItemComposeResp* reply, int id);
  std::function<void()> fn_on_composed;
  bool SendUseResItemOrDiamond(int resource_kind, int64_t count, int32_t supply_type,
                               std::optional<int32_t> item_id = std::nullopt,
                               std::optional<int64_t> amount = std::nullopt);
  void HandleResItemUseOrDiamond(const CProtoS2CSupplementResourcesResp* reply, int id);

  // Each is true when the use must stop.
  bool ItemUseCheckWarFever(std::string_view name) const;
  bool ItemUseCheckBuffer(std::string_view name) const;
  bool ItemUseCheckLocation() const;
  bool ItemUseCheckArmy() const;
  // True when the teleport may go on.
  bool ItemUseDelivery(const CItemOne& item) const;

  struct Lack {
    int64_t lack = 0;
    std::function<void()> action;
  };
  Lack CheckLack(int32_t id, int64_t need) const;

  const std::map<int32_t, ItemPtr>& items() const { return arr_item; }

  std::optional<int32_t> res_supply_type;
  std::optional<int32_t> res_item_id;
  std::optional<int64_t> res_item_amount;

 private:
  void SendUse(int32_t id);
  std::map<int32_t, ItemPtr> arr_item;
};

// A new item of the id with the count, or none when the item table has no row for it.
ItemPtr g_fnMakeItem(std::optional<int64_t> id, int32_t count);

namespace back_pack {
// The module load: attaches the backpack to the game client.
void Init();
}  // namespace back_pack

}  // namespace game
