// Map objects: everything that stands on a tile of the world map. One factory makes the class a
// kind calls for from its creation record; an object knows its anchor and footprint, joins the
// map's per-grid lists exactly while it is active, tells its relation to the player and announces
// a tap on it as a game event.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/login_res/common/wov_accessor.h"
#include "game/script/game_enum.h"
#include "game/script/object_base/action_object.h"

namespace game {

class CHexagonMap;
class CHexaContentInfo;

// The creation record, passed to the factory and on to every constructor of the chain.
struct SHexaObjectParam {
  CHexagonMap* map = nullptr;  // outlives the object
  std::string uid;
  EHexaObjectType type_id = EHexaObjectType::None;
  int64_t tid = 0;
  int grid_x = 0;
  int grid_y = 0;
  std::string alliance_id;
  std::string param_u64_1;
  int64_t buff_flag = 0;
  int art_id = -1;  // written by the factory
};

class CHexaObject : public CActionalObject {
 public:
  // The new object of the class the kind calls for, with art_id set by the kind's table row.
  static std::shared_ptr<CHexaObject> Create(SHexaObjectParam param);
  static engine::SceneObject& ObjectCreate(const SHexaObjectParam& param);
  CHexaObject(engine::SceneObject& object, const SHexaObjectParam& param);

  EHexaObjectType GetType() const { return type_id_; }
  int64_t GetTid() const { return tid_; }
  const std::string& GetUid() const { return uid_; }
  std::pair<int, int> GetGrid() const { return {grid_x_, grid_y_}; }
  // min x, min y, max x, max y over the footprint.
  const std::array<int, 4>& GetGridAABB() const { return grid_aabb_; }
  // The offset grids covered, in footprint order; never empty.
  const std::vector<std::pair<int, int>>& GetOccupiedGridArray() const { return occupied_grids_; }
  const CHexaContentInfo* content_info() const { return hexa_content_info_; }
  bool in_map() const { return in_map_; }

  // Moves the anchor; nothing when unchanged. The object is deactivated and its footprint redone.
  void SetGrid(int x, int y);
  // Shows or hides the object and enters or leaves the map's lists; nothing when unchanged.
  void SetActive(bool active);
  bool Replaceable() const;
  bool Coverable() const;
  std::string GetDesc() const;
  std::string GetShareLinkName() const;

  virtual void VirtualUpdate(const SHexaObjectParam& record) { (void)record; }
  // Raises HEXA_OBJECT_SELECTED (type; uid, tid) and returns true.
  virtual bool VirtualSelect();
  void Unselect() {}
  virtual ERoleRelation VirtualGetRelation() const { return ERoleRelation::None; }
  virtual void VirtualUpdateFlag() {}

  // Written and read by the world-map state only.
  int64_t last_active_frame = 0;
  int64_t overdue_index = 0;

 protected:
  void VirtualDestroy() override;
  CHexagonMap* map_;

 private:
  std::string uid_;
  int64_t tid_;
  EHexaObjectType type_id_;
  int grid_x_ = 0;
  int grid_y_ = 0;
  bool has_grid_ = false;
  std::vector<std::pair<int, int>> occupied_grids_;
  std::array<int, 4> grid_aabb_{};
  bool in_map_ = false;
  const CHexaContentInfo* hexa_content_info_ = nullptr;

  void LeaveMap();
};

// The player's monster nest.
class CHexaNestObject : public CHexaObject {
 public:
  CHexaNestObject(engine::SceneObject& object, const SHexaObjectParam& param);
  // "nest_enemy" with the nest row's level.
  std::string GetNestName() const;

 private:
  WovRecordPtr nest_row_;
};

}  // namespace game
