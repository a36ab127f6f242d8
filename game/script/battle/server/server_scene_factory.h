// The server host's scene-object factory: each function builds its scene object at once from the
// object's parameter record; display-only objects are accepted and ignored.
#pragma once
#include "game/script/battle/game_timer.h"
#include "game/script/battle/game_trigger.h"
#include "game/script/battle/logic_facility.h"
#include "game/script/battle/logic_team.h"
#include "game/script/battle/npc_generator.h"

namespace game {

void g_fnSceneCreateGameTrigger_ActorDead(const STriggerParam& p);
void g_fnSceneCreateGameTrigger_CppDetectTeamInRange(const STriggerParam& p);
void g_fnSceneCreateGameTrigger_CppDetectActorInRange(const STriggerParam& p);
void g_fnSceneCreateGameTrigger_Parallel(const STriggerParam& p);
void g_fnSceneCreateGameTrigger_Counter(const STriggerParam& p);
void g_fnSceneCreateGameTrigger_PlayerEliminated(const STriggerParam& p);
void g_fnSceneCreateGameTrigger_Cascade(const STriggerParam& p);
void g_fnSceneCreateBatlleSettle(SSettleParam& p);
void g_fnSceneCreateGameTimer(const STimerParam& p);
void g_fnSceneCreatePveIndexedFacility(SFacilityParam& p);
void g_fnSceneCreateIndexedTeam(const STeamParam& p);
// Display-only objects.
void g_fnSceneCreateDisplayOnly();
// A tutorial reference object has no place on a server: fails the assertion.
void g_fnSceneCreateGuideReferenceObj();

}  // namespace game
