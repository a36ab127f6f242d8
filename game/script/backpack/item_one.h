// One item kind of the item table with a count: its category, prices, corner mark, use and sell
// rules, texts and recipe, and the item enums and the result codes of the item exchanges.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/launch_res/common/launch_enum.h"
#include "game/login_res/common/wov_accessor.h"

namespace game {

#define ENUM_EItemType(X) X(Battle, 1) X(Material, 2) X(Speed, 3) X(Special, 4) X(HeroMaterial, 5) X(All, 6)
GAME_DECLARE_ENUM(EItemType, ENUM_EItemType)

// Sub types are numbered within their type.
namespace EItemSubType {
inline constexpr int Battle_Shield = 1, Battle_RandomMove = 2, Battle_Buff = 3, Battle_DirectionalMove = 4,
                     Battle_MarchAccelaration = 5;
inline constexpr int Resource_TypeOne = 1, Resource_TypeTwo = 2, Resource_TypeThree = 3, Resource_Service = 4,
                     Resource_Buff = 5;
inline constexpr int Speed_Accelaration = 1;
inline constexpr int Special_LevelUp = 1, Special_VipPoint = 2, Special_DailyMission = 3;
inline constexpr int Hero_Exp = 1, Hero_Fragment = 2, Hero_Enhancing = 3, Hero_ItemFragment = 4;
}  // namespace EItemSubType

// The dictionary key of a type's category name; "" for any other value.
std::string_view EItemTypeLanuage(int type);

#define ENUM_EItemUseType(X) X(Unusable, 0) X(DirectUsable, 1) X(HeroExp, 2)
GAME_DECLARE_ENUM(EItemUseType, ENUM_EItemUseType)

#define ENUM_EPriceType(X) X(Gold, 1) X(Diamond, 2)
GAME_DECLARE_ENUM(EPriceType, ENUM_EPriceType)
namespace EPriceTypeBounds {
inline constexpr int First = 1, Count = 2;
}

#define ENUM_EPackageErr(X) X(NoErr, 0) X(PlayerError, 1) X(ParameError, 2) X(NumError, 3)
GAME_DECLARE_ENUM(EPackageErr, ENUM_EPackageErr)
#define ENUM_EItemComposeErr(X) \
  X(NoErr, 0) X(PlayerErr, 1) X(ItemErr, 2) X(TypeErr, 3) X(PieceErr, 4) X(FormulaErr, 5)
GAME_DECLARE_ENUM(EItemComposeErr, ENUM_EItemComposeErr)
#define ENUM_ESupplyResErr(X)                                                                          \
  X(NoErr, 0) X(PlayerError, 1) X(ResError, 2) X(SupplyTypeErr, 3) X(DiamondCalcErr, 4)                \
  X(DiamondNotEnough, 5) X(ItemTypeErr, 6) X(ItemInvalid, 7) X(ItemCalcErr, 8) X(ItemNotEnough, 9) \
  X(ResCountEnough, 10)
GAME_DECLARE_ENUM(ESupplyResErr, ENUM_ESupplyResErr)
#define ENUM_EItemUseErr(X)                                                                            \
  X(NoErr, 0) X(PlayerErr, 1) X(ItemErr, 2) X(UseTypeErr, 3) X(ItemNumErr, 4) X(ItemTypeErr, 5)        \
  X(ItemSubTypeErr, 6) X(ItemBuffErr, 7) X(HaveExcludeBuff, 8) X(AddBuffErr, 9) X(InWarFanaticism, 10) \
  X(RandomDeliveryErr, 11) X(ItemParameterErr, 12) X(AddResErr, 13) X(AddVipPointErr, 14) X(Other, 100)
GAME_DECLARE_ENUM(EItemUseErr, ENUM_EItemUseErr)

// Two whole numbers joined by one comma ("2,4"); none for any other text.
std::optional<std::pair<int32_t, int32_t>> g_fnParseTwoWholeNumbers(std::string_view text);

class CItemOne {
 public:
  static constexpr int32_t Teleporter = 1501;
  static constexpr int32_t RandomTeleporter = 1502;

  // The row must be the item table's row of the id. A Type or Shop_mult that is not two whole
  // numbers gives type 0 and no valid price, with a console line for each.
  CItemOne(int32_t id, int32_t count, WovRecordPtr row);

  int32_t GetItemId() const { return item_id; }
  int32_t GetItemNum() const { return item_num; }
  void SetItemNum(int32_t n) { item_num = n; }
  int32_t GetType() const { return type; }
  int32_t GetSubType() const { return sub_type; }
  bool MatchType(int32_t t, int32_t s) const { return type == t && sub_type == s; }
  int32_t GetUseType() const;
  int32_t GetBuffId() const;
  int64_t GetItemParameter() const;
  int64_t GetUseValue() const { return GetItemParameter(); }
  std::optional<int64_t> GetUnitPrice(int kind) const;
  std::optional<int64_t> GetPriceDiscount(int kind) const;
  bool IsPriceTypeValid(int kind) const;
  std::optional<int64_t> GetDiscountUnitPrice(int kind) const;
  std::optional<int64_t> CalcShopValue(int kind, int64_t count) const;
  std::optional<std::string> GetPriceIcon(int kind) const;
  std::string GetItemIcon() const;
  std::string GetItemName() const;
  std::string GetItemDesc() const;
  std::string GetItemGet() const;
  // Get, read again from the item table by id.
  std::string GetItemGetSourceCategory() const;
  int32_t GetItemDisplayNum() const;
  std::string GetItemConnerMark() const;
  bool CanUse() const;
  bool CanSale() const;
  std::vector<std::pair<int32_t, int32_t>> GetItemComposeList() const;
  // The Type text of the row as written.
  std::string GetTypeText() const;

  const WovRecordPtr& row() const { return item_wov; }

  int32_t item_id = 0;
  int32_t item_num = 0;
  WovRecordPtr item_wov;
  std::map<int, int64_t> price_discount;
  std::map<int, bool> price_valid;
  std::map<int, int64_t> unit_price;
  int32_t type = 0;
  int32_t sub_type = 0;

 private:
  std::string Text(std::string_view column) const;
  int64_t Int(std::string_view column) const;
  std::string FormatWithArgument(std::string_view column) const;
};

// The corner mark of a use value and a display kind.
std::string g_fnItemCornerMark(int64_t parameter, int64_t display_num);
// The recipe of a Get text: up to three (item id, count) pairs after "3,x,".
std::vector<std::pair<int32_t, int32_t>> g_fnParseItemRecipe(std::string_view get);

}  // namespace game
