/*
 * Gives a battle without display its scene grid, logic objects and actor picks, and runs the
 * loading steps that end in a started battle. g_fnBattleFieldLoadData installs the field and then
 * calls its steps in a fixed order. Logic files are read against one table of object kinds, shared
 * by all battles in the process.
 */
#include "game/script/battle/server/battle_glue_server.h"

#include "game/launch_res/common/engine_access.h"
#include "game/script/battle/battle_files.h"
#include "game/script/battle/battle_logic_file.h"
#include "game/script/battle/server/server_scene_factory.h"
#include "game/script/battle/logic_actor.h"
#include "game/script/battle/script_skill.h"

namespace game {

bool CBattleGlueServer::LoadBattleSceneFile(CBattleFieldInstance& field, const std::string& path) {
  return LoadSceneGrid(field, path);
}

void CBattleGlueServer::ResetBattleScene(CBattleFieldInstance& field) { ResetSceneGrid(field); }

namespace {

// The host's kinds: the logic objects at once; display-only objects are read and ignored.
const SceneObjectKinds& ServerSceneObjectKinds() {
  // Built once, on first use: the logic kinds first, then the kinds without logic. emplace keeps
  // an entry that already exists, so a logic kind would win over a display-only one of the same
  // name.
  static const SceneObjectKinds kinds = [] {
    SceneObjectKinds k = g_fnLogicSceneObjectKinds();
    const SceneObjectPrepare display_only = [](const ValueTable&, std::string&) {
      return std::optional<SceneObjectCreate>(g_fnSceneCreateDisplayOnly);
    };
    for (const char* kind : {"ScopeDisplayer", "CircileProgress", "MarchingIndicator", "PlayerPosition", "MissionBoard",
                             "SendArmyCamaraPosition"})
      k.emplace(kind, display_only);
    // Reading such an object succeeds; the assertion fails only when the returned creator is run.
    k.emplace("GuideReferenceObj", [](const ValueTable&, std::string&) {
      return std::optional<SceneObjectCreate>(g_fnSceneCreateGuideReferenceObj);
    });
    return k;
  }();
  return kinds;
}

}  // namespace

void CBattleGlueServer::LoadBattleLogicFile(CBattleFieldInstance&, const std::string& name) {
  g_fnLoadBattleLogicObjects(name, ServerSceneObjectKinds());
}

void CBattleGlueServer::CleanBattleFieldData(CBattleFieldInstance& field) {
  // Resets the logic to an empty state of the same grid size; width and height are read before
  // Reset begins.
  const auto& g = field.logic().Grid();
  field.logic().Reset(g.Width(), g.Height());
}

CLogicActor* CBattleGlueServer::GetMatchActorInWorld(double x, double y, const std::function<bool(CLogicActor&)>& filter,
                                                     int camp_id, int select_flag, int64_t target_type) {
  auto& logic = g_fnGetBattleField()->logic();
  // The first actor to pass both tests wins, so the order of the picked handles decides between
  // overlapping actors. The filter sees only actors that are selectable for this camp.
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
  // Must come first: later steps such as g_fnInitializeScriptSkillData take no field and work on
  // the installed one.
  g_fnSetBattleField(&field);
  field.SetInitData(std::move(init_data), std::move(result_callback));
  field.LoadSceneFile();
  field.InitBattleLog();
  field.InitStatistics();
  field.LoadLogicFile();
  field.LoadForbiddenFile();
  field.LoadUnitData();
  field.LoadUnitInstance();
  // The script-skill tables have to exist before field skills are loaded and the battle starts.
  g_fnInitializeScriptSkillData();
  field.LoadFieldSkillData();
  field.StartBattle();
}

}  // namespace game
