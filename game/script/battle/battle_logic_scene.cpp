/*
 * Ties the native logic scene to its script objects: one table finds an object by handle, one by
 * index, and owned_ holds the objects that this scene must destroy. An object can be in the tables
 * without being owned, so teardown deletes the owned ones and merely forgets the others. The
 * pointer to the running field is global to the process, does not own the field, and is cleared
 * when that field is destroyed.
 */
#include "game/script/battle/battle_logic_scene.h"

#include <string>
#include <vector>

#include "game/launch_res/debug/launch_debug.h"
#include "game/script/battle/logic_object.h"
#include "game/script/battle/script_skill_table.h"

namespace game {

namespace {
CBattleLogicScene* g_battle_field = nullptr;
}

CBattleLogicScene* g_fnGetBattleField() { return g_battle_field; }
void g_fnSetBattleField(CBattleLogicScene* field) { g_battle_field = field; }

CBattleLogicScene::CBattleLogicScene(int grid_width, int grid_height)
    : logic_(std::make_unique<engine::battle::LogicScene>(grid_width, grid_height)) {
  logic_->SetScriptSkill(&g_fnRunScriptSkill);
}

CBattleLogicScene::~CBattleLogicScene() {
  // Copied first, because deleting an object may change tbl_indexed_object_ during the walk. The
  // owned_ test skips an object that an earlier deletion has already taken along; it compares the
  // pointer without following it.
  std::vector<CLogicObject*> indexed;
  for (const auto& [index, obj] : tbl_indexed_object_) indexed.push_back(obj);
  for (CLogicObject* obj : indexed)
    if (owned_.count(obj)) Delete(obj);
  // Starts again from begin() each time, since a deletion may remove several entries. An object
  // that leaves its entry behind is no longer owned on the next pass, so LeaveHandle drops the
  // entry and the loop still ends.
  while (!table_logic_object_.empty()) {
    CLogicObject* obj = table_logic_object_.begin()->second;
    if (owned_.count(obj))
      Delete(obj);
    else
      LeaveHandle(table_logic_object_.begin()->first);
  }
  g_fnDebugAssert(table_logic_object_.empty(), "the handle table is not empty after the teardown");
  owned_.clear();
  mgr_roadpoint.Cleanup();
  if (g_battle_field == this) g_battle_field = nullptr;
}

namespace {
// Handles from 0 to 4194303 are also kept in a vector for lookup without a map search; the limit
// keeps one large handle from growing that vector without bound.
constexpr LogicHandle kDenseHandles = 1 << 22;
}

CLogicObject* CBattleLogicScene::ScriptObjectOf(LogicHandle handle) const {
  if (handle >= 0 && handle < kDenseHandles)
    return static_cast<std::size_t>(handle) < by_handle_.size() ? by_handle_[static_cast<std::size_t>(handle)] : nullptr;
  auto it = table_logic_object_.find(handle);
  return it == table_logic_object_.end() ? nullptr : it->second;
}

void CBattleLogicScene::EnterHandle(LogicHandle handle, CLogicObject* obj) {
  table_logic_object_.emplace(handle, obj);
  if (handle < 0 || handle >= kDenseHandles) return;
  const auto i = static_cast<std::size_t>(handle);
  // Handle 7 on an empty vector makes 8 slots, with the unused ones null, which ScriptObjectOf
  // returns as no object.
  if (i >= by_handle_.size()) by_handle_.resize(i + 1, nullptr);
  by_handle_[i] = obj;
}

void CBattleLogicScene::LeaveHandle(LogicHandle handle) {
  table_logic_object_.erase(handle);
  if (handle >= 0 && static_cast<std::size_t>(handle) < by_handle_.size()) by_handle_[static_cast<std::size_t>(handle)] = nullptr;
}

int64_t CBattleLogicScene::EnterIndexed(std::optional<int64_t> index, CLogicObject* obj) {
  const int64_t i = index ? *index : next_index_++;
  // Indexes are positive and unique among the objects present, whether given by the caller or
  // drawn from the counter.
  g_fnDebugAssert(i > 0 && !tbl_indexed_object_.count(i), "index " + std::to_string(i) + " is repeated.");
  tbl_indexed_object_.emplace(i, obj);
  return i;
}

void CBattleLogicScene::LeaveIndexed(int64_t index, const CLogicObject* obj) {
  auto it = tbl_indexed_object_.find(index);
  // The object must match as well, so that one object cannot remove an entry that belongs to
  // another.
  if (it != tbl_indexed_object_.end() && it->second == obj) tbl_indexed_object_.erase(it);
}

CLogicObject* CBattleLogicScene::GetIndexedObject(int64_t index) const {
  auto it = tbl_indexed_object_.find(index);
  return it == tbl_indexed_object_.end() ? nullptr : it->second;
}

void CBattleLogicScene::Own(std::unique_ptr<CLogicObject> obj) {
  // Taken before the move; in a single call the pointer could be read from an already emptied obj.
  const CLogicObject* key = obj.get();
  owned_.emplace(key, std::move(obj));
}

void CBattleLogicScene::Delete(CLogicObject* obj) {
  auto it = owned_.find(obj);
  if (it == owned_.end()) return;
  // The entry leaves owned_ before the destructor runs, so a destructor that calls Delete again
  // for the same object finds nothing and returns, and one that deletes other objects works on a
  // consistent map.
  std::unique_ptr<CLogicObject> gone = std::move(it->second);
  owned_.erase(it);
  gone.reset();
}

}  // namespace game
