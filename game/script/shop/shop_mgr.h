// The item shop's manager: the sale lists by category and sub-category, and the buy request.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/launch_res/common/launch_enum.h"
#include "game/script/backpack/back_pack.h"

namespace game {

struct CProtoS2CBuyItemFromShopResp;

#define ENUM_EPlayerShopErr(X)                                                                          \
  X(NoErr, 0) X(PlayerErr, 1) X(ParamErr, 2) X(WOVErr, 3) X(GoldNotEnough, 4) X(DiamondNotEnough, 5) \
  X(BuyTooShort, 6) X(ItemSellTypeErr, 7)
GAME_DECLARE_ENUM(EPlayerShopErr, ENUM_EPlayerShopErr)

class CShopMgr {
 public:
  static constexpr int kCategories = 4, kSubCategories = 5;
  using SubLists = std::array<std::vector<ItemPtr>, kSubCategories>;

  // Registers the buy reply.
  CShopMgr();

  // The five sub-category lists of a category 1 to 4; null for any other. The lists are built
  // on the first read, which comes after game entry has installed the server's item table.
  const SubLists* GetItemArrayTable(int category);
  // The first item of the category, in list order, sold for the price kind.
  std::optional<int32_t> FirstMatch(int category, int price_kind);
  // The count and the price kind are only a request: the server bounds them.
  void SendBuyItem(int price_kind, int32_t item_id, int32_t count);
  void HandleBuyItem(const CProtoS2CBuyItemFromShopResp* reply, int id = 0);

 private:
  void SetShopList();

  std::array<SubLists, kCategories> table_item;
  bool built = false;
};

namespace shop_mgr {
// The module load: puts the shop manager on the game client.
void Init();
}  // namespace shop_mgr

}  // namespace game
