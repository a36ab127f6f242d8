#include "game/script/battle/logic_facility.h"

#include <cmath>
#include <string>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/common_function.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/common/game_wov.h"
#include "game/script/battle/battle_field_instance.h"

namespace game {

namespace {


std::string OwnerByCamp(int camp_id) {
  return camp_id == g_fnBattlePlayerCampId() ? g_fnBattlePlayerId() : g_fnGetBattleRobotPlayerId();
}

}  // namespace

LogicHandle CLogicFacility::CreateNative(const SFacilityParam& param) {
  engine::battle::FacilitySetup setup;
  setup.actor_id = param.actor_id.value_or(0);
  for (int i = 0; i < engine::battle::kInitialAttrCount; ++i) {
    auto it = param.attr_arr.find(i);
    g_fnDebugAssert(it != param.attr_arr.end(), "CLogicFacility: attribute " + std::to_string(i) + " has no value");
    setup.attrs[i] = g_fnAttrToLogic(it->second);
  }
  setup.skills = param.skill_arr;
  // Cells as the grid counts them; a position far outside (or not a number) stays outside.
  setup.grid_x = engine::battle::WorldToGrid(param.position.x * engine::battle::kCellWidth);
  setup.grid_y = engine::battle::WorldToGrid(param.position.y * engine::battle::kCellWidth);
  setup.bottom_left = true;
  setup.camp = param.camp_id;
  setup.player_id = param.player_id;
  CBattleLogicScene* field = g_fnGetBattleField();
  g_fnDebugAssert(field != nullptr, "no battle field is running");
  const LogicHandle h = field->logic().CreateFacility(setup);
  // The actor's script object (and its index) comes before the facility's own.
  New<CLogicActor>(field->logic().FindFacility(h)->actor);
  return h;
}

CLogicFacility::CLogicFacility(const SFacilityParam& param)
    : CLogicObject(CreateNative(param)), actor_id_(param.actor_id.value_or(0)), array_skill_(param.skill_arr) {
  if (GetHandle()) logic().Born(*GetHandle());
  index_ = field().EnterIndexed(param.index, this);
}

void CLogicFacility::VirtualPreload() { g_fnPreloadActorResource(actor_id_, GetCampId(), array_skill_); }

CLogicFacility::~CLogicFacility() { field().LeaveIndexed(index_, this); }

CLogicActor* CLogicFacility::GetActor() const {
  const auto* f = GetHandle() ? logic().FindFacility(*GetHandle()) : nullptr;
  return f ? CLogicActor::GetActor(f->actor) : nullptr;
}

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
    if (m.first == GetHandle()) field().mgr_gametrigger.SendSignal(-index());
  });
}

CLogicFacility* g_fnCreatePveIndexedFacility(SFacilityParam& param) {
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
  if (param.index) return CLogicObject::New<CIndexedFacilityObject>(param);
  return CLogicObject::New<CLogicFacility>(param);
}

CIndexedFacilityObject* g_fnCreatePvpIndexedFacility(SFacilityParam& param) {
  param.player_id = OwnerByCamp(param.camp_id);
  return CLogicObject::New<CIndexedFacilityObject>(param);
}

}  // namespace game
