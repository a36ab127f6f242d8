// The research tree: the categories and technologies built from the tables, their levels and the
// running research from the enter reply and the technology pushes, and every research request.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "game/login_res/common/msgprotoclass/record_storage.h"
#include "game/script/tech/tech_item.h"

namespace game {

struct CProtoMessageN32;
struct CProtoTechTreeList;
struct CProtoS2CSynTechTreeInfo;
struct CProtoS2CSynTechTreeAll;
struct CProtoS2CTechTreeUpgradeResp;
struct CProtoS2CTechTreeQuickUpgradeDiamondResp;
struct CProtoS2CTechTreeQuickUpgradeItemResp;
struct CProtoS2CTechTreeUpgradeImmediatelyResp;

using CategoryPtr = std::shared_ptr<CTechCategory>;

class CTechMgr {
 public:
  // Builds the categories and the tree from the tables and registers the two pushes and the
  // four replies.
  CTechMgr();

  // Asks the armies' supply again after a technology changed: the armies stand above the
  // technologies and hand this down at their module load; none handed down asks nothing.
  using AskSupply = void (*)();
  static void SetAskSupply(AskSupply ask);

  void InitFromGameMessage(const CProtoTechTreeList& list);
  // The pushes; one naming no technology is refused with a console line.
  void HandleSyn(const CProtoS2CSynTechTreeInfo* push, int id = 0);
  void HandleSynAll(const CProtoS2CSynTechTreeAll* push, int id = 0);

  // Requests; false when nothing was sent.
  bool SendUpgrade(const CTechItem& tech);
  bool SendQuickDiamondUpgrade(const CTechItem& tech, int64_t extra = 0);
  bool SendQuickItemUpgrade(const CTechItem& tech, int32_t item_id, int32_t amount);
  void HandleUpgrade(const CProtoS2CTechTreeUpgradeResp* reply, int id = 0);
  void HandleQuickDiamondUpgrade(const CProtoS2CTechTreeQuickUpgradeDiamondResp* reply, int id = 0);
  void HandleUpgradeImmediately(const CProtoS2CTechTreeUpgradeImmediatelyResp* reply, int id = 0);
  void HandleQuickItemUpgrade(const CProtoS2CTechTreeQuickUpgradeItemResp* reply, int id = 0);

  TechPtr GetItem(int32_t id) const;
  CategoryPtr GetCategory(int32_t id) const;
  // From 1, in table order; null outside.
  CategoryPtr GetCategoryAt(int index) const;
  int GetCategoryCount() const { return static_cast<int>(category_list.size()); }
  const std::map<int32_t, TechPtr>& GetAllItemArr() const { return tech_item_map; }
  const std::vector<TechPtr>& GetUpgradingItemList() const { return tech_update_list; }
  bool IsAllTechReachMax() const;
  bool GetUpgradingItemDiamondFree() const;

  std::vector<CategoryPtr> category_list;
  std::map<int32_t, CategoryPtr> category_map;
  std::map<int32_t, TechPtr> tech_item_map;
  std::vector<TechPtr> tech_update_list;
  std::optional<int32_t> expedite_item_id;
  std::optional<int32_t> expedite_item_amount;

 private:
  // The technology of the key with its level and row set; whether the level rose, when reported.
  std::pair<TechPtr, bool> UpdateWithID(int32_t key, bool report);
  void SynUpgrade(const game::msgproto::List<CProtoMessageN32>& upgrading);
  void ApplyList(const CProtoTechTreeList& list);
};

namespace tech_mgr {
// The module load: puts the research tree on the game client.
void Init();
}  // namespace tech_mgr

}  // namespace game
