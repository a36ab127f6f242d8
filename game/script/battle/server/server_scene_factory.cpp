/*
 * Maps each kind of scene object to the code that creates it, one small function per kind. Most
 * build a logic object directly from its parameter record; the settlement and facility functions
 * hand theirs to a dedicated creator. Nothing is returned, so callers get no handle to the new
 * object.
 */
#include "game/script/battle/server/server_scene_factory.h"

#include "game/launch_res/debug/launch_debug.h"

namespace game {

void g_fnSceneCreateGameTrigger_ActorDead(const STriggerParam& p) { CLogicObject::New<CGameTrigger_ActorDead>(p); }
void g_fnSceneCreateGameTrigger_CppDetectTeamInRange(const STriggerParam& p) {
  CLogicObject::New<CGameTrigger_CppDetectTeamInRange>(p);
}
void g_fnSceneCreateGameTrigger_CppDetectActorInRange(const STriggerParam& p) {
  CLogicObject::New<CGameTrigger_CppDetectActorInRange>(p);
}
void g_fnSceneCreateGameTrigger_Parallel(const STriggerParam& p) { CLogicObject::New<CGameTrigger_Parallel>(p); }
void g_fnSceneCreateGameTrigger_Counter(const STriggerParam& p) { CLogicObject::New<CGameTrigger_Counter>(p); }
void g_fnSceneCreateGameTrigger_PlayerEliminated(const STriggerParam& p) {
  CLogicObject::New<CGameTrigger_PlayerEliminated>(p);
}
void g_fnSceneCreateGameTrigger_Cascade(const STriggerParam& p) { CLogicObject::New<CGameTrigger_Cascade>(p); }
// Takes its record by non-const reference, as the facility function does, so the caller must pass
// a modifiable record and not a temporary.
void g_fnSceneCreateBatlleSettle(SSettleParam& p) { g_fnCreateBattleSettleDevice(p); }
void g_fnSceneCreateGameTimer(const STimerParam& p) { CLogicObject::New<CGameTimer>(p); }
void g_fnSceneCreatePveIndexedFacility(SFacilityParam& p) { g_fnCreatePveIndexedFacility(p); }
void g_fnSceneCreateIndexedTeam(const STeamParam& p) { CLogicObject::New<CLogicTeam_Indexed>(p); }
// Has no parameters because the record of a display-only object is never looked at.
void g_fnSceneCreateDisplayOnly() {}
// The condition is a constant false, so each call reports.
void g_fnSceneCreateGuideReferenceObj() { g_fnDebugAssert(false, "Guide object should not be created in server"); }

}  // namespace game
