/*
 * Defines the player's instruction kinds and registers two factories for each: one reads the
 * positional arguments of a live request, the other the named fields of a record entry. Both end
 * in the same constructor, so Execute cannot tell a live instruction from a replayed one. Execute
 * looks up the battle field, containers and actors by id when it runs, and does nothing if the one
 * it needs is gone. The keys written by a kind's Fields must match those its load factory reads,
 * since a missing key is read as absent, zero, false or empty text rather than reported.
 */
#include "game/script/battle/instruction/player_instructions.h"

#include <cmath>
#include <functional>
#include <memory>

#include "engine/battle/custom_formation_generator.h"
#include "game/login_res/common/number_text.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/battle_skill_data.h"
#include "game/script/battle/ai_state/ai_state_machine.h"
#include "game/script/battle/logic_facility.h"
#include "game/script/battle/logic_team.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_event.h"

namespace game {

namespace {

using Args = std::vector<SInstructionValue>;
using Fields = std::map<std::string, SInstructionValue>;

// Fetched anew for each use and checked for null by the callers, because an instruction holds no
// pointer to the battle it was queued in.
CBattleFieldInstance* Field() { return g_fnGetBattleFieldInstance(); }

// Integers widen to double; infinities, NaN, booleans and text count as no value.
std::optional<double> RealOf(const SInstructionValue& v) {
  if (const auto* d = std::get_if<double>(&v)) return std::isfinite(*d) ? std::optional<double>(*d) : std::nullopt;
  if (const auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
  return std::nullopt;
}
std::optional<int64_t> IntOf(const SInstructionValue& v) {
  if (const auto* i = std::get_if<int64_t>(&v)) return *i;
  if (const auto* s = std::get_if<std::string>(&v)) {
    const auto n = ParseNumber(*s);
    if (n && n->is_int) return n->i;
  }
  return std::nullopt;
}
// An integer id such as 42 becomes "42"; booleans and doubles give no text.
std::optional<std::string> TextOf(const SInstructionValue& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  return std::nullopt;
}
// Any nonzero integer is true. Text and doubles are false, whatever they contain.
bool BoolOf(const SInstructionValue& v) {
  if (const auto* b = std::get_if<bool>(&v)) return *b;
  if (const auto* i = std::get_if<int64_t>(&v)) return *i != 0;
  return false;
}

// The two At overloads give arguments (by position) and record fields (by name) the same lookup,
// with null for a missing entry, so that the readers below work on either source.
const SInstructionValue* At(const Args& args, std::size_t i) { return i < args.size() ? &args[i] : nullptr; }
const SInstructionValue* At(const Fields& fields, const std::string& key) {
  auto it = fields.find(key);
  return it == fields.end() ? nullptr : &it->second;
}
// Rounds on the way in, so a live instruction executes with the same value the record will hold. A
// missing or unusable value stays absent, and each caller decides whether that means 0.
template <class Source, class Key>
std::optional<double> Real(const Source& s, Key k) {
  const SInstructionValue* v = At(s, k);
  const auto r = v ? RealOf(*v) : std::nullopt;
  return r ? std::optional<double>(g_fnInstructionReal(*r)) : std::nullopt;
}
// Missing and unreadable values both become 0, so a caller that must tell them from a real 0 has
// to check At itself.
template <class Source, class Key>
int64_t Int(const Source& s, Key k) {
  const SInstructionValue* v = At(s, k);
  return v ? IntOf(*v).value_or(0) : 0;
}
template <class Source, class Key>
std::string Text(const Source& s, Key k) {
  const SInstructionValue* v = At(s, k);
  return v ? TextOf(*v).value_or("") : "";
}

// Leaves an absent value out of the record instead of writing 0, so loading yields an absent value
// again.
void PutReal(Fields& f, const char* key, const std::optional<double>& v) {
  if (v) f[key] = *v;
}

// ---- the kinds ----

class CastFieldSkill : public CInstruction {
 public:
  // This name is written into the record and matched on loading; renaming it makes LoadRecord skip
  // the entries of existing records. The same holds for the kName of the other kinds.
  static constexpr const char* kName = "_CInstructionCastFieldSkill";
  CastFieldSkill(int64_t skill, std::optional<double> x, std::optional<double> y, std::optional<double> z)
      : CInstruction(kName), skill_id(skill), pos_x(x), pos_y(y), pos_z(z) {}
  void Execute() override {
    // Absent coordinates are replaced by 0 only here, at the call; the fields keep them absent so
    // that the record does too.
    if (CBattleFieldInstance* f = Field(); f && f->mgr_fieldskill)
      f->mgr_fieldskill->ReleaseSkill(skill_id, pos_x.value_or(0), pos_y.value_or(0), pos_z.value_or(0), std::nullopt,
                                      EBattleSkillRealserType::Player);
  }
  EInstructionType GetType() const override { return EInstructionType::CastFieldSkill; }
  ::game::Fields Fields() const override {
    ::game::Fields f{{"skill_id", skill_id}};
    PutReal(f, "pos_x", pos_x);
    PutReal(f, "pos_y", pos_y);
    PutReal(f, "pos_z", pos_z);
    return f;
  }
  int64_t skill_id;
  std::optional<double> pos_x, pos_y, pos_z;
};

// The formation a player's team lands in, as the record keeps it.
struct SLandingFormation {
  // The one formation value that varies. The formation type and direction are fixed in
  // CreatePlayerTeam, so they are not stored here.
  int64_t grid_interval = 1;
};

// Creates the player's team at the landing point and makes it the input focus. The formation is
// settled when the instruction is queued and carried in the record, so a replay does not look it
// up in the art table again.
class CreatePlayerTeam : public CInstruction {
 public:
  static constexpr const char* kName = "_CInstructionCreatePlayerTeam";
  CreatePlayerTeam(std::string player, int64_t unit, double x, double y, std::optional<SLandingFormation> formation)
      : CInstruction(kName), player_id(std::move(player)), unit_id(unit), pos_x(x), pos_y(y), formation(formation) {}
  void Execute() override {
    CBattleFieldInstance* f = Field();
    if (!f) return;
    SFormationInfo info;
    if (formation) {
      // Must agree with the constants Fields writes, because loading reads back only the grid
      // interval and relies on these for the rest.
      info.formation_type = engine::battle::FormationKind::Rectangle;
      info.grid_interval = static_cast<int>(formation->grid_interval);
      info.rect_dir = static_cast<int>(engine::battle::FormationDirection::Left);
    }
    CLogicTeam* team = f->CreateTeam(player_id, unit_id, true, formation ? &info : nullptr, pos_x, pos_y,
                                     "CAiStateTeamPlayer", std::nullopt);
    // Without a team neither the focus nor the signals change, so listeners do not hear of a
    // landing that failed.
    if (!team) return;
    // The focus is set before the signals go out: they are delivered synchronously, so their
    // listeners already find the new team focused.
    f->SetInputFocusTeam(team);
    f->mgr_gametrigger.SendSignal(SIGNAL::BATTLE_SEND_ARMY);
    f->mgr_gametrigger.SendSignal(SIGNAL::TIMER_BATTLE_START, 0);
    // The landing zone display is optional; when there is one, it is hidden once the team has
    // landed.
    if (CForbiddenZoneDisplayerBase* landing = f->mgr_forbidden.GetDisplayer()) landing->SetVisible(false);
    f->glue().SendGameEvent(EVTID::BATTLE_FOCUS_TEAM_CREATE, {});
  }
  EInstructionType GetType() const override { return EInstructionType::CreatePlayerTeam; }
  ::game::Fields Fields() const override {
    ::game::Fields out{{"player_id", player_id}, {"unit_id", unit_id}, {"pos_x", pos_x}, {"pos_y", pos_y}};
    if (formation) {
      // Type, direction, width and height are written as constants for the record's sake. The load
      // factory uses only formation.grid_interval, whose presence also marks that there was a
      // formation.
      out["formation.formation_type"] = static_cast<int64_t>(engine::battle::FormationKind::Rectangle);
      out["formation.grid_interval"] = formation->grid_interval;
      out["formation.rect_dir"] = static_cast<int64_t>(engine::battle::FormationDirection::Left);
      out["formation.width"] = int64_t{0};
      out["formation.height"] = int64_t{0};
    }
    return out;
  }
  // Grid_Radius of the unit's actor art, read when the instruction is queued.
  static std::optional<SLandingFormation> LandingFormation(const std::string& player, int64_t unit) {
    CBattleFieldInstance* f = Field();
    // The lookup goes from unit to actor id, actor row, Art_Id, art row and finally Grid_Radius. A
    // missing link, or an Art_Id of 0, ends the chain and leaves the interval at its default of 1.
    const CBattleUnitData* data = f ? f->GetUnitDataByUnitId(player, unit) : nullptr;
    SLandingFormation out;
    const WovRecordPtr row = data && wov_actor ? wov_actor->GetDataSafe(data->GetActorId()) : nullptr;
    const int64_t art = row ? row->GetInt("Art_Id").value_or(0) : 0;
    const WovRecordPtr art_row = art && wov_actor_art ? wov_actor_art->GetDataSafe(art) : nullptr;
    // An art row without the column also gives 1.
    if (art_row) out.grid_interval = art_row->GetInt("Grid_Radius").value_or(1);
    return out;
  }
  std::string player_id;
  int64_t unit_id;
  double pos_x, pos_y;
  std::optional<SLandingFormation> formation;
};

// The kinds that act for a player's unit at a point.
class UnitAtPoint : public CInstruction {
 public:
  // The derived kind passes its own kName, which becomes the class name in the record.
  UnitAtPoint(const char* name, std::string player, int64_t unit, double x, double y)
      : CInstruction(name), player_id(std::move(player)), unit_id(unit), pos_x(x), pos_y(y) {}
  ::game::Fields Fields() const override {
    return {{"player_id", player_id}, {"unit_id", unit_id}, {"pos_x", pos_x}, {"pos_y", pos_y}};
  }
  std::string player_id;
  int64_t unit_id;
  double pos_x, pos_y;
};

// Adds one actor to the unit's secondary team, creating the team on first need. Queued twice for
// the same unit, the first run creates a team and an actor, and the second finds that team and
// only adds another actor.
class CreateSecondaryActor : public UnitAtPoint {
 public:
  static constexpr const char* kName = "_CInstructionCreateSecondaryActor";
  CreateSecondaryActor(std::string player, int64_t unit, double x, double y)
      : UnitAtPoint(kName, std::move(player), unit, x, y) {}
  void Execute() override {
    CBattleFieldInstance* f = Field();
    if (!f) return;
    CLogicTeam* team = f->GetTeamByUnitId(player_id, unit_id);
    // Created without a formation and with the mercenary state machine; the actor itself is added
    // by the CreateTeamActor call below.
    if (!team) team = f->CreateTeam(player_id, unit_id, false, nullptr, pos_x, pos_y, "CAiStateTeamMercenary", std::nullopt);
    if (!team) return;
    // Runs for a team that was found as well as for a new one.
    f->AddMercenaryTeam(*team);
    f->CreateTeamActor(*team, pos_x, pos_y, false, 0);
  }
  EInstructionType GetType() const override { return EInstructionType::CreateSecondaryActor; }
};

// Sets the target a team or facility is to concentrate on. Ids rather than pointers are stored, so
// both sides are resolved on the executing frame.
class ContainerMarkTarget : public CInstruction {
 public:
  static constexpr const char* kName = "_CInstructionContainerMarkTarget";
  ContainerMarkTarget(int64_t container, int64_t target)
      : CInstruction(kName), container_id(container), target_actor_id(target) {}
  void Execute() override {
    CLogicObject* container = g_fnFindContainerById(container_id);
    if (!container) return;
    CLogicActor* target = g_fnFindActorById(target_actor_id);
    // A target that died between queueing and execution is treated like an unknown id: null is
    // passed on as the new mark instead of the call being dropped.
    if (target && target->IsDead()) target = nullptr;
    // A team takes the mark itself; a facility hands it to its actor, if it has one. Other
    // containers ignore the instruction.
    if (auto* team = dynamic_cast<CLogicTeam*>(container))
      team->SetMarkTarget(target);
    else if (auto* facility = dynamic_cast<CLogicFacility*>(container))
      if (CLogicActor* actor = facility->GetActor()) actor->SetMarkTarget(target);
  }
  EInstructionType GetType() const override { return EInstructionType::ContainerMarkTarget; }
  ::game::Fields Fields() const override { return {{"container_id", container_id}, {"target_actor_id", target_actor_id}}; }
  int64_t container_id, target_actor_id;
};

// Null both for an unknown id and for a container that is not a team, such as a facility.
CLogicTeam* TeamById(int64_t id) { return dynamic_cast<CLogicTeam*>(g_fnFindContainerById(id)); }

class MoveTeam : public CInstruction {
 public:
  static constexpr const char* kName = "_CInstructionMoveTeam";
  MoveTeam(int64_t team, double x, double y) : CInstruction(kName), team_id(team), pos_x(x), pos_y(y) {}
  void Execute() override {
    // A team that has disappeared since the order was queued turns the move into a no-op, though
    // the instruction is still recorded.
    if (CLogicTeam* team = TeamById(team_id)) team->MoveToPoint(pos_x, pos_y);
  }
  EInstructionType GetType() const override { return EInstructionType::MoveTeam; }
  ::game::Fields Fields() const override { return {{"team_id", team_id}, {"pos_x", pos_x}, {"pos_y", pos_y}}; }
  int64_t team_id;
  double pos_x, pos_y;
};

// Places a tower for the player's unit at the given point, through the battle field alone; fields
// and loading come from UnitAtPoint and RegisterUnitAtPoint.
class ReleaseTower : public UnitAtPoint {
 public:
  static constexpr const char* kName = "_CInstructionReleaseTower";
  ReleaseTower(std::string player, int64_t unit, double x, double y) : UnitAtPoint(kName, std::move(player), unit, x, y) {}
  void Execute() override {
    if (CBattleFieldInstance* f = Field()) f->CreateTower(player_id, unit_id, pos_x, pos_y, std::nullopt);
  }
  EInstructionType GetType() const override { return EInstructionType::ReleaseTower; }
};

// Gives a team a formation drawn by the player. data holds the text form of the formation bytes,
// which is what the record stores; it is decoded again on execution.
class TeamCustomFormation : public CInstruction {
 public:
  static constexpr const char* kName = "_CInstructionTeamCustomFormation";
  TeamCustomFormation(int64_t team, std::string text, double x, double y)
      : CInstruction(kName), team_id(team), data(std::move(text)), world_x(x), world_y(y) {}
  void Execute() override {
    CLogicTeam* team = TeamById(team_id);
    const auto bytes = engine::battle::CustomFormationFromText(data);
    // Text that does not decode leaves the team's formation as it is.
    if (team && bytes) team->UseCustomForamtion(*bytes, world_x, world_y);
  }
  EInstructionType GetType() const override { return EInstructionType::CustomFormation; }
  ::game::Fields Fields() const override {
    return {{"team_id", team_id}, {"data", data}, {"world_x", world_x}, {"world_y", world_y}};
  }
  int64_t team_id;
  std::string data;
  double world_x, world_y;
};

class TeamHolding : public CInstruction {
 public:
  static constexpr const char* kName = "_CInstructionTeamHolding";
  TeamHolding(int64_t team, bool hold) : CInstruction(kName), team_id(team), do_holding(hold) {}
  // Goes through the container's state machine rather than a team cast, so it works for any
  // container whose machine has a "hold" state. Clearing the hold returns to "default".
  void Execute() override {
    CLogicObject* container = g_fnFindContainerById(team_id);
    auto* machine = container ? dynamic_cast<CAiStateMachine*>(container->GetStateMachine()) : nullptr;
    // Machines without "hold" are left alone in both directions, so releasing does not push them
    // into "default".
    if (machine && machine->HasState("hold")) machine->SetNextState(do_holding ? "hold" : "default");
  }
  EInstructionType GetType() const override { return EInstructionType::Holding; }
  ::game::Fields Fields() const override { return {{"team_id", team_id}, {"do_holding", do_holding}}; }
  int64_t team_id;
  bool do_holding;
};

// Ties a kind's class name to its two factories. The load factory sees only the fields; the frame
// is set afterwards by LoadRecord.
template <class T>
void Register(EInstructionType type, std::function<std::unique_ptr<CInstruction>(const Args&)> make,
              std::function<std::unique_ptr<CInstruction>(const Fields&)> load) {
  CInstructionManager::RegisterInstruction(
      type, {T::kName, std::move(make), [load](const SInstructionRecord& r) { return load(r.fields); }});
}

// For kinds derived from UnitAtPoint: arguments come in the order player, unit, x, y, and the keys
// are those UnitAtPoint::Fields writes.
template <class T>
void RegisterUnitAtPoint(EInstructionType type) {
  Register<T>(
      type, [](const Args& a) { return std::make_unique<T>(Text(a, 0), Int(a, 1), Real(a, 2).value_or(0), Real(a, 3).value_or(0)); },
      [](const Fields& f) {
        return std::make_unique<T>(Text(f, "player_id"), Int(f, "unit_id"), Real(f, "pos_x").value_or(0),
                                   Real(f, "pos_y").value_or(0));
      });
}

}  // namespace

// Goes through text and back so that live and replayed values are identical: 0.1 + 0.2, held as
// 0.30000000000000004, becomes 0.3. Applying it again changes nothing, so loading may round a
// second time.
double g_fnInstructionReal(double value) {
  // Infinity and NaN become 0 before any text is made of them.
  if (!std::isfinite(value)) return 0;
  const auto parsed = ParseNumber(NumberText(value));
  return parsed ? parsed->AsDouble() : 0;
}

// The argument positions read here are the contract with the callers of AddInstruction, since a
// wrong order is not detected. Registering again merely replaces the entries, so repeated calls do
// no harm.
void g_fnRegisterPlayerInstructions() {
  using T = EInstructionType;
  // The coordinates are passed on as optionals, unlike in the other kinds, so that absent ones
  // stay out of the record.
  Register<CastFieldSkill>(
      T::CastFieldSkill,
      [](const Args& a) { return std::make_unique<CastFieldSkill>(Int(a, 0), Real(a, 1), Real(a, 2), Real(a, 3)); },
      [](const Fields& f) {
        return std::make_unique<CastFieldSkill>(Int(f, "skill_id"), Real(f, "pos_x"), Real(f, "pos_y"), Real(f, "pos_z"));
      });
  Register<CreatePlayerTeam>(
      T::CreatePlayerTeam,
      [](const Args& a) {
        const std::string player = Text(a, 0);
        const int64_t unit = Int(a, 1);
        // The optional fifth argument, when true, suppresses the formation. If it is missing or
        // false, the formation is looked up now, while the instruction is being queued.
        const bool no_formation = At(a, 4) && BoolOf(*At(a, 4));
        return std::make_unique<CreatePlayerTeam>(
            player, unit, Real(a, 2).value_or(0), Real(a, 3).value_or(0),
            no_formation ? std::nullopt : CreatePlayerTeam::LandingFormation(player, unit));
      },
      [](const Fields& f) {
        std::optional<SLandingFormation> formation;
        // Presence of the key decides, not its value, so a team recorded without a formation
        // replays without one.
        if (At(f, "formation.grid_interval")) formation = SLandingFormation{Int(f, "formation.grid_interval")};
        return std::make_unique<CreatePlayerTeam>(Text(f, "player_id"), Int(f, "unit_id"), Real(f, "pos_x").value_or(0),
                                                  Real(f, "pos_y").value_or(0), formation);
      });
  RegisterUnitAtPoint<CreateSecondaryActor>(T::CreateSecondaryActor);
  Register<ContainerMarkTarget>(
      T::ContainerMarkTarget, [](const Args& a) { return std::make_unique<ContainerMarkTarget>(Int(a, 0), Int(a, 1)); },
      [](const Fields& f) { return std::make_unique<ContainerMarkTarget>(Int(f, "container_id"), Int(f, "target_actor_id")); });
  Register<MoveTeam>(
      T::MoveTeam,
      [](const Args& a) { return std::make_unique<MoveTeam>(Int(a, 0), Real(a, 1).value_or(0), Real(a, 2).value_or(0)); },
      [](const Fields& f) {
        return std::make_unique<MoveTeam>(Int(f, "team_id"), Real(f, "pos_x").value_or(0), Real(f, "pos_y").value_or(0));
      });
  RegisterUnitAtPoint<ReleaseTower>(T::ReleaseTower);
  Register<TeamCustomFormation>(
      T::CustomFormation,
      [](const Args& a) {
        // A live request carries the raw formation bytes in a string and is encoded here; a record
        // entry already holds the encoded text and is taken as it is.
        const SInstructionValue* bytes = At(a, 1);
        const std::string text = bytes && std::holds_alternative<std::string>(*bytes)
                                     ? engine::battle::CustomFormationToText(std::get<std::string>(*bytes))
                                     : std::string();
        return std::make_unique<TeamCustomFormation>(Int(a, 0), text, Real(a, 2).value_or(0), Real(a, 3).value_or(0));
      },
      [](const Fields& f) {
        return std::make_unique<TeamCustomFormation>(Int(f, "team_id"), Text(f, "data"), Real(f, "world_x").value_or(0),
                                                     Real(f, "world_y").value_or(0));
      });
  // A missing flag counts as false, which means releasing the hold.
  Register<TeamHolding>(
      T::Holding,
      [](const Args& a) { return std::make_unique<TeamHolding>(Int(a, 0), At(a, 1) && BoolOf(*At(a, 1))); },
      [](const Fields& f) { return std::make_unique<TeamHolding>(Int(f, "team_id"), At(f, "do_holding") && BoolOf(*At(f, "do_holding"))); });
}

}  // namespace game
