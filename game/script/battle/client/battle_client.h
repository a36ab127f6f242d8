// The client's side of a battle: the glue the battle field calls (scene and grid, the display
// scene, the local player, enemy slots, events, sounds, the pick, the end-of-battle freeze) and
// the global functions the battle code and the battle screens reach the running battle by.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/battle_display.h"
#include "game/login_res/common/msgprotoclass/base.h"
#include "game/login_res/common/value.h"
#include "game/script/battle/battle_glue.h"
#include "game/script/battle/client/battle_context.h"
#include "game/script/battle/client/battle_mission.h"

namespace game {

class CGameStateBattle;
class CMainCamera;
class CGameObject;
class CLogicObject;
class CLogicTeam;

class CBattleGlueClient : public CBattleGlue {
 public:
  // The grid, then the scene's configuration into the battle camera (a bad one: a console line,
  // the camera as it was), then the display scene shows the field.
  bool LoadBattleSceneFile(CBattleFieldInstance& field, const std::string& path) override;
  void ResetBattleScene(CBattleFieldInstance& field) override;
  // Prints the two lines of the load, then g_fnLoadSceneObject.
  void LoadBattleLogicFile(CBattleFieldInstance& field, const std::string& name) override;
  void CleanBattleFieldData(CBattleFieldInstance& field) override;
  std::string GetPlayerId(const CBattleFieldInstance& field) const override;
  int GetPlayerCampId() const override { return 1; }
  std::optional<int64_t> GetSlotActorId(int64_t slot_id) const override;
  void SendGameEvent(int event_id, const engine::EventArgs& args) override;
  void LogicObjectPlaySoundGroup(const std::string& group, const CLogicObject& object) override;
  void BattleEndSetSoldierCannotMove(CBattleFieldInstance& field) override;
  CLogicActor* GetMatchActorInWorld(double x, double y, const std::function<bool(CLogicActor&)>& filter, int camp_id,
                                    int select_flag, int64_t target_type) override;
  void LogicActorPlayCurveAnim(const CLogicActor& actor, const std::string& path) override;
  void PlaySfx(const std::string& sound) override;
  void ToolTip(const std::string& text_key) override;
  std::unique_ptr<CForbiddenZoneDisplayerBase> CreateForbiddenZoneDisplayer() override;
  void PreloadActorResource(int64_t actor_id, int camp_id, const std::optional<std::vector<int64_t>>& skills) override;
  // The scene configuration's detection zoom.
  double detect_zoom() const { return detect_zoom_; }
  // The settlement as the logic stood before the freeze: "frame F seed S hash 0x...".
  const std::string& settlement() const { return settlement_; }

 private:
  double detect_zoom_ = 0.5;
  std::string settlement_;
};

// Reads the logic file "/battle_logic/<name>" and queues one loader step per object, in file
// order (timers, triggers, the victory rules, the mission board ...); a bad file queues nothing.
bool g_fnLoadSceneObject(const std::string& name);
// The battle data's camera start position.
void g_CreateSendArmyCamaraPosition(double x, double y);

// The battle state; null without a game client.
CGameStateBattle* g_fnGetBattleState();
// The running battle's camera; null between battles.
CMainCamera* g_fnGetBattleCamera();
engine::BattleDisplay& g_fnGetBattleDisplay();
// The display-object wrapper of the logic object; null for none.
std::shared_ptr<CGameObject> g_fnGetDisplayObject(const CLogicObject* object);
// Actor flags x 65536 + camp flags.
int64_t g_fnCalcActorFlag(int64_t camp_flags, int64_t actor_flags);

void g_fnPreloadActionProxy(const std::string& art_resource);
void g_fnPreloadSkill(int64_t skill_id);
void g_fnPreloadFieldSkill(int64_t skill_id);
void g_fnPreloadSkillArray(const std::vector<int64_t>& skills);
// Skill records: each record's Value.
void g_fnPreloadSkillArray(const msgproto::List<CProtoMessageN32>& records);

// A particle on the battle scene's ground at (x, y, z), scaled and rotated; its handle.
int g_fnPlayOnGroundParticle(const std::string& file, double x, double y, double z, double scale_x, double scale_y,
                             double scale_z, double rotation_x, double rotation_y, double rotation_z, double depth = 0,
                             int instance_limit = -1, int limit_mode = engine::kParticleReplay, bool final_flag = false);
void g_fnStopParticle(int particle, bool at_once = false);

// The battle state's second input callback (after the screens', before the camera).
void g_fnSetBattleInputCallback(BattleInputCallback callback);
// The battle state's first input callback, the screens'.
void g_fnSetBattleStateInputScriptCallback(BattleInputCallback callback);
// An input as if the player had made it, routed as the state routes input.
void g_fnMimicBattleInput(int kind, int action, int button, double x, double y);
// Replay data as record text, and back; none (with a console line) for text that is not.
std::string g_fnPackBattleRecordData(const Value& data);
std::optional<Value> g_fnParseBattleRecordData(std::string_view data);

void g_fnSetLogicTeamInputFocus(const CLogicTeam& team);
bool g_fnIsLogicTeamInputFocus(const CLogicTeam& team);

// Zooms to the detection zoom at once and stores the camera's position and former zoom in the
// battle data.
void g_fnBattleSetViewCamera();
// From the maximum zoom to the stored zoom (speed 2), and to the stored position (2.5 s).
void g_fnBattleSetBattleStartCamera();
// The mission board of the running battle (the battle state's).
void g_fnCreateBattleMission(const SMissionBoardParam& param);
// The battle's soldiers of every camp within 100000 of the camera stop moving and scouting.
void g_fnBattleEndSetSoldierCannotMove();

}  // namespace game
