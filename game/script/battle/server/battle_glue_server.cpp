#include "game/script/battle/server/battle_glue_server.h"

#include "game/launch_res/common/engine_access.h"
#include "game/script/battle/battle_files.h"
#include "game/script/battle/logic_actor.h"
#include "game/script/battle/script_skill.h"

namespace game {

bool CBattleGlueServer::LoadBattleSceneFile(CBattleFieldInstance& field, const std::string& path) {
  return LoadSceneGrid(field, path);
}

void CBattleGlueServer::ResetBattleScene(CBattleFieldInstance& field) { ResetSceneGrid(field); }

void CBattleGlueServer::LoadBattleLogicFile(CBattleFieldInstance&, const std::string& name) {
  Eng().console().Line("CBattleGlueServer: logic file " + name + " is not read; the host has no scene-object loader");
}

void CBattleGlueServer::CleanBattleFieldData(CBattleFieldInstance& field) {
  const auto& g = field.logic().Grid();
  field.logic().Reset(g.Width(), g.Height());
}

CLogicActor* CBattleGlueServer::GetMatchActorInWorld(double x, double y, const std::function<bool(CLogicActor&)>& filter,
                                                     int camp_id, int select_flag, int64_t target_type) {
  auto& logic = g_fnGetBattleField()->logic();
  for (LogicHandle h : logic.PickAllAt(x, y, target_type, camp_id)) {
    CLogicActor* actor = CLogicActor::GetActor(h);
    if (!actor || !actor->SelectableCheck(camp_id, select_flag)) continue;
    if (filter(*actor)) return actor;
  }
  return nullptr;
}

std::string CBattleGlueServer::GetPlayerId(const CBattleFieldInstance& field) const {
  return field.init_battle_data().player_id;
}

void g_fnBattleFieldLoadData(CBattleFieldInstance& field, std::shared_ptr<SBattleInitData> init_data,
                             CBattleFieldInstance::ResultCallback result_callback) {
  g_fnSetBattleField(&field);
  field.SetInitData(std::move(init_data), std::move(result_callback));
  field.LoadSceneFile();
  field.InitBattleLog();
  field.InitStatistics();
  field.LoadLogicFile();
  field.LoadForbiddenFile();
  field.LoadUnitData();
  field.LoadUnitInstance();
  g_fnInitializeScriptSkillData();
  field.LoadFieldSkillData();
  field.StartBattle();
}

}  // namespace game
