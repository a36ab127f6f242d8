// The scene's objects: guids, creation of plain carriers, teams and facilities with their
// actors, destruction, and the born and dead passages with their messages. The lookups and the
// camp relation are inline in logic_scene.h.
#include <algorithm>
#include <cmath>

#include "engine/battle/logic_formation.h"
#include "engine/battle/logic_scene.h"
#include "engine/battle/logic_scene_internal.h"

namespace engine::battle {

// The type sits from bit 56 up, the container's handle in the 40 bits below it and the serial in
// the low 16. Container 5 with serial 3 fills the lower part with 5 * 65536 + 3 = 327683. Higher
// bits of the id or serial are masked off, so they cannot spill into the next field.
int64_t PackGuid(const Guid& g) {
  return (static_cast<int64_t>(g.container_type) << 56) | ((g.container_id & 0xFFFFFFFFFFll) << 16) |
         (g.serial & 0xFFFF);
}

Guid AnalyseGuid(int64_t guid) {
  return {static_cast<ContainerType>((guid >> 56) & 0xF), (guid >> 16) & 0xFFFFFFFFFFll, guid & 0xFFFF};
}

// Returns a copy on purpose: Destroy and Kill loop over it while Erase takes members out of
// team->actors. Actors and plain carriers have no inner actors and give an empty list.
std::vector<Handle> LogicScene::InnerActors(const LogicObject& o) const {
  if (o.type == ObjectType::Team) return static_cast<const Team&>(o).actors;
  if (o.type == ObjectType::Facility) return {static_cast<const Facility&>(o).actor};
  return {};
}

// Handles only rise and index by_handle_ directly, so the table grows to fit the new one. The
// returned reference stays good after the move into objects_, because only the owning pointer
// moves and not the object.
template <typename T>
T& LogicScene::NewObject(ObjectType type) {
  auto object = std::make_unique<T>();
  T& o = *object;
  o.handle = ++last_handle_;
  o.type = type;
  if (by_handle_.size() <= static_cast<std::size_t>(o.handle)) by_handle_.resize(o.handle + 1, nullptr);
  by_handle_[o.handle] = &o;
  objects_.emplace(o.handle, std::move(object));
  return o;
}

Handle LogicScene::CreatePlain() {
  LogicObject& o = NewObject<LogicObject>(ObjectType::Plain);
  o.born = true;
  return o.handle;
}

// The actor is not in the grid or the buckets yet; Born enters it. Without a team, container and
// guid are left for the caller to fill, as CreateFacility does.
Actor* LogicScene::MakeActor(Team* team, const InitialAttributes& attrs, int64_t actor_id, int camp,
                             const std::string& player, uint32_t kind, bool summoned,
                             ActorSkills skills, int orientation) {
  Actor* actor = &NewObject<Actor>(ObjectType::Actor);
  actor->actor_id = actor_id;
  actor->camp = camp;
  actor->player_id = player;
  actor->kind = kind;
  actor->summoned = summoned;
  actor->skills = skills.active;
  actor->inactive_skills = skills.inactive;
  actor->orientation = orientation;
  for (int i = 0; i < kInitialAttrCount; ++i) actor->attrs[i] = attrs[i];
  // Both the maximum and the current hit points start from the base maximum, overriding what the
  // loop copied into those two slots.
  actor->attrs[kAttrMaxHp] = attrs[kAttrMaxHpBase];
  actor->attrs[kAttrHp] = attrs[kAttrMaxHpBase];
  if (team) {
    actor->container = team->handle;
    actor->guid = PackGuid({ContainerType::Team, team->handle, ++team->next_serial});
    team->actors.push_back(actor->handle);
  }
  actors_.push_back(actor);
  return actor;
}

Handle LogicScene::CreateTeam(const TeamSetup& setup) {
  // Refused before NewObject runs, so a bad formation uses up no handle; last_handle_ is part of
  // the state hash.
  if (!FormationValid(setup.formation)) return 0;
  Team* team = &NewObject<Team>(ObjectType::Team);
  team->actor_id = setup.actor_id;
  team->camp = setup.camp;
  team->player_id = setup.player_id;
  team->attrs = setup.attrs;
  team->skills = setup.skills;
  team->inactive_skills = setup.inactive_skills;
  team->orientation =
      setup.orientation >= 0 && setup.orientation < static_cast<int>(Orientation::Count) ? setup.orientation : 0;
  team->summoned = setup.summoned;
  team->formation = setup.formation;
  team->x = scene_internal::Finite(setup.x);
  team->y = scene_internal::Finite(setup.y);
  // An empty setup gives a team with no actors whatever its count; otherwise a negative count
  // becomes 0 and a large one stops at the ceiling.
  const int count = setup.empty ? 0 : std::clamp(setup.count, 0, LogicScene::kTeamCeiling);
  team->ceiling = LogicScene::kTeamCeiling;
  for (int i = 0; i < count; ++i)
    MakeActor(team, setup.attrs, setup.actor_id, setup.camp, setup.player_id, kActorSoldier, setup.summoned,
              {setup.skills, setup.inactive_skills}, team->orientation);
  // The layout runs once the member list is complete, and before each actor is stood at its
  // offset.
  LayoutTeam(*team);
  for (Handle h : team->actors) StandAtOffset(*team, *FindActor(h));
  return team->handle;
}

Handle LogicScene::CreateFacility(const FacilitySetup& setup) {
  Facility* facility = &NewObject<Facility>(ObjectType::Facility);
  facility->camp = setup.camp;
  facility->player_id = setup.player_id;
  facility->grid_x = setup.grid_x;
  facility->grid_y = setup.grid_y;
  // With bottom_left the given cell is a corner, and the centre lies grid_radius cells further
  // along both axes: cell 10 with radius 2 puts the centre at cell 12. The facility's grid_x and
  // grid_y keep the cell as given.
  const int shift = setup.bottom_left ? std::max(0, setup.grid_radius) : 0;
  facility->x = GridToWorld(setup.grid_x + shift);
  facility->y = GridToWorld(setup.grid_y + shift);
  Actor* a = MakeActor(nullptr, setup.attrs, setup.actor_id, setup.camp, setup.player_id, setup.kind, false,
                       {setup.skills, setup.inactive_skills}, 0);
  a->container = facility->handle;
  // MakeActor was given no team, so the link back is made here. The one actor has serial 1, and
  // FindActorByGuid reaches it through the facility's handle.
  a->guid = PackGuid({ContainerType::Facility, facility->handle, 1});
  a->grid_radius = setup.grid_radius;
  a->move_blocks |= 1u << static_cast<int>(MoveRestriction::Physical);
  a->x = facility->x;
  a->y = facility->y;
  facility->actor = a->handle;
  return facility->handle;
}

// Replaces the whole set, so a callback left empty in the new set is dropped from the old one.
void LogicScene::SetCallbacks(Handle h, ObjectCallbacks callbacks) {
  if (LogicObject* o = Find(h)) o->callbacks = std::move(callbacks);
}

// Takes the object out of every lookup, drops its timers and detectors, and keeps its memory in
// the graveyard until the scene compacts.
void LogicScene::Erase(LogicObject& o, bool notify) {
  // The flag is set before anything else, so a second call for the same object does nothing.
  if (o.gone) return;
  o.gone = true;
  // Moved out before the callbacks are cleared and called as the last step, when the object has
  // already left the index, objects_ and by_handle_. The callback therefore meets a consistent
  // scene.
  std::function<void()> destroy = notify ? std::move(o.callbacks.destroy) : nullptr;
  o.callbacks = {};
  if (o.type == ObjectType::Actor) {
    auto& a = static_cast<Actor&>(o);
    LeaveIndex(a);
    if (Team* team = FindTeam(a.container)) std::erase(team->actors, a.handle);
  }
  // The list may still hold ids of timers that have ended, hence the lookup and the owner test
  // before erasing.
  for (int id : o.timer_ids)
    if (const Timer* t = timers_.Find(id); t && t->owner == o.handle) timers_.Erase(id);
  o.timer_ids.clear();
  std::erase_if(triggers_, [&](const auto& entry) { return entry.second.host == o.handle; });
  pending_destroy_.erase(o.handle);
  auto it = objects_.find(o.handle);
  by_handle_[o.handle] = nullptr;
  graveyard_.push_back(std::move(it->second));
  objects_.erase(it);
  if (destroy) destroy();
}

// Inner actors go first, then the container. Each is looked up again by handle, since a destroy
// callback may have removed it meanwhile. During a step compaction is put off, so references held
// further up the call stack stay valid.
void LogicScene::Destroy(Handle h) {
  LogicObject* o = Find(h);
  if (!o) return;
  for (Handle a : InnerActors(*o))
    if (LogicObject* actor = Find(a)) Erase(*actor, true);
  if (LogicObject* again = Find(h)) Erase(*again, true);
  if (!stepping_) Compact();
}

void LogicScene::SetPosition(Handle h, double x, double y, double z) {
  LogicObject* o = Find(h);
  // One non-finite coordinate refuses the whole call, leaving the old position untouched.
  if (!o || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
  if (o->type == ObjectType::Actor) {
    auto& a = static_cast<Actor&>(*o);
    a.z = z;
    // An actor must move through PlaceActor, which keeps its cell and bucket in line with x and y;
    // z plays no part in the index.
    PlaceActor(a, x, y);
    return;
  }
  o->x = x;
  o->y = y;
  o->z = z;
}

bool LogicScene::IsActive(Handle h) const {
  const LogicObject* o = Find(h);
  return o && o->born && !o->dead;
}

// The object's own listener hears the message first, then the scene's. The object is not touched
// after the first call, which may have destroyed it.
void LogicScene::Notify(LogicObject& o, const Message& m) {
  scene_internal::CallCopy(o.callbacks.message, m);
  scene_internal::CallCopy(scene_message_, m);
}

void LogicScene::Post(LogicObject& o, int id, int64_t i1) {
  Message m;
  m.first = o.handle;
  m.id = id;
  m.i1 = i1;
  Notify(o, m);
}

void LogicScene::NotifyBornOrDead(LogicObject& o, int id) {
  Log(id == kMsgObjectBorn ? "born" : "dead", o.handle, static_cast<int64_t>(o.type));
  Message m;
  m.first = o.handle;
  m.id = id;
  m.i1 = static_cast<int64_t>(o.type);
  // i2 the guid of an actor, the handle of a container; i3 the camp; i4 the actor id.
  auto describe = [&m](int64_t who, int camp, int64_t actor_id, const std::string& player) {
    m.i2 = who;
    m.i3 = camp;
    m.i4 = actor_id;
    m.text = player;
  };
  if (o.type == ObjectType::Actor) {
    const auto& a = static_cast<const Actor&>(o);
    describe(a.guid, a.camp, a.actor_id, a.player_id);
  } else if (o.type == ObjectType::Team) {
    const auto& t = static_cast<const Team&>(o);
    describe(t.handle, t.camp, t.actor_id, t.player_id);
  } else if (o.type == ObjectType::Facility) {
    const auto& f = static_cast<const Facility&>(o);
    const Actor* a = FindActor(f.actor);
    // A facility has no actor id of its own: it reports its actor's, or 0 once that actor is gone.
    describe(f.handle, f.camp, a ? a->actor_id : 0, f.player_id);
  }
  Notify(o, m);
}

// Inner actors are announced before their container: a team of three sends three actor messages
// and then its own. An object killed before its birth can no longer be born.
void LogicScene::Born(Handle h) {
  LogicObject* o = Find(h);
  if (!o || o->born || o->dead) return;
  const std::vector<Handle> inner = InnerActors(*o);
  o->born = true;
  if (o->type == ObjectType::Actor) {
    auto& a = static_cast<Actor&>(*o);
    // Needs born already set, as EnterIndex turns away an actor that is not standing.
    EnterIndex(a);
    NotifyBornOrDead(a, kMsgObjectBorn);
    return;
  }
  for (Handle a : inner) Born(a);
  if (LogicObject* again = Find(h)) NotifyBornOrDead(*again, kMsgObjectBorn);
}

void LogicScene::Kill(Handle h) {
  LogicObject* o = Find(h);
  if (!o || o->dead || o->type == ObjectType::Plain) return;
  if (o->type != ObjectType::Actor) {
    // A container dies with all its actors.
    for (Handle a : InnerActors(*o)) Kill(a);
    // Usually the death of the last actor has already marked the container, and this test prevents
    // a second message. A team without actors is marked here.
    if (LogicObject* again = Find(h); again && !again->dead) {
      again->dead = true;
      pending_destroy_.insert(h);
      NotifyBornOrDead(*again, kMsgObjectDead);
    }
    return;
  }
  auto& a = static_cast<Actor&>(*o);
  a.dead = true;
  a.attrs[kAttrHp] = 0;
  a.move.active = false;
  a.target = 0;
  a.motion = MotionState::Dead;
  LeaveIndex(a);
  pending_destroy_.insert(h);
  // Copied before the message goes out: a callback may destroy the actor, and outside a step its
  // memory may be compacted at once.
  const Handle container = a.container;
  const int64_t dead_skill = a.dead_skill;
  const double ax = a.x, ay = a.y, az = a.z;
  const int camp = a.camp;
  NotifyBornOrDead(a, kMsgObjectDead);
  if (dead_skill) Cast(h, dead_skill, camp, ax, ay, az, {});
  // The last actor to fall takes its container with it.
  LogicObject* c = Find(container);
  if (!c || c->dead) return;
  // Stays false for a facility, which has a single actor and so falls with it. A team falls only
  // when no member is left alive; members not yet born count as alive.
  bool any_alive = false;
  if (c->type == ObjectType::Team)
    for (Handle m : static_cast<Team*>(c)->actors) {
      const LogicObject* member = Find(m);
      any_alive = any_alive || (member && !member->dead);
    }
  if (any_alive) return;
  c->dead = true;
  pending_destroy_.insert(container);
  NotifyBornOrDead(*c, kMsgObjectDead);
}

}  // namespace engine::battle
