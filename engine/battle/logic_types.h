// Values shared by the battle logic and its callers: kinds, states, flags, attribute indexes,
// message ids and the value layouts of the four object callbacks.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::battle {

using Handle = int64_t;  // > 0, never reused within a scene; 0 names no object

constexpr int kFramesPerSecond = 30;

enum class ObjectType : int { Plain = 0, Actor = 1, Team = 2, Facility = 3 };
enum class ContainerType : int { None = 0, Team = 1, Facility = 2 };
enum class ActionState : int { Nothing = 0, Alert = 1, Holding = 2 };
enum class MotionState : int { Standby = 0, Move = 1, Attack = 2, Dead = 3 };
enum class CampRelation : int { Neutral = 0, Ally = 1, Hostile = 2 };

enum class Orientation : int { Left = 0, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Count };
enum class FormationKind : int { None = 0, Line = 1, Triangle = 2, Rectangle = 3, Custom = 4 };
enum class LineKind : int { Horizontal = 0, Vertical = 1, Count };
// Direction of a triangle or rectangle formation: the side its front faces.
enum class FormationDirection : int { Left = 0, Right, Top, Bottom, Count };

// Actor kinds and camp relations of a selection; a selection flag is kinds * 65536 + camps.
enum ActorKindFlag : uint32_t {
  kActorSoldier = 1u << 0,
  kActorTower = 1u << 1,
  kActorPowerPlant = 1u << 2,
  kActorDoor = 1u << 3,
  kActorBarracks = 1u << 4,
  kActorMarkTarget = 1u << 5,  // may be marked as a target: alive, targetable, visible
};
enum CampFlag : uint32_t { kCampHostile = 1u << 0, kCampAlly = 1u << 1, kCampNeutral = 1u << 2 };
constexpr int64_t MakeActorFlag(uint32_t kinds, uint32_t camps) { return int64_t{kinds} * 65536 + camps; }

// None: every matching actor; FullCheck: also the actor's selectable check for the asking camp.
enum class SelectFlag : int { None = 0, FullCheck = 1 };
enum SelectableFlag : uint32_t {
  kSelectInvincible = 1u << 0,    // takes no damage
  kSelectUntargetable = 1u << 1,  // never chosen by hostile camps
  kSelectInvisible = 1u << 2,     // unseen by hostile camps
};
// Reasons that can stop an actor moving; it may move while none is set. Held: the game holds it
// in place for a while, outside the battle's own rules.
enum class MoveRestriction : int { Physical = 0, Skill = 1, Held = 2, Count };

// Attribute indexes: the first ten are the initial attributes a team or facility is created with.
enum Attribute : int {
  kAttrMaxHpBase = 0,
  kAttrAtkRangeBase,
  kAttrAtkBase,
  kAttrScoutRange,
  kAttrAtkSpdBase,  // attacks per 100 seconds
  kAttrMaxAtkSpd,   // cap of the attack rate, 0 for none
  kAttrMoveSpeedBase,  // world units per second
  kAttrDefBase,
  kAttrMinAtkRange,
  kAttrDefType,
  kInitialAttrCount,
  kAttrMaxHp = kInitialAttrCount,
  kAttrHp,
  kAttrCount,
};
using InitialAttributes = std::array<int64_t, kInitialAttrCount>;

// Ids of the logic's own messages; the game's object messages use ids from 500 on.
enum MessageId : int {
  kMsgObjectBorn = 1,
  kMsgObjectDead = 2,
  kMsgMarkTargetSet = 3,
  kMsgMotionChanged = 4,
  kMsgActionChanged = 5,
  kMsgMoveOrdered = 6,
};

enum class TriggerEvent : int { Entered = 1, Left = 2 };

// Callback value layouts: message (h1, h2, id, i1..i4, s), trigger (v1, trigger id, event kind,
// v4..v7) and frame timer (timer id, interval, time, firing number, loop count).
struct Message {
  Handle first = 0;
  Handle second = 0;
  int id = 0;
  int64_t i1 = 0, i2 = 0, i3 = 0, i4 = 0;
  std::string text;
};
struct TriggerReport {
  int64_t v1 = 0;
  int trigger_id = 0;
  int kind = 0;
  int64_t v4 = 0, v5 = 0, v6 = 0, v7 = 0;
};
struct TimerFiring {
  int id = 0;
  double interval = 0;
  double time = 0;
  int64_t firing = 0;
  int64_t loops = 0;
};

struct ObjectCallbacks {
  std::function<void()> destroy;
  std::function<void(const Message&)> message;
  std::function<void(const TriggerReport&)> trigger;
  std::function<void(const TimerFiring&)> frame_timer;
};

struct Point {
  double x = 0;
  double y = 0;
};

struct WorldPoint {
  double x = 0, y = 0, z = 0;
  bool operator==(const WorldPoint&) const = default;
};

struct FormationParam {
  FormationKind kind = FormationKind::None;
  int grid_interval = 1;
  int line_kind = 0;    // LineKind
  int row_count = 1;
  int direction = 0;    // FormationDirection
  int side_length = 0;  // triangle
  int width = 0;        // rectangle: actors per row
  int height = 0;       // rectangle: rows, used when width is 0
  std::vector<std::array<int, 2>> custom;  // custom: cell offsets per actor
};

struct TeamSetup {
  int64_t actor_id = 0;
  int count = 0;
  InitialAttributes attrs{};
  std::vector<int64_t> skills;
  std::vector<int64_t> inactive_skills;  // cast only when forced
  double x = 0, y = 0;
  int orientation = 0;
  int camp = 0;
  std::string player_id;
  FormationParam formation;
  bool empty = false;
  bool summoned = false;
};

struct FacilitySetup {
  int64_t actor_id = 0;
  InitialAttributes attrs{};
  std::vector<int64_t> skills;
  std::vector<int64_t> inactive_skills;  // cast only when forced
  int grid_x = 0, grid_y = 0;
  bool bottom_left = false;  // (grid_x, grid_y) is its bottom-left cell rather than its centre cell
  int grid_radius = 0;
  int camp = 0;
  std::string player_id;
  uint32_t kind = kActorTower;
};

// The four detectors. A range detector follows an actor or team (or stays at a point) and
// reports actors that come within the radius, or teams whose soldiers still standing stand about
// a place within it (the mean of their positions less their places in the formation); a grid
// detector reports an actor moving onto cells that fail its test; an arrive detector reports an
// actor reaching one cell.
enum class DetectorKind : int { ActorInRange = 0, TeamInRange = 1, ActorGrid = 2, ActorArriveGrid = 3 };
struct DetectorSetup {
  DetectorKind kind = DetectorKind::ActorInRange;
  Handle subject = 0;  // range: the followed object, 0 for the point; grid kinds: the actor
  double x = 0, y = 0, radius = 0;
  int camp = 0;
  uint32_t relations = kCampHostile;  // CampFlag bits relative to camp
  bool include_invisible = false;
  bool exclude_summoned = false;
  uint32_t mask = 0, value = 0;
  bool final = false;
  int grid_x = 0, grid_y = 0;
};

}  // namespace engine::battle
