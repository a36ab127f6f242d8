/*
 * Lets the player arrange an army's troops on a battlefield opened only for that purpose, and
 * draws stored arrangements as a preview image. StartSetting builds a battle context and enters
 * the battle state; the load callback then makes one team per troop, and the input callback turns
 * taps and strokes into a new place or shape for the focused team. Exit sends the soldiers'
 * positions if asked, and Clean ends the edit. The preview needs no open edit: it reads the
 * positions stored with the heroes.
 */
#include "game/script/pvp/pvp_formation_mgr.h"

#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/common/launch_enum.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/script/army/army_info_mgr.h"
#include "game/script/battle/battle_enum.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/battle_parameter.h"
#include "game/script/battle/client/actor_object.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/battle/client/battle_input.h"
#include "game/script/battle/logic_actor.h"
#include "game/script/battle/logic_team.h"
#include "game/script/common/game_wov.h"
#include "game/script/common/static_render_target.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/main_camera.h"
#include "game/script/object_base/action_object.h"
#include "game/script/player/player_attribute.h"

namespace game {

namespace {

constexpr const char* kNationWar = "/scene_config/nation_war.xml";

std::string RoleId() {
  const CPlayerAttribute* player = game_client::Find(&CGameClient::player_attribute);
  return player ? player->GetRoleIdString() : std::string("0");
}

const CHeroInfo* OwnedHero(int64_t id) {
  const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
  return heroes ? heroes->GetHeroInfoHaveGotById(id) : nullptr;
}

const SAdjustArmy* AdjustArmy(int64_t army_id) {
  const CArmyInfoMgr* armies = game_client::Find(&CGameClient::mgr_army_info);
  return armies ? armies->GetAdjustArmyInfoById(army_id) : nullptr;
}

// The slots of the army that have a troop: a hero and a soldier kind, in slot order.
std::vector<const CArmyHeroInfo*> Troops(const SAdjustArmy* army) {
  // The pointers lead into the army's own slot table, so the result is for immediate use and must
  // not be kept while the army can change.
  std::vector<const CArmyHeroInfo*> out;
  if (!army) return out;
  for (const auto& [slot, info] : army->army_hero)
    if (info.HaveHero() && info.GetSoldierInfo()) out.push_back(&info);
  return out;
}

bool Is(int value, EInputType type) { return value == static_cast<int>(type); }

// The own-side model of a soldier kind: actor row -> Art_Id -> art row -> Ally_Resource_Id (a
// model named by text is made from its art id). None when a row or the column is missing.
std::optional<int> Model(int64_t actor_id) {
  const WovRecordPtr actor = wov_actor && wov_actor->IsDataValid(actor_id) ? wov_actor->GetDataSafe(actor_id) : nullptr;
  const std::optional<int64_t> art = actor ? actor->GetInt("Art_Id") : std::nullopt;
  const WovRecordPtr row = art && wov_actor_art && wov_actor_art->IsDataValid(*art) ? wov_actor_art->GetDataSafe(*art) : nullptr;
  const std::optional<int64_t> number = row ? row->GetInt("Ally_Resource_Id") : std::nullopt;
  // A row without a number still counts if the column holds text. With art id 301, a column of
  // 5012 gives model 5012, and a text gives 301. Past this test the art id is certain to be set,
  // so reading it below is valid.
  if (!number && (!row || row->GetString("Ally_Resource_Id").value_or("").empty())) return std::nullopt;
  return static_cast<int>(number.value_or(*art));
}

// What the render target takes: the engine handle of a game object.
struct DrawnObject {
  int64_t handle;
  int64_t GetObject() const { return handle; }
};

}  // namespace

CPvpFormationMgr::CPvpFormationMgr() {
  // Leaving the battle by another road than Exit (a disconnection) cleans the edit too.
  on_leave_ = Eng().events().Register(EVTID::GAME_STATE_BATTLE_ON_LEAVE, [this](int, const engine::EventArgs&) {
    if (IsEditing()) Clean();
  });
}

// The registered callback captures this object, so it must be removed before the object goes. The
// engine is tested first because it may already be gone at shutdown.
CPvpFormationMgr::~CPvpFormationMgr() {
  if (IsEditing()) Clean();
  if (engine::Engine::Exists()) Eng().events().Unregister(on_leave_);
}

// Looked up by id at each call, so no army pointer is kept; null when no army is being edited or
// the id is not found.
const SAdjustArmy* CPvpFormationMgr::GetArmyInfo() const { return army_id_ ? AdjustArmy(*army_id_) : nullptr; }

// Describes a battle whose units exist only to be placed. It reads the army through army_id_, so
// that must be set first; without an army the unit list is empty.
BattleContextPtr CPvpFormationMgr::MakeContext() const {
  auto context = std::make_shared<CBattleContext>();
  SBattleInitData& data = *context->battle_data;
  data.player_id = RoleId();
  data.scene_file = data.forbidden_file = std::string(kNationWar);
  data.type = EBattleType::PvpFormation;
  data.forbidden_show = true;
  data.battle_syn_id = 0;
  data.battle_random_seed = 0;
  data.energy_init = 0;
  data.unit_instance_init.emplace();
  auto& units = data.unit_data_init.emplace();
  for (const CArmyHeroInfo* troop : Troops(GetArmyInfo())) {
    CProtoBattleSoldier unit;
    unit.HeroTid = static_cast<int32_t>(troop->GetHeroId());
    unit.ActorId = static_cast<int32_t>(troop->GetSoldierInfo()->GetActorId());
    // The full troop size is used, so the edit covers a place for each soldier the troop can have.
    unit.ActorNum = static_cast<int32_t>(troop->GetMaxSoldierNum());
    unit.PlayerId = data.player_id;
    unit.CampId = 1;
    CProtoBattleAttr& a = unit.BattleAttr;
    // One hit point, and zero attack, sight and speed: the units serve as markers to be arranged.
    a.MaxHp = 1;
    a.AttackRange = a.Sight = a.Attack = a.MoveSpeed = a.Defense = a.MinAttackRange = a.DefenseType = 0;
    a.AttackFrequency = a.MaxAttackFrequency = 1;
    units.push_back(std::move(unit));
  }
  // The manager is looked up at each call: the battle may outlive a game load.
  context->func_load_callback = [] {
    if (CPvpFormationMgr* mgr = game_client::Find(&CGameClient::pvp_formation_mgr)) mgr->CreateTroops();
  };
  context->actor_creating_callback = [](CActorObject& object) {
    if (CLogicActor* actor = object.GetLogicActor())
      actor->SetFaceOrientation(static_cast<int>(engine::battle::Orientation::Right));
  };
  context->logic_input_callback = [](int kind, int action, int button, double x, double y) {
    CPvpFormationMgr* mgr = game_client::Find(&CGameClient::pvp_formation_mgr);
    return mgr && mgr->HandleInput(kind, action, button, x, y);
  };
  return context;
}

// The order matters. The army id comes first because MakeContext reads it, and the state change
// comes last because loading the battle calls CreateTroops, which needs the open edit and an empty
// team table.
void CPvpFormationMgr::StartSetting(int64_t army_id) {
  army_id_ = army_id;
  BattleContextPtr context = MakeContext();
  g_fnDebugAssert(!custom_formation_generator_, "CPvpFormationMgr_StartSetting: an edit is open");
  custom_formation_generator_ = std::make_unique<CCustomFormationGenerator>();
  table_team_.clear();
  focus_team_hero_id_.reset();
  process_input_ = try_formating_ = false;
  game_client::Client().EnterGameState(EGameState::Battle, context);
}

// Runs when the battle has loaded. It makes a team for each of the player's units, puts the
// soldiers at the hero's stored positions and finally lets all teams settle together.
void CPvpFormationMgr::CreateTroops() {
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  if (!field || !IsEditing()) return;
  const std::string role = field->GetPlayerId();
  using namespace engine::battle;
  for (CBattleUnitData* unit : field->GetUnitDataArray(role)) {
    CLogicTeam* team = field->CreateTeam(role, unit->GetUnitId(), true, nullptr, 0, 0, nullptr, std::nullopt);
    if (!team) continue;
    const CHeroInfo* hero = OwnedHero(unit->GetHeroId());
    const std::vector<std::pair<int64_t, int64_t>> none;
    const auto& stored = hero ? hero->GetPositionArray() : none;
    // Soldiers beyond the stored list start at the origin: with 10 soldiers and 8 stored
    // positions, numbers 0 to 7 get theirs and 8 and 9 get (0, 0). The first soldier that cannot
    // be created ends the loop, and the team keeps those already made.
    for (int64_t i = 0; i < unit->GetActorNum(); ++i) {
      const bool kept = i < static_cast<int64_t>(stored.size());
      const double x = kept ? static_cast<double>(stored[i].first) : 0;
      const double y = kept ? static_cast<double>(stored[i].second) : 0;
      if (!field->CreateTeamActor(*team, x, y, true, -1)) break;
    }
    team->ResetOffset();
    for (CLogicActor* actor : team->GetActorArray()) {
      actor->SetOccupiedMask(kGridEdge | kGridImpassable | kGridUnaccessible | kGridLanding | kGridOccupied);
      actor->SetOccupiedFlag(kGridLanding);
    }
    // The id is stored and not the pointer; GetTeam resolves it at each use.
    table_team_[unit->GetHeroId()] = team->GetTeamId();
  }
  ReformAll();
}

// Null for a hero without a team, and also when the stored id leads to an object that is not a
// team.
CLogicTeam* CPvpFormationMgr::GetTeam(int64_t hero_id) const {
  const auto it = table_team_.find(hero_id);
  return it == table_team_.end() ? nullptr : dynamic_cast<CLogicTeam*>(CLogicObject::GetScriptObject(it->second));
}

// The teams are collected in the army's slot order, not in the order of the team table, and
// reformed in one call.
void CPvpFormationMgr::ReformAll() const {
  std::vector<CLogicTeam*> teams;
  for (const CArmyHeroInfo* troop : Troops(GetArmyInfo()))
    if (CLogicTeam* team = GetTeam(troop->GetHeroId())) teams.push_back(team);
  CLogicTeam::Reform(teams);
}

// A hero without a team counts as no focus. Setting the same focus again returns early and leaves
// a stroke in progress alone; a real change cancels it, so the points drawn for one team cannot
// shape another.
void CPvpFormationMgr::SetFocusTeam(std::optional<int64_t> hero_id) {
  if (hero_id && !GetTeam(*hero_id)) hero_id.reset();
  if (hero_id == focus_team_hero_id_) return;
  process_input_ = try_formating_ = false;
  if (custom_formation_generator_) custom_formation_generator_->Cancel();
  focus_team_hero_id_ = hero_id;
}

// Formation points are kept in world coordinates; without a camera the screen values are used as
// they are. The generator must exist, which HandleInput checks through IsEditing.
void CPvpFormationMgr::AppendSample(double x, double y) {
  const CMainCamera* camera = g_fnGetBattleCamera();
  const auto [wx, wy] = camera ? camera->ScreenToWorldPos(x, y) : std::pair<double, double>{x, y};
  custom_formation_generator_->AppendPoint(wx, wy);
}

// Follows one press from down to up. process_input_ means that a press is being followed,
// try_formating_ that it has not yet moved far enough to be a stroke. Moves and releases without
// an accepted press are refused, as is all input without a focused team.
bool CPvpFormationMgr::HandleInput(int kind, int action, int button, double x, double y) {
  if (kind != static_cast<int>(EInputDeviceType::MouseInput) || !IsEditing() || !focus_team_hero_id_) return false;
  // The second button drops the stroke in progress but returns false, so the event is not reported
  // as handled.
  if (button == static_cast<int>(EButton::Button_1)) {
    process_input_ = false;
    custom_formation_generator_->Cancel();
    return false;
  }
  if (button != static_cast<int>(EButton::Button_0)) return false;
  if (Is(action, EInputType::Down)) {
    // No capture at the display scene: here a capture would hold back the press's own moves.
    try_formating_ = process_input_ = true;
    screen_x_ = x;
    screen_y_ = y;
    return true;
  }
  if (!process_input_) return false;
  // Distances stay squared, which saves the root: a move from (100, 100) to (103, 104) gives 25.
  const double dx = x - screen_x_, dy = y - screen_y_, d2 = dx * dx + dy * dy;
  if (Is(action, EInputType::Move)) {
    const SBattleParameter& p = ZBattleParameter();
    if (try_formating_) {
      // The comparison is strict: at a threshold of 25 a squared distance of 25 is still a tap.
      // With no configured value, the smallest movement starts a stroke.
      if (d2 > p.VANO_PARM_ID_FORMATION_THRESHOLD_SQR.value_or(0)) {
        try_formating_ = false;
        custom_formation_generator_->Start();
        // The press point goes in before the current one, so the stroke begins where the finger
        // went down and not where the threshold was passed.
        AppendSample(screen_x_, screen_y_);
        screen_x_ = x;
        screen_y_ = y;
        AppendSample(x, y);
      }
    } else if (d2 > p.VANO_PARM_ID_FORMATION_SAMPLE_THRESHOLD.value_or(0)) {
      // The reference point moves only when a sample is taken, so small moves add up until they
      // are far enough.
      screen_x_ = x;
      screen_y_ = y;
      AppendSample(x, y);
    }
    return true;
  }
  if (!Is(action, EInputType::Up)) return false;
  process_input_ = false;
  // A finished stroke puts the team at the centre returned here, in the drawn shape. Otherwise the
  // team goes to the release point without a formation. Both points pass through the grid first.
  const auto [success, cx, cy] = custom_formation_generator_->End();
  if (success) {
    const auto [gx, gy] = g_fnWorldToGridToWorld(cx, cy);
    Replace(gx, gy, true);
  } else {
    const CMainCamera* camera = g_fnGetBattleCamera();
    const auto [wx, wy] = camera ? camera->ScreenToWorldPos(x, y) : std::pair<double, double>{x, y};
    const auto [gx, gy] = g_fnWorldToGridToWorld(wx, wy);
    Replace(gx, gy, false);
  }
  g_fnGetBattleDisplay().SetInputCaptured(false);
  return true;
}

// Chooses the formation before moving the team, then reforms all teams, since one team's new place
// can affect the others. If the stroke left no data, the team falls back to no formation.
void CPvpFormationMgr::Replace(double world_x, double world_y, bool with_formation) {
  CLogicTeam* team = focus_team_hero_id_ ? GetTeam(*focus_team_hero_id_) : nullptr;
  if (!team) return;
  using engine::battle::FormationKind;
  const auto& data = custom_formation_generator_->GetData();
  if (with_formation && data)
    team->UseFormation(FormationKind::Custom, *data);
  else
    team->UseFormation(FormationKind::None, {});
  team->SetPosition(world_x, world_y, 0);
  ReformAll();
}

void CPvpFormationMgr::Exit(bool save) {
  if (save) {
    std::vector<int64_t> hero_ids;
    std::vector<std::vector<std::pair<int64_t, int64_t>>> positions;
    for (const CArmyHeroInfo* troop : Troops(GetArmyInfo())) {
      const CLogicTeam* team = GetTeam(troop->GetHeroId());
      if (!team) continue;
      hero_ids.push_back(troop->GetHeroId());
      // The two lists run in parallel: entry i of positions belongs to entry i of hero_ids. A
      // troop without a team is skipped before either list grows, which keeps them aligned.
      auto& list = positions.emplace_back();
      for (const CLogicActor* actor : team->GetActorArray()) {
        const auto [x, y, z] = actor->GetPosition();
        // Floor and not a plain cast, so negative coordinates round the same way as positive ones:
        // 12.7 becomes 12 and -0.5 becomes -1, where a cast would give 0.
        list.emplace_back(static_cast<int64_t>(std::floor(x)), static_cast<int64_t>(std::floor(y)));
      }
    }
    if (CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info))
      heroes->SendFormationUpdate(hero_ids, positions);
  }
  // Must follow the save, which still needs the army id and the team table that this clears.
  Clean();
  game_client::Client().ReturnLastGameState();
}

void CPvpFormationMgr::Clean() {
  custom_formation_generator_.reset();
  table_team_.clear();
  army_id_.reset();
  focus_team_hero_id_.reset();
  process_input_ = try_formating_ = false;
  // The destructor also comes through here, possibly after the engine has gone, hence the test.
  if (engine::Engine::Exists()) g_fnGetBattleDisplay().SetInputCaptured(false);
}

// Draws each troop of the army at its stored positions into an off-screen target. Returns nothing
// without a target; otherwise the result is whatever the target produces, even if all troops were
// skipped.
std::optional<std::string> CPvpFormationMgr::DrawFormation(int64_t army_id, double width, double height) const {
  CStaticRenderTarget* target = static_render_target::Get();
  if (!target) return std::nullopt;
  target->StartDrawing(std::floor(width), std::floor(height));
  target->SetClearColor(0, 0, 0, 0);
  std::vector<std::shared_ptr<CActionalObject>> drawn;
  for (const CArmyHeroInfo* troop : Troops(AdjustArmy(army_id))) {
    const std::optional<int> model = Model(troop->GetSoldierInfo()->GetActorId());
    const CHeroInfo* hero = OwnedHero(troop->GetHeroId());
    if (!model || !hero) continue;
    const auto& p = hero->GetPositionArray();
    const int64_t n = troop->GetMaxSoldierNum();
    // Stored positions must match the present troop size exactly: 8 positions for 10 soldiers
    // leave the troop out of the picture.
    if (n != static_cast<int64_t>(p.size())) continue;
    // The size test comes first so that the second position is read only when there is one; a
    // troop of one soldier is drawn wherever it stands.
    if (n >= 2 && p[0] == p[1]) continue;  // never edited
    for (const auto& [x, y] : p) {
      auto object = CGameObject::Create<CActionalObject>(*model);
      object->SetPosition(static_cast<double>(x), static_cast<double>(y), 0);
      object->ForceUpdate();
      object->SetRelativeLookAt(0, 1, 0);
      target->AddObject(DrawnObject{object->GetHandle()});
      // The target is given only a handle, so this list keeps the objects alive until the drawing
      // has ended.
      drawn.push_back(std::move(object));
    }
  }
  target->Ortho(-kPreviewWidth / 2, kPreviewWidth / 2, kPreviewHeight / 2, -kPreviewHeight / 2, -1000, 1000);
  target->LookAt(kPreviewCentreX, kPreviewCentreY);
  std::optional<std::string> image = target->EndDrawing();
  // Runs only after EndDrawing, because the objects must still exist while the image is made.
  for (const auto& object : drawn) {
    object->SetActive(false);
    object->Destroy();
  }
  return image;
}

namespace pvp_formation_mgr {
void Init() {
  // Hands down a lookup and not a pointer, so a manager replaced by the next line or by a later
  // Init is found at the next call.
  army_formation::HandDown([]() -> CArmyFormation* { return game_client::Find(&CGameClient::pvp_formation_mgr); });
  if (g_game_client) g_game_client->pvp_formation_mgr.reset(std::make_unique<CPvpFormationMgr>());
}
}  // namespace pvp_formation_mgr

}  // namespace game
