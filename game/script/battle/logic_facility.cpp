/*
 * Builds facility script objects in two stages. A factory first completes the parameter record
 * with owner, actor id, attributes and skills. The constructor then creates the native facility
 * from that record, wraps the actor it fights through, announces the birth and enters the field's
 * index. Later calls look the native facility up by handle, so they fall back to null, 0 or no
 * action once it is gone.
 */
#include "game/script/battle/logic_facility.h"

#include <cmath>
#include <string>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/common_function.h"
#include "game/script/battle/battle_unit_data.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/outdoor_building_wov.h"
#include "game/script/common/game_wov.h"

namespace game {

namespace {

// Any camp that differs from the player's belongs to the robot player, so several such camps share
// one owner id.
std::string OwnerByCamp(int camp_id) {
  return camp_id == g_fnBattlePlayerCampId() ? g_fnBattlePlayerId() : g_fnGetBattleRobotPlayerId();
}

}  // namespace

// Runs while the base class is being initialized, before any member of CLogicFacility exists;
// hence it is static and reads only the record.
LogicHandle CLogicFacility::CreateNative(const SFacilityParam& param) {
  engine::battle::FacilitySetup setup;
  setup.actor_id = param.actor_id.value_or(0);
  // Every index below kInitialAttrCount needs a value. g_fnActorRowAttributes leaves missing cells
  // out, so a row with such a gap trips the assertion. Entries at higher indexes are ignored.
  for (int i = 0; i < engine::battle::kInitialAttrCount; ++i) {
    auto it = param.attr_arr.find(i);
    g_fnDebugAssert(it != param.attr_arr.end(), "CLogicFacility: attribute " + std::to_string(i) + " has no value");
    setup.attrs[i] = g_fnAttrToLogic(it->second);
  }
  setup.skills = param.skill_arr;
  // The record carries no inactive skills, so they are read from the actor's row here; without a
  // table, an id or a row the setup keeps its default.
  if (const WovRecordPtr row = wov_actor && param.actor_id ? wov_actor->GetDataSafe(param.actor_id) : nullptr)
    setup.inactive_skills = g_fnActorRowInactiveSkills(*row);
  // Cells as the grid counts them; a position far outside (or not a number) stays outside.
  setup.grid_x = engine::battle::WorldToGrid(param.position.x * engine::battle::kCellWidth);
  setup.grid_y = engine::battle::WorldToGrid(param.position.y * engine::battle::kCellWidth);
  setup.bottom_left = true;
  setup.camp = param.camp_id;
  setup.player_id = param.player_id;
  CBattleLogicScene* field = g_fnGetBattleField();
  g_fnDebugAssert(field != nullptr, "no battle field is running");
  // The native facility comes with an actor of its own. GetActor finds that actor through its
  // script object, so the wrapper made below must exist.
  const LogicHandle h = field->logic().CreateFacility(setup);
  // The actor's script object (and its index) comes before the facility's own.
  New<CLogicActor>(field->logic().FindFacility(h)->actor);
  return h;
}

CLogicFacility::CLogicFacility(const SFacilityParam& param)
    : CLogicObject(CreateNative(param)), actor_id_(param.actor_id.value_or(0)), array_skill_(param.skill_arr) {
  // The base constructor has set the callbacks by now, so messages caused by the birth already
  // reach this object.
  if (GetHandle()) logic().Born(*GetHandle());
  index_ = field().EnterIndexed(param.index, this);
}

void CLogicFacility::VirtualPreload() { g_fnPreloadActorResource(actor_id_, GetCampId(), array_skill_); }

// The index entry goes first, while the base part and its field pointer are still intact; the base
// destructor then destroys the native facility.
CLogicFacility::~CLogicFacility() { field().LeaveIndexed(index_, this); }

CLogicActor* CLogicFacility::GetActor() const {
  const auto* f = GetHandle() ? logic().FindFacility(*GetHandle()) : nullptr;
  return f ? CLogicActor::GetActor(f->actor) : nullptr;
}

// A facility that is gone also reports 0, so 0 alone does not prove the camp.
int CLogicFacility::GetCampId() const {
  const auto* f = GetHandle() ? logic().FindFacility(*GetHandle()) : nullptr;
  return f ? f->camp : 0;
}

void CLogicFacility::SetMarkTarget(const CLogicActor* target) {
  if (CLogicActor* actor = GetActor()) actor->SetMarkTarget(target);
}

CIndexedFacilityObject::CIndexedFacilityObject(const SFacilityParam& param)
    : CLogicFacility(param), data_id_(param.data_id) {
  RegisterMessage(engine::battle::kMsgObjectDead, this, [this](const Message& m) {
    // A facility with index 12 sends signal -12. The handle comparison skips death messages that
    // name another object first.
    if (m.first == GetHandle()) field().mgr_gametrigger.SendSignal(-index());
  });
}

// Overwrites the caller's record, position included: passing the same record again would convert
// its grid cells as if they were world coordinates.
CLogicFacility* g_fnCreatePveIndexedFacility(SFacilityParam& param) {
  // A given actor id wins over the slot; a slot without an actor gives 0. From here on the id has
  // a value, which the error line below relies on.
  if (!param.actor_id) param.actor_id = g_fnBattleSlotActorId(param.actor_slot_id.value_or(0)).value_or(0);
  const WovRecordPtr row = wov_actor ? wov_actor->GetDataSafe(param.actor_id) : nullptr;
  if (!row) {
    Eng().console().Line("error!!!!  g_fnCreatePveIndexedFacility fail facility_param.actor_id \t" +
                         std::to_string(*param.actor_id));
    return nullptr;
  }
  param.player_id = OwnerByCamp(param.camp_id);
  const auto [gx, gy] = g_fnWorldToGridPosition(param.position.x, param.position.y);
  param.position = {static_cast<double>(gx), static_cast<double>(gy)};
  param.attr_arr = g_fnActorRowAttributes(*row);
  param.skill_arr = g_fnActorRowSkills(*row);
  // Only the indexed class listens for its death and sends the signal; a plain facility dies
  // without one.
  if (param.index) return CLogicObject::New<CIndexedFacilityObject>(param);
  return CLogicObject::New<CLogicFacility>(param);
}

// Looks nothing up and converts nothing, so the caller must already have filled in the actor id,
// all initial attributes and a position in grid cells.
CIndexedFacilityObject* g_fnCreatePvpIndexedFacility(SFacilityParam& param) {
  param.player_id = OwnerByCamp(param.camp_id);
  return CLogicObject::New<CIndexedFacilityObject>(param);
}

namespace {

CIndexedFacilityObject* CreateByBattleData(const CBattleBuildingData& data, int camp_id,
                                           std::optional<int64_t> index) {
  // Type 31 at level 5 gives 31005. Levels must stay below 1000, since level 1000 would give
  // 32000, which is type 32 at level 0.
  const int64_t actor_id = CLogicActor::GetActorIdByTypeIdAndLevel(data.tid, data.level);
  const std::string what = "building type " + std::to_string(data.tid) + " level " + std::to_string(data.level);
  if (!wov_actor || !wov_actor->IsDataValid(actor_id)) {
    Eng().console().Line(what + ": actor " + std::to_string(actor_id) + " has no row; no facility is built");
    return nullptr;
  }
  if (!g_fnOutdoorBuildingHasType(data.tid)) {
    Eng().console().Line(what + ": the outdoor building table has no such type; no facility is built");
    return nullptr;
  }
  SFacilityParam param;
  param.data_id = data.tid;
  param.position = {static_cast<double>(data.pos_x), static_cast<double>(data.pos_y)};
  param.camp_id = camp_id;
  param.index = index;
  param.actor_id = actor_id;
  // The count bounds the indexes taken: with a count of 10, indexes 0 to 9 are kept. One missing
  // below kInitialAttrCount trips the assertion in CreateNative.
  const auto [attrs, count] = data.GetBattleAttrArray();
  for (const auto& [i, value] : attrs)
    if (i < count) param.attr_arr[i] = value;
  param.skill_arr = data.GetBuildSkill();
  return g_fnCreatePvpIndexedFacility(param);
}

}  // namespace

CIndexedFacilityObject* g_fnCreatePvpFacilityByBattleData(const CBattleBuildingData& data,
                                                          std::optional<int64_t> index) {
  return CreateByBattleData(data, -1, index);
}

CIndexedFacilityObject* g_fnCreateGuideFacilityByBattleData(const CBattleBuildingData* data, int camp_id,
                                                            std::optional<int64_t> index) {
  g_fnDebugAssert(data != nullptr, "g_fnCreateGuideFacilityByBattleData: no building battle data");
  return data ? CreateByBattleData(*data, camp_id, index) : nullptr;
}

}  // namespace game
