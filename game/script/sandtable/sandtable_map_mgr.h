// The player's saved world-map spots: one entry per bookmark, the requests that list, save,
// delete and pin them, the order the favourites screen shows them in, and the position check
// before a saved spot is shared.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/login_res/common/bookmark_record_value.h"
#include "game/login_res/common/msgprotoclass/msgprotoclass.h"
#include "game/script/game_enum.h"
#include "game/script/chat/chat_msg_mgr.h"

namespace game {

class CHexagonMap;

#define ENUM_ERenderIconSize(X) X(Small, 1) X(Large, 2)
GAME_DECLARE_ENUM(ERenderIconSize, ENUM_ERenderIconSize)

#define ENUM_ECoordinateOperationErr(X) X(NoErr, 0) X(SpotErr, 1) X(CoordinateIdErr, 2) X(TopStatusErr, 3) X(LimitMaxErr, 4)
GAME_DECLARE_ENUM(ECoordinateOperationErr, ENUM_ECoordinateOperationErr)

// One saved spot.
class CCollectionInfo {
 public:
  CCollectionInfo(const CProtoCoordinateInfo& record, bool is_enter);

  const std::optional<std::string>& GetName() const { return name; }
  std::string GetArt() const { return image ? *image : art.value_or(""); }
  std::string GetPositionStr() const;
  std::string GetOwnerName() const;
  bool HaveAlliance() const;
  bool IsTop() const { return top_status == 1; }
  std::optional<CChatExParm> GetShareNameLink() const;
  void UpdateOperation(ECoordinateOperation operation, int64_t time);
  EHexaObjectType GetTypeId() const { return static_cast<EHexaObjectType>(type_id); }
  const std::string& GetCoordinateId() const { return coordinate_id; }
  std::pair<int32_t, int32_t> GetGrid() const { return {spot_x, spot_y}; }

  CProtoCoordinateInfo record;
  std::string coordinate_id, role_id, role_name, alliance_id, alliance_name;
  int32_t bind_name = 0, type_id = 0, tid = 0, spot_x = 0, spot_y = 0, alliance_icon = 0;
  int64_t collection_time = 0, top_status = 0, top_time = 0;
  bool is_enter = false;
  std::optional<std::string> name, art;
  std::optional<std::string> image;  // the snapshot's image name
};

class CSandtableMapMgr {
 public:
  using EntryPtr = std::shared_ptr<CCollectionInfo>;
  CSandtableMapMgr();
  ~CSandtableMapMgr();

  void InitFromGameMessage(const CProtoLogic2ClientPickRoleEnterGameResp& reply);
  // Saves the spot, asking first when it is saved already.
  void CoordinateCollection(int32_t x, int32_t y);
  void SendCoordinateCollection(int32_t x, int32_t y);
  void SendCoordinateList();
  void SendCoordinateOperation(ECoordinateOperation operation, const std::string& coordinate_id);
  // Shares at once, or after asking the server what stands on the entry's spot now.
  void ShareInfo(int channel, std::string content, std::vector<CChatExParm> links, std::optional<int64_t> sys_tid, bool check,
                 EntryPtr entry);
  void SendCoordinatePostioning(int32_t x, int32_t y);
  EntryPtr GetCollectCoordinate(int32_t x, int32_t y) const;
  // The pre-drawn icon of an alliance resource row; "" for an id or size without one.
  std::string GetAllianceResourceIcon(int64_t id, ERenderIconSize size) const;
  // Draws the items over the box (from < to on both axes, else none) at w x h; at most the
  // record's first 50 items.
  std::optional<std::string> DrawCollectionImage(double w, double h, int32_t fx, int32_t fy, int32_t tx, int32_t ty,
                                                 const msgproto::List<CProtoCoordinateCollectionArtItem>& items);
  std::vector<EntryPtr> GetFavoredCoordinateArr() const;

  void HandleCoordinateList(const CProtoS2CCoordinateListResp* reply, int id);
  void HandleCoordinateCollection(const CProtoS2CCoordinateCollectionResp* reply, int id);
  void HandleCoordinateOperation(const CProtoS2CCoordinateOperationResp* reply, int id);
  void HandleCoordinatePostioning(const CProtoS2CCoordinatePostioningResp* reply, int id);

  std::map<std::string, EntryPtr> arr_coordinate_info;
  struct SShareInfo {
    int channel = 0;
    std::string content;
    std::vector<CChatExParm> link;
    std::optional<int64_t> sys_tid;
    EntryPtr compare_coordinate_info;
  };
  std::optional<SShareInfo> share_info;
  std::map<int64_t, std::map<ERenderIconSize, std::string>> table_alliance_resource_icon;
  std::unique_ptr<CHexagonMap> hexa_map;  // turns grids into world positions for snapshots

 private:
  EntryPtr MakeEntry(const CProtoCoordinateInfo& record, bool is_enter);
  void DrawAllianceResourceIcons();
  void SendShare(const SShareInfo& share);
};

namespace sandtable_map_mgr {
// The module load: puts the bookmark manager on the game client.
void Init();
}  // namespace sandtable_map_mgr

// The small pre-drawn icon of an alliance resource row; "" without the map manager or a row.
std::string g_fnAllianceResourceSmallIcon(int64_t id);

}  // namespace game
