/*
 * Joins the battle logic to the client's display, camera, sounds and screens. The glue loads a
 * scene in a fixed order: grid, camera, then the display is attached to the logic. The objects of
 * a logic file are checked while it is read and mostly created later, as steps of the running
 * loader. The free functions find the running battle through the battle state, which can be null,
 * and many of them then do nothing. The view camera and the start camera hand position and zoom to
 * each other through the battle data.
 */
#include "game/script/battle/client/battle_client.h"

#include <cstdio>
#include <set>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/audio.h"
#include "game/login_res/common/record_text.h"
#include "game/login_res/common/script_config.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_logic_file.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/client/battle_displayers.h"
#include "game/script/battle/logic_actor.h"
#include "game/script/battle/logic_team.h"
#include "game/script/battle/script_skill_table.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_client.h"
#include "game/script/game_state_battle.h"
#include "game/script/main_camera.h"
#include "game/script/object_base/game_object.h"

namespace game {

// --- the glue ---

bool CBattleGlueClient::LoadBattleSceneFile(CBattleFieldInstance& field, const std::string& path) {
  // The grid comes first because the camera's border below is worked out from its size. Its result
  // alone is returned: a configuration that fails to read or parse prints a line but does not fail
  // the load.
  const bool ok = LoadSceneGrid(field, path);
  // Without a battle camera the configuration is not read at all, and the detection zoom keeps its
  // earlier value.
  if (CMainCamera* camera = g_fnGetBattleCamera()) {
    if (const auto text = Eng().ReadResource(path)) {
      std::string why;
      if (const auto config = engine::ParseBattleSceneConfig(*text, &why)) {
        CMainCameraInfo info;
        info.zoom = config->zoom;
        info.min_zoom = config->zoom_min;
        info.max_zoom = config->zoom_max;
        info.world_position = {config->camera_x, config->camera_y};
        const auto& grid = field.logic().Grid();
        info.border_min = {0, 0};
        // Grid cells are turned into world units at 24 a cell, so a grid of 100 by 80 gives a
        // border of 2400 by 1920.
        info.border_max = {grid.Width() * 24.0, grid.Height() * 24.0};
        camera->InitViaInfo(info);
        detect_zoom_ = config->detect_zoom;
      } else {
        Eng().console().Line("CBattleGlueClient: scene " + path + " is refused: " + why);
      }
    } else {
      Eng().console().Line("CBattleGlueClient: scene " + path + " does not read");
    }
  }
  g_fnGetBattleDisplay().Attach(&field.logic());
  return ok;
}

void CBattleGlueClient::ResetBattleScene(CBattleFieldInstance& field) {
  // Detached first, so that the display is not tied to the field while its grid is being reset,
  // and attached again once the grid stands.
  g_fnGetBattleDisplay().Attach(nullptr);
  ResetSceneGrid(field);
  g_fnGetBattleDisplay().Attach(&field.logic());
}

namespace {

// The creation as a step of the running loader, inserted after the logic-file step and the
// objects before it; at once without a loader or battle state.
void Queue(SceneObjectCreate create) {
  CGameStateBattle* state = g_fnGetBattleState();
  // A loader that has already ended counts as none, and the object is then created on the spot.
  if (state && CCommandExecutor_Get() && !CCommandExecutor_Get()->Ended())
    CCommandExecutor_AddCommand(state->Step(std::move(create)));
  else
    create();
}

// Splits the work in two: the parameters are checked at once, so a bad object is refused with its
// reason while the file is read, and only the creation is put off to a loader step.
SceneObjectPrepare Queued(SceneObjectPrepare prepare) {
  return [prepare = std::move(prepare)](const ValueTable& params, std::string& why) -> std::optional<SceneObjectCreate> {
    std::optional<SceneObjectCreate> create = prepare(params, why);
    if (!create) return std::nullopt;
    // The creation is held by value, since the step may run after the prepared parameters have
    // gone out of scope. Each call hands Queue a copy, so the held one stays usable.
    return SceneObjectCreate([create = std::move(*create)] { Queue(create); });
  };
}

// Wraps a creation that needs no parameters: it ignores the table, refuses nothing and bypasses
// Queue.
SceneObjectPrepare Now(SceneObjectCreate create) {
  return [create = std::move(create)](const ValueTable&, std::string&) { return std::optional<SceneObjectCreate>(create); };
}

void ReadMissionBoard(CSceneParamReader& r, SMissionBoardParam& p) {
  r.Int("mission_id", p.mission_id);
  for (int i = 0; i < 5; ++i) {
    SMissionStepParam step;
    // Names in the file count from 1 and the array from 0, so step_param_1 fills element 0 and
    // step_param_5 element 4. A step that is not given leaves its element as it was.
    const bool given = r.Nested("step_param_" + std::to_string(i + 1), [&](CSceneParamReader& s) {
      s.Int("activate_signal", step.activate_signal);
      s.Int("complete_signal", step.complete_signal);
      s.Int("fail_signal", step.fail_signal);
      s.Int("reset_signal", step.reset_signal);
      s.Int("add_signal", step.add_signal);
      s.Int("sub_signal", step.sub_signal);
      s.Int("target_count", step.target_count);
    });
    if (given) p.step_param[i] = step;
  }
}

struct SCameraPosition {
  double x = 0, y = 0;
};

// For kinds that exist for display only: the creation prints a line naming the class and makes no
// object.
SceneObjectPrepare NotDisparted(const std::string& object) {
  return Now([line = "Has not dispart the logic and the display of object:" + object] { Eng().console().Line(line); });
}

// The client's g_fnSceneCreate<kind> functions by kind: every object but the display-only ones
// is created by a loader step of its own.
const SceneObjectKinds& ClientSceneObjectKinds() {
  // Built once, on the first call, and shared by later loads. The entries therefore must not
  // capture anything that belongs to one battle; they look up the battle state when they run.
  static const SceneObjectKinds kinds = [] {
    SceneObjectKinds k;
    for (const auto& [kind, prepare] : g_fnLogicSceneObjectKinds()) k.emplace(kind, Queued(prepare));
    k.emplace("MissionBoard", Queued(g_fnSceneObjectKind<SMissionBoardParam>(
                                  ReadMissionBoard, [](const SMissionBoardParam& p) { g_fnCreateBattleMission(p); })));
    k.emplace("SendArmyCamaraPosition",
              Queued(g_fnSceneObjectKind<SCameraPosition>(
                  [](CSceneParamReader& r, SCameraPosition& p) { r.Position("position", p.x, p.y); },
                  [](const SCameraPosition& p) { g_CreateSendArmyCamaraPosition(p.x, p.y); })));
    k.emplace("ScopeDisplayer", NotDisparted("CScopeDisplayer"));
    k.emplace("CircileProgress", NotDisparted("CCircleProgress"));
    k.emplace("MarchingIndicator", NotDisparted("CMarchingIndicator"));
    // Accepted as a known kind, but it creates nothing and takes no loader step.
    k.emplace("PlayerPosition", Now([] {}));
    return k;
  }();
  return kinds;
}

}  // namespace

void CBattleGlueClient::LoadBattleLogicFile(CBattleFieldInstance&, const std::string& name) {
  Eng().console().Line("g_fnLoadBattleLogicFile = function(logic_file)");
  Eng().console().Line(name);
  g_fnLoadSceneObject(name);
}

bool g_fnLoadSceneObject(const std::string& name) { return g_fnLoadBattleLogicObjects(name, ClientSceneObjectKinds()); }

void g_CreateSendArmyCamaraPosition(double x, double y) {
  CGameStateBattle* state = g_fnGetBattleState();
  g_fnDebugAssert(state != nullptr && state->battle_data(), "g_CreateSendArmyCamaraPosition: no battle");
  // This is where g_fnBattleSetBattleStartCamera later takes its position from. The last writer
  // wins, and g_fnBattleSetViewCamera writes the same field.
  if (state && state->battle_data()) state->battle_data()->camera_pos = std::pair{x, y};
}

void CBattleGlueClient::CleanBattleFieldData(CBattleFieldInstance& field) {
  engine::BattleDisplay& display = g_fnGetBattleDisplay();
  // The display is detached only if it shows this very field, so cleaning one field leaves the
  // display of another alone.
  if (display.logic() == &field.logic()) display.Attach(nullptr);
  const auto& g = field.logic().Grid();
  // The logic is reset to its own present width and height, so the field keeps its size.
  field.logic().Reset(g.Width(), g.Height());
}

std::string CBattleGlueClient::GetPlayerId(const CBattleFieldInstance& field) const {
  return field.init_battle_data().player_id;
}

std::optional<int64_t> CBattleGlueClient::GetSlotActorId(int64_t slot_id) const {
  CGameStateBattle* state = g_fnGetBattleState();
  g_fnDebugAssert(state != nullptr, "g_fnGetSlotActorId: no battle state");
  if (!state) return std::nullopt;
  return state->GetSlotActorId(slot_id);
}

void CBattleGlueClient::SendGameEvent(int event_id, const engine::EventArgs& args) { Raise(event_id, args); }

void CBattleGlueClient::LogicObjectPlaySoundGroup(const std::string& group, const CLogicObject& object) {
  const std::shared_ptr<CGameObject> display = g_fnGetDisplayObject(&object);
  // The sound group is added to the display object's list. For a logic object that has no display
  // object the request is dropped.
  if (display && display->GetObject()) display->GetObject()->sound_groups.emplace_back(group, false, false);
}

void CBattleGlueClient::BattleEndSetSoldierCannotMove(CBattleFieldInstance& field) {
  // 24 characters are enough: the prefix takes 2, the 64-bit hash 16 digits and the terminator 1,
  // which makes 19.
  char hash[24];
  std::snprintf(hash, sizeof hash, "0x%016llx", static_cast<unsigned long long>(field.logic().StateHash()));
  // Must be taken before the freeze below, which changes attributes of logic actors. Frame, seed
  // and hash then describe the battle as it ended.
  settlement_ = "frame " + std::to_string(field.logic().Frame()) + " seed " + std::to_string(field.logic().Random().Seed()) +
                " hash " + hash;
  g_fnBattleEndSetSoldierCannotMove();
}

// Returns the first actor under the point that passes, in the order PickAllAt gives them. The
// filter is called without a test, so it must hold a function, and it sees only actors that passed
// the other checks.
CLogicActor* CBattleGlueClient::GetMatchActorInWorld(double x, double y, const std::function<bool(CLogicActor&)>& filter,
                                                     int camp_id, int select_flag, int64_t target_type) {
  CBattleLogicScene* field = g_fnGetBattleField();
  if (!field) return nullptr;
  for (LogicHandle h : field->logic().PickAllAt(x, y, target_type, camp_id)) {
    CLogicActor* actor = CLogicActor::GetActor(h);
    // An actor without a display object is passed over, even if the logic would allow its
    // selection.
    if (!actor || !actor->SelectableCheck(camp_id, select_flag) || !g_fnGetDisplayObject(actor)) continue;
    if (filter(*actor)) return actor;
  }
  return nullptr;
}

void CBattleGlueClient::LogicActorPlayCurveAnim(const CLogicActor& actor, const std::string& path) {
  const std::shared_ptr<CGameObject> display = g_fnGetDisplayObject(&actor);
  if (display && display->GetObject()) display->GetObject()->curves.push_back({path, false, false});
}

void CBattleGlueClient::PlaySfx(const std::string& sound) { g_audio.fnPlaySfx(sound); }

void CBattleGlueClient::ToolTip(const std::string& text_key) { g_fnToolTipTitle(2, g_fnStringFormat(text_key)); }

std::unique_ptr<CForbiddenZoneDisplayerBase> CBattleGlueClient::CreateForbiddenZoneDisplayer() {
  return std::make_unique<CForbiddenZoneDisplayer>();
}

void CBattleGlueClient::PreloadActorResource(int64_t actor_id, int camp_id,
                                             const std::optional<std::vector<int64_t>>& skills) {
  if (actor_id <= 0) return;
  const WovRecordPtr row = wov_actor->GetData(actor_id);
  const WovRecordPtr art = wov_actor_art->GetData(row->GetInt("Art_Id").value_or(0));
  if (!row || !art) return;
  const std::string ally(art->GetString("Ally_Resource_Id").value_or(""));
  const std::string enemy(art->GetString("Enemy_Resource_Id").value_or(""));
  // Camp 0 loads both resources, or just one when they are the same. For another camp the relation
  // to the local player's camp decides: hostile takes the enemy resource, everything else the ally
  // one.
  if (camp_id == 0) {
    g_fnPreloadActionProxy(ally);
    if (enemy != ally) g_fnPreloadActionProxy(enemy);
  } else if (g_fnCampRelation(camp_id, GetPlayerCampId()) == engine::battle::CampRelation::Hostile) {
    g_fnPreloadActionProxy(enemy);
  } else {
    g_fnPreloadActionProxy(ally);
  }
  // A given list replaces the skills of the actor's record. An empty list that is given therefore
  // preloads none of them, while no list falls back to the record.
  g_fnPreloadSkillArray(skills ? *skills : g_fnActorRowSkills(*row));
  // The skills for birth and death come from the art record and are preloaded whichever list was
  // used above. An absent column or an id of 0 means there is none.
  for (const char* column : {"Skill_Born", "Skill_Dead"})
    if (const int64_t skill = art->GetInt(column).value_or(0); skill > 0) g_fnPreloadSkill(skill);
}

// --- the running battle ---

CGameStateBattle* g_fnGetBattleState() {
  if (!g_game_client || !g_game_client->state_mgr) return nullptr;
  return dynamic_cast<CGameStateBattle*>(g_game_client->GetGameState(EGameState::Battle));
}

CMainCamera* g_fnGetBattleCamera() {
  CGameStateBattle* state = g_fnGetBattleState();
  return state ? state->GetCamera() : nullptr;
}

engine::BattleDisplay& g_fnGetBattleDisplay() { return Eng().battle_display(); }

// Goes from the logic object to its handle, from there to the display handle, and then to the
// wrapper. Each link may be missing and gives null, so callers test the result before use.
std::shared_ptr<CGameObject> g_fnGetDisplayObject(const CLogicObject* object) {
  if (!object || !object->GetHandle()) return nullptr;
  const engine::ObjectHandle display = g_fnGetBattleDisplay().DisplayOf(*object->GetHandle());
  return display ? CGameObject::FindByHandle(display) : nullptr;
}

// Packs two sets of flags into one number: camp flags 5 and actor flags 2 give 2 * 65536 + 5 =
// 131077. Camp flags must stay below 65536, or they run into the actor flags.
int64_t g_fnCalcActorFlag(int64_t camp_flags, int64_t actor_flags) { return actor_flags * 65536 + camp_flags; }

void g_fnPreloadActionProxy(const std::string& art_resource) { Eng().scene_resources().PreloadArt(art_resource); }
void g_fnPreloadSkill(int64_t skill_id) {
  Eng().scene_resources().PreloadSkill(skill_id);
  // The skill's preload callback loads what it will make; a skill whose preload leads back to it
  // is not preloaded twice over.
  static std::set<int64_t> running;
  CBattleLogicScene* field = g_fnGetBattleField();
  const engine::battle::SkillDef* skill = field ? field->logic().Skill(skill_id) : nullptr;
  // If skill 10 preloads 11 and 11 leads back to 10, the second call for 10 still asks for its
  // scene resources above, but stops here instead of running the callback again. Without a field
  // the callbacks are not run at all.
  if (!skill || skill->preload.empty() || running.count(skill_id)) return;
  const ScriptSkillFn fn = g_fnFindScriptSkill(skill->preload);
  if (!fn) {
    Eng().console().Line("battle skill " + std::to_string(skill_id) + ": preload \"" + skill->preload +
                         "\" is no script skill; nothing preloaded");
    return;
  }
  running.insert(skill_id);
  // Takes the id out again on leaving the function, also when the callback throws. An id left
  // behind would keep this skill's callback from running in later preloads.
  struct Done {
    int64_t id;
    ~Done() { running.erase(id); }
  } done{skill_id};
  fn(skill->args);
}
void g_fnPreloadFieldSkill(int64_t skill_id) { Eng().scene_resources().PreloadFieldSkill(skill_id); }
void g_fnPreloadSkillArray(const std::vector<int64_t>& skills) {
  for (int64_t skill : skills) g_fnPreloadSkill(skill);
}

void g_fnPreloadSkillArray(const msgproto::List<CProtoMessageN32>& records) {
  // A record without a value is passed on as skill 0.
  for (const CProtoMessageN32& record : records) g_fnPreloadSkill(record.Value.value_or(0));
}

int g_fnPlayOnGroundParticle(const std::string& file, double x, double y, double z, double scale_x, double scale_y,
                             double scale_z, double rotation_x, double rotation_y, double rotation_z, double depth,
                             int instance_limit, int limit_mode, bool final_flag) {
  // The braces fill the engine's structure by position, so the order of the values must follow the
  // order of its fields.
  return g_fnGetBattleDisplay().PlayGroundParticle({file,
                                                    {x, y, z},
                                                    {scale_x, scale_y, scale_z},
                                                    {rotation_x, rotation_y, rotation_z},
                                                    depth,
                                                    instance_limit,
                                                    limit_mode,
                                                    final_flag});
}

void g_fnStopParticle(int particle, bool at_once) { g_fnGetBattleDisplay().StopGroundParticle(particle, at_once); }

namespace {
CGameStateBattle& NeedBattleState(const char* who) {
  CGameStateBattle* state = g_fnGetBattleState();
  g_fnDebugAssert(state != nullptr, std::string(who) + ": no battle state");
  return *state;
}
}  // namespace

void g_fnSetBattleInputCallback(BattleInputCallback callback) {
  NeedBattleState("g_fnSetBattleInputCallback").SetLogicInputCallback(std::move(callback));
}

void g_fnSetBattleStateInputScriptCallback(BattleInputCallback callback) {
  NeedBattleState("g_fnSetBattleStateInputScriptCallback").SetUiInputCallback(std::move(callback));
}

void g_fnMimicBattleInput(int kind, int action, int button, double x, double y) {
  NeedBattleState("g_fnMimicBattleInput").MimicInput(kind, action, button, x, y);
}

std::string g_fnPackBattleRecordData(const Value& data) { return g_fnSerializeTableToStr(data); }

std::optional<Value> g_fnParseBattleRecordData(std::string_view data) {
  record_text::Error error;
  std::optional<Value> value = record_text::Parse(data, &error);
  if (!value)
    Eng().console().Line("g_fnParseBattleRecordData: not record data at byte " + std::to_string(error.offset) + ": " +
                         error.what);
  return value;
}

void g_fnSetLogicTeamInputFocus(const CLogicTeam& team) {
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  if (!field) return;
  // The field is told first and independently of the display: a team that has no display object
  // yet still becomes the focus, and its CTeamObject takes this over when it is constructed.
  field->SetInputFocusTeam(&team);
  if (const std::shared_ptr<CGameObject> display = g_fnGetDisplayObject(&team))
    g_fnGetBattleDisplay().SetInputFocus(display->GetHandle());
}

bool g_fnIsLogicTeamInputFocus(const CLogicTeam& team) {
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  // Compares addresses, so only the very same team object counts as the focus, not another one
  // with equal data.
  return field && field->GetInputFocusTeam() == &team;
}

void g_fnBattleSetViewCamera() {
  CMainCamera* camera = g_fnGetBattleCamera();
  CGameStateBattle* state = g_fnGetBattleState();
  if (!camera || !state || !state->battle_data()) return;
  // Read before the zoom is changed below, because the battle data must keep the former zoom for
  // the start camera to return to.
  const double zoom = camera->GetZoom();
  const auto [x, y] = camera->GetPosition();
  const CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  const auto* glue = field ? dynamic_cast<const CBattleGlueClient*>(&field->glue()) : nullptr;
  // The detection zoom of the loaded scene is used when the field runs on the client glue;
  // otherwise the camera supplies its own.
  camera->SetZoom(glue ? glue->detect_zoom() : camera->GetDetectZoom(), false);
  // Puts the camera back at the position read before the zoom, with a time of 0.
  camera->MoveCamera(x, y, 0);
  state->battle_data()->camera_pos = std::make_pair(x, y);
  state->battle_data()->camera_zoom = zoom;
}

void g_fnBattleSetBattleStartCamera() {
  CMainCamera* camera = g_fnGetBattleCamera();
  CGameStateBattle* state = g_fnGetBattleState();
  if (!camera || !state || !state->battle_data()) return;
  const SBattleInitData& data = *state->battle_data();
  const auto [x, y] = data.camera_pos.value_or(camera->GetPosition());
  // Read before the jump to the maximum, or the fallback would yield the maximum zoom instead of
  // the present one. With a stored zoom of 0.8 and a maximum of 1.5, the view jumps to 1.5 and
  // then moves to 0.8.
  const double zoom = data.camera_zoom.value_or(camera->GetZoom());
  camera->SetZoom(camera->GetZoomMax(), false);
  camera->SetZoom(zoom, true, 2);
  camera->MoveCamera(x, y, 0, 2.5);
}

void g_fnCreateBattleMission(const SMissionBoardParam& param) {
  CGameStateBattle* state = g_fnGetBattleState();
  g_fnDebugAssert(state != nullptr, "g_fnCreateBattleMission: no battle state");
  if (state) state->SetBattleMission(param);
}

void g_fnBattleEndSetSoldierCannotMove() {
  CMainCamera* camera = g_fnGetBattleCamera();
  // Without a camera there is no centre to search from, and without a field there are no actors to
  // stop, so nothing is done.
  if (!camera || !g_fnGetBattleField()) return;
  const auto [x, y] = camera->GetPosition();
  using namespace engine::battle;
  for (CLogicActor* actor :
       g_fnGetMatchActorInRange(x, y, 100000, 0, g_fnBattlePlayerCampId(), 0,
                                g_fnCalcActorFlag(kCampHostile | kCampAlly | kCampNeutral, kActorSoldier), false)) {
    // Writes to the attributes of the logic actor, not to its display, which is why the glue
    // records the settlement before it calls this function.
    actor->SetAttrInt(kAttrMoveSpeedBase, 0);
    actor->SetAttrInt(kAttrScoutRange, 0);
  }
}

}  // namespace game
