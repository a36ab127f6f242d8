// The player's buildings: filled by the enter reply, kept current by the building push, with every
// building request, what each reply changes, and the queries the rest of the game reads.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/script/building/building_info.h"

namespace game {

struct CProtoBuildingList;
struct CProtoS2CCreateBuildingResp;
struct CProtoS2CDeleteBuildingResp;
struct CProtoS2CBuildingUpgradeResp;
struct CProtoS2CBuildingUpgradeImmediatelyResp;
struct CProtoS2CBuildingQuickUpgradeDiamondResp;
struct CProtoS2CBuildingQuickUpgradeItemResp;

class CBuildingInfoMgr {
 public:
  // Registers the building push and the six replies.
  CBuildingInfoMgr();

  void InitFromGameMessage(const CProtoBuildingList& list);
  // Stores or updates the building of the record; true when a known building gained a level
  // (never while initial).
  bool UpdateBuildingInfo(const CProtoBuildingData& record, bool initial);
  // The building push; one naming a kind the tables lack or a slot out of range is refused with
  // a console line.
  void HandleSynChanged(const CProtoBuildingData* record, int id = 0);

  // Requests; false when nothing was sent.
  bool SendBuildResBuilding(int32_t kind, int32_t slot);
  bool SendDelResBuilding(int32_t level_id, int32_t slot);
  bool SendBuildingUpgrade(int32_t level_id, int32_t slot);
  bool SendUpgradeImmediately(int32_t level_id, int32_t slot, int32_t diamonds);
  bool SendJewelUpgrade(int32_t level_id, int32_t slot);
  bool SendUseExpediteItem(int32_t level_id, int32_t slot, int32_t item_id, int32_t amount);

  void HandleBuildResBuilding(const CProtoS2CCreateBuildingResp* reply, int id = 0);
  void HandleDelResBuilding(const CProtoS2CDeleteBuildingResp* reply, int id = 0);
  void HandleBuildingStartUpgrade(const CProtoS2CBuildingUpgradeResp* reply, int id = 0);
  void HandleBuildingQuickUpgradeItemUse(const CProtoS2CBuildingQuickUpgradeItemResp* reply, int id = 0);
  // The diamond finish and the immediate upgrade: nothing changes but the error tooltip.
  void HandleBuildingUpgrade(const CProtoS2CBuildingUpgradeImmediatelyResp* reply, int id = 0);
  void HandleBuildingUpgrade(const CProtoS2CBuildingQuickUpgradeDiamondResp* reply, int id = 0);

  // With a non-zero slot the resource building there (whatever the kind); else the base building
  // of the kind; null when absent.
  BuildingPtr GetBuildingInfoById(int32_t kind, std::optional<int32_t> slot = std::nullopt) const;
  int32_t GetResBuildingIdByPosition(std::optional<int32_t> slot) const;
  // The base buildings by kind, then the resource buildings by slot.
  std::vector<BuildingPtr> GetBuildingInfoArr() const;
  std::vector<BuildingPtr> GetUpgradingBuilding() const;
  BuildingPtr GetExpediteBuilding() const;
  bool IsAllBuildingReachMax() const;
  // Of equal levels, the one in the lowest slot.
  BuildingPtr GetHighestLvResourceBuilding(int32_t kind) const;
  std::pair<int64_t, int64_t> GetResBuildingOutAndCapacityById(int32_t kind) const;
  static std::string GetBuildingNameById(int32_t kind);
  static BuildingPtr GetNullResBuildingInfo(int32_t kind, std::optional<int32_t> slot = std::nullopt,
                                            std::optional<int32_t> level = std::nullopt);
  std::vector<BuildingPtr> GetCurMaxBuildingInfoArr() const;
  static std::map<int32_t, CBuildingUpgrades> GetBuildingUpgradesByBid(int32_t kind);
  static CBuildingUpgrades SetBuildingUpgradesWOV(const CWovRecord& row) { return MakeBuildingUpgrades(row); }
  // The command post's level; none while the manager holds no command post.
  std::optional<int32_t> GetCommandPostLevel() const;

  std::map<int32_t, BuildingPtr> arr_base_building_info;
  std::map<int32_t, BuildingPtr> arr_resource_building;
  std::optional<int32_t> handle_building_type;
  std::optional<int32_t> handle_position;
  std::optional<int32_t> expedite_item_id;
  std::optional<int32_t> expedite_item_amount;

 private:
  // The remembered kind and slot of the create or delete request, forgotten.
  std::pair<std::optional<int32_t>, std::optional<int32_t>> TakeHandled();
  // The building a reply names, or null with a console line.
  BuildingPtr Named(const char* handler, int32_t kind, int32_t slot) const;
};

namespace building_info_mgr {
// The module load: puts the building manager on the game client.
void Init();
}  // namespace building_info_mgr

}  // namespace game
