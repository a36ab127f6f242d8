// The server host's side of a battle: no display, no game events, the local player in camp 1 and
// the init data's role, no enemy slots; scenes come from the resource root's scene grids. And the
// loading of a whole battle in one go.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_glue.h"

namespace game {

class CBattleGlueServer : public CBattleGlue {
 public:
  // A scene file "/scene_config/<name>.xml" is read as its grid "/scene_config/<name>.grid".
  bool LoadBattleSceneFile(CBattleFieldInstance& field, const std::string& path) override;
  void ResetBattleScene(CBattleFieldInstance& field) override;
  // Creates the file's objects at once (battle_logic_file.h); display-only objects do nothing.
  void LoadBattleLogicFile(CBattleFieldInstance& field, const std::string& name) override;
  void CleanBattleFieldData(CBattleFieldInstance& field) override;
  std::string GetPlayerId(const CBattleFieldInstance& field) const override;
  int GetPlayerCampId() const override { return 1; }
  std::optional<int64_t> GetSlotActorId(int64_t) const override { return std::nullopt; }
  void SendGameEvent(int, const engine::EventArgs&) override {}
  void LogicObjectPlaySoundGroup(const std::string&, const CLogicObject&) override {}
  void BattleEndSetSoldierCannotMove(CBattleFieldInstance&) override {}
  // The battle logic's pick at the point: actors whose radius covers it, in ascending handle.
  CLogicActor* GetMatchActorInWorld(double x, double y, const std::function<bool(CLogicActor&)>& filter, int camp_id,
                                    int select_flag, int64_t target_type) override;
  void LogicActorPlayCurveAnim(const CLogicActor&, const std::string&) override {}
  void PlaySfx(const std::string&) override {}
  void ToolTip(const std::string&) override {}
  std::unique_ptr<CForbiddenZoneDisplayerBase> CreateForbiddenZoneDisplayer() override { return nullptr; }
  void PreloadActorResource(int64_t, int, const std::optional<std::vector<int64_t>>&) override {}
};

// Sets the init data and result callback and runs every loading step in order, then starts the
// battle. The field is installed for g_fnGetBattleField from here on.
void g_fnBattleFieldLoadData(CBattleFieldInstance& field, std::shared_ptr<SBattleInitData> init_data,
                             CBattleFieldInstance::ResultCallback result_callback);

}  // namespace game
