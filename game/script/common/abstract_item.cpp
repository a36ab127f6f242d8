/*
 * Turns a protocol reward or cost into a display value, resolving its icon in the constructor:
 * from fixed icons for currencies, from the backpack for items and from the hero book for heroes.
 * Construction therefore reads live player state, and the same source can give another kind, id
 * and icon once its hero is owned. The free functions build on this: one makes a value from plain
 * numbers by way of the protocol struct, one merges lists through that maker, and one opens the
 * tip that fits the kind.
 */
#include "game/script/common/abstract_item.h"

#include <map>
#include <utility>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/msgprotoclass/decimal.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/login_res/common/number_text.h"
#include "game/login_res/common/script_config.h"
#include "game/script/backpack/back_pack.h"
#include "game/script/game_client_access.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info.h"
#include "game/script/hero_book.h"

namespace game {

namespace {

using K = EbstractItemType;

// Null stands both for no backpack and for an id the backpack does not hold, so callers need a
// single test.
ItemPtr FindItem(int64_t id) {
  const CBackPack* pack = game_client::Find(&CGameClient::mgr_back_pack);
  return pack ? pack->FindItemById(id) : nullptr;
}

// The head image of a hero id (a shard's use value), which needs no table row.
std::string HeadImgOf(int64_t hero_id) {
  CHeroInfo hero;
  hero.id = hero_id;
  return hero.GetHeadImg();
}

}  // namespace

CAbstractItem::CAbstractItem(const CProtoAbstractItem& source) {
  Type = source.Type.value_or(0);
  if (source.TableID.has_value()) TableId = source.TableID.value();
  Num = msgproto::NumberOf(source.Num).value_or(0);
  switch (static_cast<K>(Type)) {
    case K::GOLD: Icon = ECommonIcon::GoldBig; break;
    case K::DIAMOND: Icon = ECommonIcon::DiamondBig; break;
    case K::ITEM:
      // Without a table id, or when the backpack lacks the item, Icon keeps its default and the
      // stack is printed.
      if (ItemPtr item = TableId ? FindItem(*TableId) : nullptr) Icon = item->GetItemIcon();
      else g_fnDebugPrintStack();
      break;
    case K::RES1: Icon = ECommonIcon::Res1; break;
    case K::RES2: Icon = ECommonIcon::Res2; break;
    case K::RES3: Icon = ECommonIcon::Res3; break;
    case K::RESERVE: Icon = ECommonIcon::Resrve; break;
    case K::TILI: Icon = ECommonIcon::Tili; break;
    case K::VIP: Icon = ECommonIcon::Vip; break;
    case K::HERO: {
      is_hero = true;
      const CHeroBook* heroes = hero_book::Find();
      const int64_t hero_id = TableId.value_or(0);
      // An owned hero is looked up as the item hero_id + 700, so hero 12 becomes item 712. is_hero
      // stays true after Type turns to ITEM, which is how GetIcon tells such a shard from an
      // ordinary item.
      if (heroes && heroes->GetHeroInfoHaveGotById(hero_id)) {
        TableId = hero_id + 700;
        if (ItemPtr shard = FindItem(*TableId)) {
          Type = static_cast<int>(K::ITEM);
          Icon = shard->GetItemIcon();
        } else {
          g_fnDebugPrintStack();
        }
      } else if (const CHeroInfo* hero = heroes ? heroes->GetHeroMaxInfoById(hero_id) : nullptr) {
        Icon = hero->GetHeadImg();
      }
      break;
    }
  }
}

bool CAbstractItem::IsAbstract() const {
  return (Type == static_cast<int>(K::GOLD) || Type == static_cast<int>(K::DIAMOND)) && Num > 0;
}

std::string CAbstractItem::GetIcon(bool hero_face) const {
  // The shard is looked up again at each call; if the backpack no longer holds it, the stored Icon
  // is used.
  if (hero_face && is_hero && Type == static_cast<int>(K::ITEM) && TableId)
    if (ItemPtr shard = FindItem(*TableId)) return HeadImgOf(shard->GetUseValue());
  return Icon;
}

CAbstractItem g_fnGetCAbstractItem(int kind, std::optional<int64_t> table_id, int64_t count) {
  CProtoAbstractItem source;
  source.Type = kind;
  if (table_id) source.TableID = static_cast<int32_t>(*table_id);
  source.Num = count;
  return CAbstractItem(source);
}

std::vector<CAbstractItem> g_fnCombineAbstractItemList(const std::vector<CAbstractItem>& list) {
  // Items and heroes merge by kind and table id, so two different heroes stay apart.
  std::map<std::pair<int, std::optional<int64_t>>, CAbstractItem> merged;
  // The map sorts by key, so order remembers first appearance: gold 5, item 7 × 2, gold 3 come out
  // as gold 8, item 7 × 2.
  std::vector<std::pair<int, std::optional<int64_t>>> order;
  for (const CAbstractItem& e : list) {
    if (e.Num <= 0) continue;
    const bool by_id = e.Type == static_cast<int>(K::ITEM) || e.Type == static_cast<int>(K::HERO);
    const std::pair<int, std::optional<int64_t>> key{e.Type, by_id ? e.TableId : std::nullopt};
    auto it = merged.find(key);
    if (it == merged.end()) {
      // The entry starts at 0 because AddNum below also adds the first count.
      it = merged.emplace(key, g_fnGetCAbstractItem(e.Type, e.TableId, 0)).first;
      order.push_back(key);
    }
    it->second.AddNum(e.Num);
  }
  std::vector<CAbstractItem> out;
  for (const auto& key : order) out.push_back(merged.at(key));
  return out;
}

void g_fnOptenItemTip(int kind, std::optional<int64_t> table_id, double x, double y) {
  if (kind == static_cast<int>(K::ITEM) && table_id)
    Raise(EVTID::ITEM_TIP_OPEN, engine::Args(static_cast<int>(*table_id), NumberText(x), NumberText(y)));
  else if (kind == static_cast<int>(K::HERO) && table_id)
    Raise(EVTID::HERO_DETAILS_MAIN_OPEN, engine::Args(static_cast<int>(*table_id), "1"));
}

}  // namespace game
