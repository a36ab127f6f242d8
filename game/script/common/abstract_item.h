// The one value that stands for any reward or cost (gold, diamonds, an item, a resource, the
// reserve, a hero, stamina, VIP points) with its count and icon; an owned hero becomes its shard.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct CProtoAbstractItem;
struct CProtoAbstractItemArray;

class CAbstractItem {
 public:
  explicit CAbstractItem(const CProtoAbstractItem& source);

  bool IsAbstract() const;
  void AddNum(int64_t n) { Num += n; }
  // With hero_face, a hero turned into its shard shows the hero's head.
  std::string GetIcon(bool hero_face = false) const;
  std::optional<int64_t> GetTableId() const { return TableId; }
  int64_t GetNum() const { return Num; }
  int GetType() const { return Type; }

  int Type = 0;
  std::optional<int64_t> TableId;
  int64_t Num = 0;
  std::string Icon = "/image/icon/items_00";
  bool is_hero = false;
};

CAbstractItem g_fnGetCAbstractItem(int kind, std::optional<int64_t> table_id, int64_t count);
// One item per kind, per item id and per hero id, counts added; counts of 0 or less are dropped.
std::vector<CAbstractItem> g_fnCombineAbstractItemList(const std::vector<CAbstractItem>& list);
// ITEM raises ITEM_TIP_OPEN (id, x, y), HERO raises HERO_DETAILS_MAIN_OPEN (id, 1); others nothing.
void g_fnOptenItemTip(int kind, std::optional<int64_t> table_id, double x, double y);

}  // namespace game
