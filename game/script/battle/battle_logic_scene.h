// What the battle's script objects need of the running battle field: the logic scene, the
// handle table (handle -> script object), the indexed-object table, the road point and trigger
// managers and the in-battle flag. The battle field wraps it; whoever
// runs a battle installs it for g_fnGetBattleField.
#pragma once
#include <cstdint>
#include <map>
#include <vector>
#include <memory>
#include <optional>
#include <string>

#include "engine/battle/logic_scene.h"
#include "game/script/battle/battle_enum.h"
#include "game/script/battle/game_trigger_manager.h"
#include "game/script/battle/road_point.h"

namespace game {

class CLogicObject;
using LogicHandle = engine::battle::Handle;

class CBattleLogicScene {
 public:
  explicit CBattleLogicScene(int grid_width = 200, int grid_height = 200);
  // Deletes every indexed object, then every script object left in the handle table (asserting
  // that none is left), then the managers, then the logic scene.
  virtual ~CBattleLogicScene();
  CBattleLogicScene(const CBattleLogicScene&) = delete;
  CBattleLogicScene& operator=(const CBattleLogicScene&) = delete;

  engine::battle::LogicScene& logic() { return *logic_; }
  const std::map<LogicHandle, CLogicObject*>& GetLogicObjectTable() const { return table_logic_object_; }
  CLogicObject* ScriptObjectOf(LogicHandle handle) const;

  // Enters obj under index, or under the next free index above SIGNAL.CUSTOMIZED when absent;
  // an index that is taken or not positive fails the assertion. Answers the index.
  int64_t EnterIndexed(std::optional<int64_t> index, CLogicObject* obj);
  void LeaveIndexed(int64_t index, const CLogicObject* obj);
  CLogicObject* GetIndexedObject(int64_t index) const;
  // The next automatic index (taken by the caller).
  int64_t ApplyForValidIndex() { return next_index_++; }
  // Automatic indexes start again from SIGNAL.CUSTOMIZED + 1 (a new battle on this field).
  void ResetValidIndex() { next_index_ = SIGNAL::CUSTOMIZED + 1; }
  const std::map<int64_t, CLogicObject*>& GetIndexedObjectTable() const { return tbl_indexed_object_; }

  // Script objects are owned here from their construction until they are deleted.
  void Own(std::unique_ptr<CLogicObject> obj);
  void Delete(CLogicObject* obj);

  bool in_battle = false;
  // The local player of a scene run without a side's glue (tests of the script objects).
  std::string local_player_id = "0";
  int local_player_camp_id = 1;
  CRoadPointManager mgr_roadpoint;
  CGameTriggerManager mgr_gametrigger;
  CForbiddenZoneMgr mgr_forbidden;

 private:
  friend class CLogicObject;
  // The handle table and, for the dense small handles the logic gives, a vector by handle that
  // finds a script object without a tree walk.
  void EnterHandle(LogicHandle handle, CLogicObject* obj);
  void LeaveHandle(LogicHandle handle);
  std::unique_ptr<engine::battle::LogicScene> logic_;
  std::map<LogicHandle, CLogicObject*> table_logic_object_;
  std::vector<CLogicObject*> by_handle_;
  std::map<int64_t, CLogicObject*> tbl_indexed_object_;
  int64_t next_index_ = SIGNAL::CUSTOMIZED + 1;
  std::map<const CLogicObject*, std::unique_ptr<CLogicObject>> owned_;
};

// The running battle field, or null; and its installer (null uninstalls).
CBattleLogicScene* g_fnGetBattleField();
void g_fnSetBattleField(CBattleLogicScene* field);

}  // namespace game
