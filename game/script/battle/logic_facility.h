// The script object of one facility (a tower, gate, machine gun ...) that fights through one
// actor of its own, the indexed facility that sends -index when it dies, and the factories.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/script/battle/logic_actor.h"
#include "game/script/battle/road_point.h"

namespace game {

struct SFacilityParam {
  std::optional<int64_t> actor_id;
  std::optional<int64_t> actor_slot_id;  // PvE factory only
  std::map<int, double> attr_arr;
  std::vector<int64_t> skill_arr;
  SScenePosition position;  // grid cells (the PvE factory takes world coordinates and converts)
  int camp_id = 0;
  std::string player_id;
  std::optional<int64_t> index;
  std::optional<int64_t> data_id;
};

class CLogicFacility : public CLogicObject {
 public:
  explicit CLogicFacility(const SFacilityParam& param);
  ~CLogicFacility() override;

  bool HasPreload() const override { return true; }
  // Preloads the look of its actors.
  void VirtualPreload() override;

  int64_t index() const { return index_; }
  int64_t actor_id() const { return actor_id_; }
  const std::vector<int64_t>& array_skill() const { return array_skill_; }

  CLogicActor* GetActor() const;
  int GetCampId() const;
  int64_t GetId() const { return GetHandle().value_or(0); }
  void SetMarkTarget(const CLogicActor* target);

 private:
  static LogicHandle CreateNative(const SFacilityParam& param);

  int64_t actor_id_ = 0;
  std::vector<int64_t> array_skill_;
  int64_t index_ = 0;
};

class CIndexedFacilityObject : public CLogicFacility {
 public:
  explicit CIndexedFacilityObject(const SFacilityParam& param);
  std::optional<int64_t> data_id() const { return data_id_; }

 private:
  std::optional<int64_t> data_id_;
};

// Fills the record from the actor's row, converts its world position to grid cells in place and
// builds an indexed facility when it has an index, else a plain one; null with an error line when
// the actor id names no row.
CLogicFacility* g_fnCreatePveIndexedFacility(SFacilityParam& param);
// Sets the owner by camp and builds an indexed facility.
CIndexedFacilityObject* g_fnCreatePvpIndexedFacility(SFacilityParam& param);

class CBattleBuildingData;
// An indexed facility of actor type id x 1000 + level at the building's grid cell in camp -1, with
// the building's attributes and skills and its type id as data id; built only when the actor
// table has that actor and the outdoor building table the type, else null with one line.
CIndexedFacilityObject* g_fnCreatePvpFacilityByBattleData(const CBattleBuildingData& data,
                                                          std::optional<int64_t> index);
// The same in the given camp; the data must be given (assertion).
CIndexedFacilityObject* g_fnCreateGuideFacilityByBattleData(const CBattleBuildingData* data, int camp_id,
                                                            std::optional<int64_t> index);

}  // namespace game
