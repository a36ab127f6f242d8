/*
 * Turns one item table row and a count into an item that tells its price, its texts and whether it
 * may be used or sold. The constructor parses the category and shop multipliers once and keeps
 * them, while the simple getters read their column from the row on each call through Text and Int.
 * The free parsers for number pairs, recipes and corner marks need no item. The hero book and the
 * pack are looked up at the moment a name or a use check needs them, and each lookup may come back
 * null.
 */
#include "game/script/backpack/item_one.h"

#include <charconv>
#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/parameter_def.h"
#include "game/login_res/common/script_common_function.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/player/player_attribute.h"
#include "game/script/player/player_properties.h"
#include "game/script/hero/hero_info.h"
#include "game/script/hero_book.h"

namespace game {

namespace {

// The whole text must be one number. from_chars stops at the first foreign character, so comparing
// p with the end refuses "12a", and a leading space or a value beyond int32_t fails too.
std::optional<int32_t> WholeNumber(std::string_view text) {
  int32_t v = 0;
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return v;
}

void BadRow(int32_t id, std::string_view column, std::string_view text) {
  Eng().console().Line("CItemOne: item " + std::to_string(id) + " " + std::string(column) + " \"" +
                       std::string(text.substr(0, 40)) + "\" is not two whole numbers");
}

}  // namespace

std::string_view EItemTypeLanuage(int type) {
  switch (type) {
    case 1: return "battle_props";
    case 2: return "material_props";
    case 3: return "speed_props";
    case 4: return "special_props";
    case 5: return "hero_material_props";
  }
  return "";
}

std::optional<std::pair<int32_t, int32_t>> g_fnParseTwoWholeNumbers(std::string_view text) {
  // The split is at the first comma, so "1,2,3" leaves "2,3" as the second part, which WholeNumber
  // refuses.
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto a = WholeNumber(text.substr(0, comma));
  const auto b = WholeNumber(text.substr(comma + 1));
  if (!a || !b) return std::nullopt;
  return std::pair{*a, *b};
}

// The initializer list stores the row before the body runs, which Text and Int rely on. Unit
// prices are entered for both price types even when the column is absent, then as 0.
CItemOne::CItemOne(int32_t id, int32_t count, WovRecordPtr row) : item_id(id), item_num(count), item_wov(std::move(row)) {
  unit_price[static_cast<int>(EPriceType::Gold)] = Int("Value");
  unit_price[static_cast<int>(EPriceType::Diamond)] = Int("Value_diamonds");
  // The multipliers start at 1 ahead of the parse, so a row that returns early still has a plain
  // unit price, while price_valid stays empty.
  for (int k = EPriceTypeBounds::First; k <= EPriceTypeBounds::Count; ++k) price_discount[k] = 1;
  const std::string mult = Text("Shop_mult");
  const std::string type_text = Text("Type");
  const auto m = g_fnParseTwoWholeNumbers(mult);
  const auto t = g_fnParseTwoWholeNumbers(type_text);
  if (!m) BadRow(id, "Shop_mult", mult);
  if (!t) BadRow(id, "Type", type_text);
  // A malformed row is neither typed nor priced: it cannot be sorted into a list or sold by
  // mistake.
  if (!m || !t) return;
  // Entry k - 1 belongs to price type k. With "0,3" gold is not valid and keeps multiplier 1,
  // while diamonds become valid with multiplier 3.
  const int32_t entries[] = {m->first, m->second};
  for (int k = EPriceTypeBounds::First; k <= EPriceTypeBounds::Count; ++k) {
    const int32_t e = entries[k - 1];
    if (e > 0) price_valid[k] = true;
    price_discount[k] = e > 0 ? e : 1;
  }
  type = t->first;
  sub_type = t->second;
}

std::string CItemOne::Text(std::string_view column) const {
  return item_wov ? std::string(item_wov->GetString(column).value_or("")) : std::string();
}

// An absent row or column reads as 0, which the callers take as the cautious answer: a missing Use
// means unusable and a missing Sale means not for sale.
int64_t CItemOne::Int(std::string_view column) const { return item_wov ? item_wov->GetInt(column).value_or(0) : 0; }

int32_t CItemOne::GetUseType() const { return static_cast<int32_t>(Int("Use")); }
int32_t CItemOne::GetBuffId() const { return static_cast<int32_t>(Int("Buff_ID")); }
int64_t CItemOne::GetItemParameter() const { return Int("Parameter"); }
std::string CItemOne::GetTypeText() const { return Text("Type"); }

std::optional<int64_t> CItemOne::GetUnitPrice(int kind) const {
  auto it = unit_price.find(kind);
  return it == unit_price.end() ? std::nullopt : std::optional(it->second);
}

std::optional<int64_t> CItemOne::GetPriceDiscount(int kind) const {
  auto it = price_discount.find(kind);
  return it == price_discount.end() ? std::nullopt : std::optional(it->second);
}

bool CItemOne::IsPriceTypeValid(int kind) const {
  auto it = price_valid.find(kind);
  return it != price_valid.end() && it->second;
}

// The price of one item without the sell rate: a unit price of 50 with multiplier 3 gives 150.
// None when the kind is neither gold nor diamond.
std::optional<int64_t> CItemOne::GetDiscountUnitPrice(int kind) const {
  const auto price = GetUnitPrice(kind);
  const auto mult = GetPriceDiscount(kind);
  if (!price || !mult) return std::nullopt;
  return *mult * *price;
}

// Applies the sell rate as a percentage to the price, multiplier and count. With price 5, rate 10
// and multiplier 1, three items come to 1.5 and give 2; rounding each item up by itself would give
// 3.
std::optional<int64_t> CItemOne::CalcShopValue(int kind, int64_t count) const {
  const auto price = GetUnitPrice(kind);
  const auto mult = GetPriceDiscount(kind);
  if (!price || !mult) return std::nullopt;
  // Floating point, left to right, rounded up once at the end.
  const double rate = g_fnGetParameterValue(ZParameterIndex::VANO_PARM_ID_ITEM_SELL_RATE, 0).AsDouble();
  const double value = static_cast<double>(*price) * rate * 0.01 * static_cast<double>(*mult) * static_cast<double>(count);
  // Converting an infinity or NaN to an integer is undefined, so such a result ends here as none.
  if (!std::isfinite(value)) return std::nullopt;
  return static_cast<int64_t>(std::ceil(value));
}

std::optional<std::string> CItemOne::GetPriceIcon(int kind) const {
  if (kind == static_cast<int>(EPriceType::Gold)) return std::string(CPlayerAttribute::GetGoldIcon());
  if (kind == static_cast<int>(EPriceType::Diamond)) return std::string(CPlayerAttribute::GetDiamondIcon());
  return std::nullopt;
}

std::string CItemOne::GetItemIcon() const { return Text("Icon"); }

// The column holds a dictionary key, not the finished text. Fragments fill its argument with the
// name of what they build, and when the hero, item or manager is not found the text is formatted
// without an argument.
std::string CItemOne::FormatWithArgument(std::string_view column) const {
  const std::string key = Text(column);
  if (type == static_cast<int>(EItemType::HeroMaterial) && sub_type == EItemSubType::Hero_Fragment) {
    const CHeroBook* heroes = hero_book::Find();
    // The hero id is the item id less 700, so item 712 asks for hero 12. Ids from another range
    // would name the wrong hero.
    if (const CHeroInfo* hero = heroes ? heroes->GetHeroMaxInfoById(int64_t{item_id} - 700) : nullptr)
      return g_fnStringFormat(key, hero->GetName());
  } else if (type == static_cast<int>(EItemType::HeroMaterial) && sub_type == EItemSubType::Hero_ItemFragment) {
    if (const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack))
      if (auto base = pack->FindItemById(item_id - 2000)) return g_fnStringFormat(key, base->GetItemName());
  }
  return g_fnStringFormat(key);
}

std::string CItemOne::GetItemName() const { return FormatWithArgument("Name"); }
std::string CItemOne::GetItemDesc() const { return FormatWithArgument("Desc"); }
std::string CItemOne::GetItemGet() const { return Text("Get"); }

std::string CItemOne::GetItemGetSourceCategory() const {
  WovRecordPtr row = wov_item ? wov_item->GetDataSafe(item_id) : nullptr;
  return row ? std::string(row->GetString("Get").value_or("")) : std::string();
}

int32_t CItemOne::GetItemDisplayNum() const { return static_cast<int32_t>(Int("Display_num")); }

// Kind 1 shortens by whole thousands and drops the remainder: 999 stays "999", 1500 gives "1K" and
// 2500000 gives "2M". Kind 2 reads the value as a time and kind 3 as a percentage; a zero value or
// any other kind has no mark.
std::string g_fnItemCornerMark(int64_t p, int64_t d) {
  if (d == 0 || p == 0) return "";
  if (d == 1) {
    if (p < 1000) return std::to_string(p);
    const int64_t q = p / 1000;
    if (q >= 1 && q <= 999) return std::to_string(q) + "K";
    return std::to_string(q / 1000) + "M";
  }
  if (d == 2) return g_convert_time_to_max_unit_str_time_en(static_cast<double>(p));
  if (d == 3) return std::to_string(p) + "%";
  return "";
}

std::string CItemOne::GetItemConnerMark() const { return g_fnItemCornerMark(GetItemParameter(), GetItemDisplayNum()); }

// Use is refused for the unusable kind and otherwise allowed, except that type "2,4" must also fit
// under the player's reserve cap.
bool CItemOne::CanUse() const {
  if (GetUseType() == static_cast<int>(EItemUseType::Unusable)) return false;
  if (GetTypeText() != "2,4") return true;
  CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  if (!player || !pack) return false;
  const double cap = player->GetPropertiesDisplayValById(ZPlayerPropertiesDisplay::reserve);
  const int64_t held = player->GetResource(static_cast<int>(EResourceInBackpackType::Reserve)).value_or(0);
  // The cap is rounded down before the held amount is taken off: a cap of 500.7 with 480 held
  // leaves room for 20. A cap that is not finite counts as no room, which also keeps it out of the
  // integer cast below.
  const double room = std::isfinite(cap) ? std::floor(cap) - static_cast<double>(held) : 0;
  if (room <= 0) return false;
  const auto items = pack->GetItemArrByTwoType(static_cast<int>(EItemType::Material), EItemSubType::Resource_Service, false);
  const auto use = pack->GetUseItemMap(items, static_cast<int64_t>(room));
  // Room alone is not enough: the pack works out which items would fill it, and this item must be
  // among them.
  return use.count(item_id) != 0;
}

bool CItemOne::CanSale() const { return Int("Sale") != 0; }

std::vector<std::pair<int32_t, int32_t>> g_fnParseItemRecipe(std::string_view get) {
  std::vector<std::pair<int32_t, int32_t>> recipe;
  // The pairs start at offset 4, so the field after the leading 3 must be one character long.
  // "3,1,101,5,102,2" gives (101, 5) and (102, 2).
  if (get.empty() || get[0] != '3' || get.size() <= 4) return recipe;
  std::string_view rest = get.substr(4);
  while (!rest.empty() && recipe.size() < 3) {
    const size_t c1 = rest.find(',');
    if (c1 == std::string_view::npos) break;
    const auto id = WholeNumber(rest.substr(0, c1));
    rest = rest.substr(c1 + 1);
    const size_t c2 = rest.find(',');
    const auto count = WholeNumber(rest.substr(0, c2));
    // A pair that does not parse ends the reading, but the pairs before it are kept.
    if (!id || !count) break;
    recipe.emplace_back(*id, *count);
    // Without a second comma the count was the last field, and the emptied rest ends the loop.
    rest = c2 == std::string_view::npos ? std::string_view() : rest.substr(c2 + 1);
  }
  return recipe;
}

std::vector<std::pair<int32_t, int32_t>> CItemOne::GetItemComposeList() const {
  return g_fnParseItemRecipe(GetItemGetSourceCategory());
}

}  // namespace game
