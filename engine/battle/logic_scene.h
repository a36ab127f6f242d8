// One battle logic scene: its objects (plain carriers, actors, teams, facilities), grid, frame
// clock, frame timers, detectors, seeded generator and messages. Scenes share nothing, so any
// number can run at once. Everything is deterministic: no clock, no hash-order walks, objects
// and timers in ascending handle and id order. docs/battle.md gives the frame order.
//
// Sections:
//   1. Guids and camps
//   2. Objects: the plain carrier, actors with their move order, teams, facilities
//   3. What skills report: the skill context and the damage records
//   4. The scene, LogicScene, by concern, each defined in its own file:
//        life, clock and frame             logic_scene.cpp
//        grid and paths                    logic_scene_paths.cpp
//        objects                           logic_scene_objects.cpp
//        actors                            logic_scene_actors.cpp
//        teams                             logic_scene_teams.cpp
//        queries                           logic_scene_queries.cpp
//        messages, timers and detectors    logic_scene_signals.cpp
//        skills and buffs                  logic_scene_skills.cpp
//        battle log                        logic_scene.cpp
//        state hash                        logic_scene_hash.cpp
//      then its private part in the same order (shared helpers: logic_scene_internal.h).
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/battle/battle_files.h"
#include "engine/battle/battle_random.h"
#include "engine/battle/flat_id_table.h"
#include "engine/battle/logic_grid.h"
#include "engine/battle/logic_types.h"

namespace engine::battle {

// ---------------------------------------------------------------- 1. guids and camps

struct Guid {
  ContainerType container_type = ContainerType::None;
  int64_t container_id = 0;
  int64_t serial = 0;
};
// container type in bits 56..59, container id in bits 16..55, serial in bits 0..15.
int64_t PackGuid(const Guid& guid);
Guid AnalyseGuid(int64_t guid);

// Opposite signs are hostile, the same sign allied, 0 neutral. Inline: every target search asks.
inline CampRelation RelationOf(int camp_a, int camp_b) {
  if (camp_a == 0 || camp_b == 0) return CampRelation::Neutral;
  return (camp_a > 0) == (camp_b > 0) ? CampRelation::Ally : CampRelation::Hostile;
}

// ---------------------------------------------------------------- 2. objects

// The fields read every frame come last, next to an actor's own.
struct LogicObject {
  ObjectCallbacks callbacks;
  std::vector<int> timer_ids;  // frame timers created for it; some may be gone
  Handle handle = 0;
  ObjectType type = ObjectType::Plain;
  double x = 0, y = 0, z = 0;
  bool born = false;
  bool dead = false;
  bool gone = false;  // destroyed; memory kept until the frame's end
  virtual ~LogicObject() = default;
};

struct MoveOrder {
  bool active = false;
  double x = 0, y = 0;
  bool ranged = false;
  double range = 0, target_x = 0, target_y = 0;
  std::vector<Cell> path;  // cells to pass, the destination's last; empty: straight on
  std::size_t next = 0;    // the path cell walked to now
};

// What every frame's step, walk and target search read comes first, together.
struct Actor : LogicObject {
  int camp = 0;
  uint32_t kind = kActorSoldier;
  bool summoned = false;
  bool visible = true;
  ActionState action = ActionState::Alert;
  MotionState motion = MotionState::Standby;
  uint32_t move_blocks = 0;  // MoveRestriction bits
  uint32_t selectable = 0;   // SelectableFlag bits
  Handle mark_target = 0;
  Handle target = 0;
  int64_t cooldown = 0;  // frames since the last attack, up to the attack period
  // Where it stands and how it walks: a step turns and moves it.
  int orientation = 0;
  int grid_radius = 0;
  double radius = 10;
  Cell cell{-1, -1};
  int bucket = -1;       // the list of the range buckets that holds it; -1: not indexed
  int bucket_slot = -1;  // its entry's place in that list
  uint32_t occupied_mask = 0, occupied_flag = 0;
  uint32_t path_mask = kGridImpassable | kGridUnaccessible;
  bool skill_before_move = false;
  std::array<int64_t, kAttrCount> attrs{};
  std::vector<int64_t> skills;  // active: the first one goes with its blows
  MoveOrder move;
  Handle container = 0;
  int64_t actor_id = 0;
  int64_t guid = 0;
  std::string player_id;
  std::vector<int64_t> inactive_skills;  // never chosen by its own attack; cast only when forced
  int64_t dead_skill = 0;
  Point offset;  // formation offset within its team
};

struct Team : LogicObject {
  int64_t actor_id = 0;
  int camp = 0;
  std::string player_id;
  InitialAttributes attrs{};
  std::vector<int64_t> skills;
  std::vector<int64_t> inactive_skills;
  int orientation = 0;
  int ceiling = 0;
  bool summoned = false;
  FormationParam formation;
  std::vector<Handle> actors;  // held actors in team order
  int64_t next_serial = 0;
};

struct Facility : LogicObject {
  Handle actor = 0;
  int camp = 0;
  std::string player_id;
  int grid_x = 0, grid_y = 0;
};

// ---------------------------------------------------------------- 3. what skills report

// The skill being resolved, as script callbacks see it: the casting actor (0 for a field skill),
// the point, the camp and the victims in ascending handle order.
struct SkillContext {
  int64_t skill_id = 0;
  Handle attacker = 0;
  double x = 0, y = 0, z = 0;
  int camp = 0;
  std::vector<Handle> victims;
};

// Damage dealt in one frame's blow phase: (container id of the victim, hit points taken, container
// id of the striker when the blow was struck; 0 for a field skill or a striker outside a container).
struct DamageRecord {
  int64_t container_id = 0;
  int64_t amount = 0;
  int64_t attacker_container_id = 0;
  bool operator==(const DamageRecord&) const = default;
};

// ---------------------------------------------------------------- 4. the scene

class LogicScene {
 public:
  // ---- life, clock and frame (logic_scene.cpp)

  explicit LogicScene(int grid_width = 200, int grid_height = 200);
  LogicScene(const LogicScene&) = delete;
  LogicScene& operator=(const LogicScene&) = delete;
  ~LogicScene();

  // Drops every object, timer and detector without callbacks, clears the grid to the given size
  // and puts the generator back to its fixed default state.
  void Reset(int grid_width, int grid_height);

  SeededRandom& Random() { return random_; }
  CosmeticRandom& Cosmetic() { return cosmetic_; }

  // Clock: frames advance only while the tick is on.
  void SetTick(bool on) { tick_ = on; }
  bool Tick() const { return tick_; }
  int64_t Frame() const { return frame_; }
  double RunningTime() const { return static_cast<double>(frame_) / kFramesPerSecond; }
  // Runs one frame when the tick is on; answers whether it ran.
  bool Step();

  // Scene-wide callbacks: messages posted to handle 0 and engine events after the object's own
  // slot; frame timers owned by the scene (owner 0).
  void SetSceneMessage(std::function<void(const Message&)> fn) { scene_message_ = std::move(fn); }
  void SetSceneFrameTimer(std::function<void(const TimerFiring&)> fn) { scene_timer_ = std::move(fn); }

  // ---- grid and paths (logic_scene_paths.cpp)

  LogicGrid& Grid() { return grid_; }
  const LogicGrid& Grid() const { return grid_; }
  // Replaces the grid's static flags; actors keep standing where they are.
  void LoadGrid(const LogicGrid& grid);
  // A free position near (x, y): the point itself when its cell is in the map and passable
  // for the actor, else the centre of the nearest such cell (rings outward, row order).
  Point ValidPosition(Handle actor, double x, double y) const;

  // ---- objects (logic_scene_objects.cpp)

  Handle CreatePlain();
  Handle CreateTeam(const TeamSetup& setup);  // 0 when the formation is out of range
  Handle CreateFacility(const FacilitySetup& setup);
  // Lookups by handle, inline for the frame's every step; null for none or another type.
  const LogicObject* Find(Handle handle) const {
    return handle > 0 && handle < static_cast<Handle>(by_handle_.size()) ? by_handle_[handle] : nullptr;
  }
  LogicObject* Find(Handle handle) { return const_cast<LogicObject*>(std::as_const(*this).Find(handle)); }
  Actor* FindActor(Handle handle) { return As<Actor>(Find(handle), ObjectType::Actor); }
  const Actor* FindActor(Handle handle) const { return As<const Actor>(Find(handle), ObjectType::Actor); }
  Team* FindTeam(Handle handle) { return As<Team>(Find(handle), ObjectType::Team); }
  Facility* FindFacility(Handle handle) { return As<Facility>(Find(handle), ObjectType::Facility); }
  void SetCallbacks(Handle handle, ObjectCallbacks callbacks);
  // Destroys at once: a team or facility takes its actors with it (each actor first). The
  // object's destroy callback runs after the object is gone from lookups.
  void Destroy(Handle handle);
  void SetPosition(Handle handle, double x, double y, double z);
  bool IsActive(Handle handle) const;
  // Makes an actor, a team (with its unborn actors) or a facility enter the battle.
  void Born(Handle handle);
  void Kill(Handle handle);

  // ---- actors (logic_scene_actors.cpp)

  void SetHp(Handle actor, int64_t hp);
  int64_t Attr(Handle actor, int index) const;
  void SetAttr(Handle actor, int index, int64_t value);
  int64_t AttackPeriod(Handle actor) const;  // frames between attacks; 0 when it cannot attack
  void TryMove(Handle actor, double x, double y);
  void TryMoveWithRange(Handle actor, double x, double y, double range, double target_x, double target_y);
  void CancelMove(Handle actor);
  void SetCanMove(Handle actor, bool allowed, MoveRestriction reason);
  bool CanMove(Handle actor) const;
  void SetAction(Handle actor, ActionState action);
  void SetMarkTarget(Handle actor, Handle target);
  Handle NearestEnemyInScout(Handle actor) const;
  bool SelectableCheck(Handle actor, int camp, SelectFlag flag) const;
  bool InAttackRange(Handle attacker, Handle target) const;

  // ---- teams (logic_scene_teams.cpp)

  // Every team may hold up to kTeamCeiling actors: as many as the largest troop the game's
  // tables allow (an army holds at most 30000 soldiers at the barracks' top level), so that a
  // troop of one soldier an actor is never cut short; below the 16 bits of a guid's serial.
  static constexpr int kTeamCeiling = 30000;
  Handle TeamAppendActor(Handle team);  // unborn; 0 at the ceiling
  void TeamMoveTo(Handle team, double x, double y);
  bool TeamUseFormation(Handle team, const FormationParam& param, std::optional<Point> at);
  bool TeamUseCustomFormation(Handle team, const std::string& bytes, double x, double y);
  // Each actor's offset becomes where it stands, relative to the team's position.
  void TeamResetOffset(Handle team);
  // Settles the teams at once, in the given order: every live actor stands at its team's position
  // plus its offset, or, when an actor before it took that cell, at the nearest free cell (its
  // offset follows). Orders to move are dropped.
  void Reform(const std::vector<Handle>& teams);

  // ---- queries, all in ascending handle order (logic_scene_queries.cpp)

  std::vector<Handle> QueryRange(double x, double y, double range, double min_range, int camp, SelectFlag select,
                                 int64_t actor_flag, bool final) const;
  Handle PickAt(double x, double y, int64_t actor_flag, int camp) const;
  // Every live actor whose radius covers the point and that the flag admits for the camp.
  std::vector<Handle> PickAllAt(double x, double y, int64_t actor_flag, int camp) const;
  std::vector<Handle> ObjectsInGridRect(int x1, int y1, int x2, int y2) const;
  std::vector<Handle> Containers() const;
  Handle FindContainerById(int64_t id) const;
  Handle FindActorByGuid(int64_t guid) const;
  std::vector<Handle> LiveActors() const;
  std::size_t LiveActorCount() const;

  // ---- messages, timers and detectors (logic_scene_signals.cpp)

  // Messages: delivered at once to the object's message slot, or to the scene callback for 0.
  void SendMessage(const Message& message);

  // Frame timers: period max(1, round(interval * 30)) frames, rounding halves away from zero;
  // firing k at created + k * period. -1 for interval <= 0 or not finite, loops 0, or an owner
  // that is gone; nothing is stored then.
  int CreateFrameTimer(Handle owner, double interval, int64_t loops, bool option1, bool option2);
  // A timer of an object whose firings call fn instead of the object's frame timer slot: a firing
  // reads the timer alone. fn lives until its last call has ended.
  using TimerFn = std::function<void(const TimerFiring&)>;
  int CreateFrameTimer(Handle owner, double interval, int64_t loops, bool option1, bool option2,
                       std::shared_ptr<const TimerFn> fn);
  void DestroyFrameTimer(int id);
  bool HasFrameTimer(int id) const { return timers_.Contains(id); }
  double TimerRunningTime(int id) const;

  // Detectors: -1 when the host or the subject is gone or the radius is negative.
  int AddTrigger(Handle host, const DetectorSetup& setup, bool active);
  void SetTriggerActive(int id, bool active);
  void RemoveTrigger(int id);

  // ---- skills and buffs (logic_scene_skills.cpp)

  // A cast takes its victims from the targets given (live actors), else every selectable
  // hostile actor within the skill's radius of the point. Damage lands in the blow phase of the
  // frame (at once outside a frame); a buff raises an attribute for its frames; a script skill
  // calls the script callback synchronously. False for an unknown skill.
  void SetSkillTable(SkillTable table) { skills_ = std::move(table); }
  const SkillDef* Skill(int64_t id) const;
  void SetScriptSkill(std::function<void(const SkillContext&, const SkillDef&)> fn) { script_skill_ = std::move(fn); }
  bool CastFieldSkill(int64_t skill_id, int camp, double x, double y, double z, const std::vector<Handle>& targets);
  bool ForceCastSkill(Handle attacker, int64_t skill_id, const std::vector<Handle>& targets, double x, double y,
                      double z);
  // A buff is a skill of the buff kind on one actor; removing takes off every running buff of
  // that skill from the actor. False for an unknown or non-buff skill.
  bool AppendBuff(Handle actor, Handle source, int camp, int64_t buff_id);
  void RemoveBuff(Handle actor, int64_t buff_id);
  // The damage records since the last call, in the order the blows landed.
  std::vector<DamageRecord> TakeDamageStats();
  // While the actor casts (inside the cast, as a script skill sees it): the world position of its
  // target n, the targets in the order given, or the point of a cast without targets. None
  // between casts and past the last target.
  std::optional<WorldPoint> CastTargetPosition(Handle actor, int n) const;

  // ---- battle log (logic_scene.cpp)

  // Opened under a numeric sync id, it keeps one line per born, dead, move order and cast,
  // "<frame> <what> <handle> <value>".
  void InitBattleLog(int64_t sync_id);
  std::optional<int64_t> BattleLogId() const { return log_id_; }
  const std::vector<std::string>& BattleLog() const { return log_; }

  // ---- state hash (logic_scene_hash.cpp)

  // FNV-1a (64-bit words) over the whole logic state; see docs/battle.md.
  uint64_t StateHash() const;

 private:
  struct Timer {
    Handle owner = 0;
    double interval = 0;
    int64_t loops = 0;
    int64_t period = 1;
    int64_t created = 0;
    int64_t fired = 0;
    bool option1 = false, option2 = false;
    std::shared_ptr<const TimerFn> fn;  // none: the owner's frame timer slot
  };
  struct Trigger {
    Handle host = 0;
    DetectorSetup setup;
    bool active = true;
    std::vector<Handle> inside;  // ascending
  };
  struct Hit {
    Handle attacker, target;
    int64_t damage;
    Handle attacker_container;  // taken at the strike: the striker may be gone when the blow lands
  };
  // A cast under way by an actor, with the positions of its targets; casts nest.
  struct Casting {
    Handle attacker;
    std::vector<WorldPoint> targets;
  };
  struct Buff {
    Handle actor;
    int64_t skill_id;
    int attr;
    int64_t value;
    int64_t until;  // the frame at whose start it ends
  };

  // ---- life, clock and frame
  void DestroyDead();
  void Compact();
  // Lays out the buckets for the grid's size, empty.
  void SizeBuckets();

  // ---- grid and paths: the actor index (cell occupancy and range buckets) and walking
  void EnterIndex(Actor& actor);
  void LeaveIndex(Actor& actor);
  // Notes whether the bucket list holds anyone after an actor entered or left it.
  void MarkFilled(int list);
  void PlaceActor(Actor& actor, double x, double y);
  // Every indexed actor of the buckets around (x, y) within range; logic_scene_internal.h.
  template <typename Fn>
  void ForActorsNear(double x, double y, double range, Fn&& fn) const;
  bool StepToward(Actor& actor, double x, double y, double stop_distance);
  // A shortest 8-way path of cells from the actor's cell to the destination's over cells its
  // path mask allows (no corner cutting), or empty when there is none within kPathSearchLimit
  // cells searched or the destination is its own cell.
  std::vector<Cell> FindPath(const Actor& actor, double x, double y);
  void OrderMove(Actor& actor, const MoveOrder& order);
  bool WalkMove(Actor& actor);

  // ---- objects
  // The object as its own type when it is of that type.
  template <typename T, typename O>
  static T* As(O* object, ObjectType type) {
    return object && object->type == type ? static_cast<T*>(object) : nullptr;
  }
  // A new object of the type under the next handle, entered in the lookups.
  template <typename T>
  T& NewObject(ObjectType type);
  struct ActorSkills {
    const std::vector<int64_t>& active;
    const std::vector<int64_t>& inactive;
  };
  Actor* MakeActor(Team* team, const InitialAttributes& attrs, int64_t actor_id, int camp, const std::string& player,
                   uint32_t kind, bool summoned, ActorSkills skills, int orientation);
  // The actors a team or facility holds, in team order; none for another object.
  std::vector<Handle> InnerActors(const LogicObject& object) const;
  void Erase(LogicObject& object, bool notify);
  // To the object's message slot, then to the scene's.
  void Notify(LogicObject& object, const Message& message);
  // A message of the logic's own about the object: first = its handle, the id and i1.
  void Post(LogicObject& object, int id, int64_t i1 = 0);
  void NotifyBornOrDead(LogicObject& object, int id);

  // ---- actors
  static int64_t PeriodOf(const Actor& actor);
  static bool InRange(const Actor& attacker, const LogicObject& target);
  void SetMotion(Actor& actor, MotionState motion);
  bool Hostile(const Actor& a, const Actor& b) const;
  bool CanSee(const Actor& seer, const Actor& target) const;
  bool ValidTarget(const Actor& actor, Handle target) const;
  // The nearest hostile actor the actor sees within range (the lower handle on a tie), or 0.
  Handle NearestEnemy(const Actor& actor, double range) const;
  Actor* ChooseTarget(Actor& actor);
  void StepActor(Actor& actor);

  // ---- teams
  void LayoutTeam(Team& team);
  // Puts the actor at its formation offset from the team's point.
  static void StandAtOffset(const Team& team, Actor& actor);

  // ---- messages, timers and detectors
  void FireTimers();
  void EvaluateTriggers();
  void EvaluateTrigger(int id, Trigger& trigger, std::vector<Handle>& now);

  // ---- skills and buffs
  bool Cast(Handle attacker, int64_t skill_id, int camp, double x, double y, double z,
            const std::vector<Handle>& targets);
  void ApplyHits();
  // Takes off every running buff that ends: its raise is undone on its actor, if still there.
  template <typename Ends>
  void TakeOffBuffs(Ends&& ends);
  void EndBuffs();

  // ---- battle log
  void Log(const char* what, Handle handle, int64_t value);

  // ---- the state, by concern
  // Life, clock and frame.
  SeededRandom random_;
  CosmeticRandom cosmetic_;
  bool tick_ = false;
  int64_t frame_ = 0;
  bool stepping_ = false;
  std::set<Handle> pending_destroy_;  // dead, destroyed at the frame's end
  // Grid and paths.
  LogicGrid grid_;
  // Actors by bucket of kBucketCells x kBucketCells cells, for range searches: per bucket one
  // list for each sign of camp (negative, 0, positive), so that a search for enemies reads only
  // the lists of the other sign. An entry carries the actor's position and handle, so that a
  // search reads the actor itself only for a candidate nearer than the best so far.
  struct BucketEntry {
    double x, y;
    Handle handle;
    Actor* actor;
  };
  static constexpr int kCampSides = 3;
  static int CampSide(int camp) { return camp < 0 ? 0 : camp == 0 ? 1 : 2; }
  int BucketList(double x, double y, int camp) const;
  int buckets_x_ = 0, buckets_y_ = 0;
  std::vector<std::vector<BucketEntry>> buckets_;
  // Whether each list holds anyone, side by side (all buckets of one side, then the next): a
  // nearest-enemy search passes over empty ground reading one small array, not the lists.
  std::vector<uint8_t> bucket_filled_;
  static constexpr int kPathSearchLimit = 20000;
  // Search scratch by cell, reset by generation.
  std::vector<uint32_t> path_stamp_;
  std::vector<int32_t> path_cost_, path_parent_;
  uint32_t path_generation_ = 0;
  // Objects.
  Handle last_handle_ = 0;
  std::map<Handle, std::unique_ptr<LogicObject>> objects_;  // ascending handle: the walks
  std::vector<LogicObject*> by_handle_;                      // index = handle: the lookups
  std::vector<std::unique_ptr<LogicObject>> graveyard_;
  std::vector<Actor*> actors_;  // every actor, ascending handle (gone ones until compaction)
  // Messages, timers and detectors.
  std::function<void(const Message&)> scene_message_;
  std::function<void(const TimerFiring&)> scene_timer_;
  int last_timer_ = 0;
  int last_trigger_ = 0;
  FlatIdTable<Timer> timers_;
  // The ids of the timers due at each frame to come; a destroyed timer's id stays until its
  // frame, where it is passed over.
  std::map<int64_t, std::vector<int>> timers_due_;
  std::map<int, Trigger> triggers_;
  // Skills and buffs.
  SkillTable skills_;
  std::function<void(const SkillContext&, const SkillDef&)> script_skill_;
  std::vector<Hit> hits_;
  std::vector<Buff> buffs_;
  std::vector<DamageRecord> damage_stats_;
  std::vector<Casting> casting_;  // innermost last; empty between casts
  // Battle log.
  std::optional<int64_t> log_id_;
  std::vector<std::string> log_;
};

}  // namespace engine::battle
