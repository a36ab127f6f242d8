// The scene's state hash: FNV-1a over 64-bit words of the whole logic state, in a fixed order
// (docs/battle.md). Recorded battles compare it frame by frame, so the order of the words
// below is part of every recorded hash.
#include <cstring>

#include "engine/battle/logic_scene.h"

namespace engine::battle {

namespace {

struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void Word(uint64_t w) { h = (h ^ w) * 1099511628211ull; }
  void Int(int64_t v) { Word(static_cast<uint64_t>(v)); }
  // Integers (and booleans, enums widened by the caller) one word each, in order.
  template <typename... T>
  void Ints(T... v) {
    (Int(static_cast<int64_t>(v)), ...);
  }
  void Real(double v) {
    uint64_t bits;
    static_assert(sizeof bits == sizeof v);
    std::memcpy(&bits, &v, sizeof bits);
    Word(bits);
  }
  template <typename... T>
  void Reals(T... v) {
    (Real(v), ...);
  }
  void Text(const std::string& s) {
    Int(static_cast<int64_t>(s.size()));
    for (unsigned char c : s) Word(c);
  }
  template <typename Range>
  void Each(const Range& values) {
    for (const auto& v : values) Int(static_cast<int64_t>(v));
  }
};

void HashActor(Hasher& h, const Actor& a) {
  h.Ints(a.actor_id, a.guid, a.camp);
  h.Text(a.player_id);
  h.Ints(a.container, a.kind | (a.summoned << 8) | (a.visible << 9) | (a.skill_before_move << 10));
  h.Each(a.attrs);
  h.Each(a.skills);
  // Only when there are any, so that a battle without them hashes as it always did.
  if (!a.inactive_skills.empty()) {
    h.Int(static_cast<int64_t>(a.inactive_skills.size()));
    h.Each(a.inactive_skills);
  }
  h.Ints(a.dead_skill, static_cast<int>(a.action) | static_cast<int>(a.motion) << 4, a.mark_target, a.target,
         a.cooldown, a.move.active | (a.move.ranged << 1));
  if (a.move.active) {
    h.Int(static_cast<int64_t>(a.move.next));
    for (const Cell& c : a.move.path) h.Int(int64_t{c.x} << 32 | static_cast<uint32_t>(c.y));
    h.Reals(a.move.x, a.move.y, a.move.range, a.move.target_x, a.move.target_y);
  }
  h.Ints(a.move_blocks | (int64_t{a.selectable} << 8), a.occupied_mask | (int64_t{a.occupied_flag} << 32), a.path_mask,
         a.orientation);
  h.Reals(a.offset.x, a.offset.y);
}

// A team's ceiling is the engine's one figure for every team, no state of a battle: the hash
// takes the figure it had when the recorded hashes were taken, so that they hold as it grows.
constexpr int kHashedTeamCeiling = 100;

void HashTeam(Hasher& h, const Team& t) {
  h.Ints(t.actor_id, t.camp);
  h.Text(t.player_id);
  h.Ints(static_cast<int>(t.formation.kind), kHashedTeamCeiling);
  h.Each(t.actors);
}

}  // namespace

uint64_t LogicScene::StateHash() const {
  Hasher h;
  h.Ints(frame_, tick_, random_.Seed(), last_handle_, last_timer_, last_trigger_, grid_.Width(), grid_.Height());
  h.Word(grid_.Digest());
  for (const auto& [handle, o] : objects_) {
    h.Ints(handle, static_cast<int>(o->type));
    h.Reals(o->x, o->y, o->z);
    h.Int(o->born | (o->dead << 1));
    if (o->type == ObjectType::Actor) {
      HashActor(h, static_cast<const Actor&>(*o));
    } else if (o->type == ObjectType::Team) {
      HashTeam(h, static_cast<const Team&>(*o));
    } else if (o->type == ObjectType::Facility) {
      const auto& f = static_cast<const Facility&>(*o);
      h.Ints(f.actor, f.camp, f.grid_x, f.grid_y);
    }
  }
  timers_.ForEach([&](int id, const Timer& t) { h.Ints(id, t.owner, t.period, t.created, t.fired, t.loops); });
  for (const Buff& b : buffs_) h.Ints(b.actor, b.skill_id, b.attr, b.value, b.until);
  for (const auto& [id, t] : triggers_) {
    h.Ints(id, t.host, t.active);
    h.Each(t.inside);
  }
  return h.h;
}

}  // namespace engine::battle
