// The scene's skills: casting (damage, buffs, script skills), the blows of a frame with their
// damage records, and the running buffs.
#include <algorithm>

#include "engine/battle/logic_scene.h"
#include "engine/battle/logic_scene_internal.h"

namespace engine::battle {

// The result points into skills_ and is null for an unknown id. It can go stale when the table
// changes, so code that runs callbacks has to copy the entry first.
const SkillDef* LogicScene::Skill(int64_t id) const {
  auto it = skills_.find(id);
  return it == skills_.end() ? nullptr : &it->second;
}

bool LogicScene::CastFieldSkill(int64_t skill_id, int camp, double x, double y, double z,
                                const std::vector<Handle>& targets) {
  return Cast(0, skill_id, camp, x, y, z, targets);
}

// The attacker's camp decides who counts as hostile. The attacker only has to be found: neither
// its life nor its skill list is tested here.
bool LogicScene::ForceCastSkill(Handle attacker, int64_t skill_id, const std::vector<Handle>& targets, double x,
                                double y, double z) {
  const Actor* a = FindActor(attacker);
  if (!a) return false;
  return Cast(attacker, skill_id, a->camp, x, y, z, targets);
}

// False means only that the skill id is unknown. A cast that finds no victim, or a script skill
// with no callback set, still returns true.
bool LogicScene::Cast(Handle attacker, int64_t skill_id, int camp, double x, double y, double z,
                      const std::vector<Handle>& targets) {
  const SkillDef* skill = Skill(skill_id);
  if (!skill) return false;
  Log("cast", attacker, skill_id);
  // The cast's target positions stand while it resolves, also when a callback throws.
  struct CastingScope {
    std::vector<Casting>& stack;
    std::size_t depth;
    // Cutting back to the recorded depth removes just this cast's entry, so a cast nested in a
    // script callback leaves the outer one in place.
    ~CastingScope() {
      if (stack.size() > depth) stack.resize(depth);
    }
  } scope{casting_, casting_.size()};
  if (attacker) {
    Casting& cast = casting_.emplace_back(Casting{attacker, {}});
    // Handles that no longer name an object are skipped, so later positions move up: targets {A,
    // gone, B} put B at index 1.
    for (Handle t : targets)
      if (const LogicObject* o = Find(t)) cast.targets.push_back({o->x, o->y, o->z});
    if (targets.empty()) cast.targets.push_back({x, y, z});
  }
  SkillContext context{skill_id, attacker, x, y, z, camp, {}};
  // Given targets rule out the radius search, even when all of them turn out dead or unborn.
  if (!targets.empty()) {
    for (Handle t : targets)
      if (const Actor* a = FindActor(t); a && a->born && !a->dead) context.victims.push_back(t);
    // unique drops only neighbouring repeats, hence the sort: {7, 3, 7} becomes {3, 7}, and each
    // victim is affected once, in handle order.
    std::sort(context.victims.begin(), context.victims.end());
    context.victims.erase(std::unique(context.victims.begin(), context.victims.end()), context.victims.end());
  } else if (skill->radius > 0) {
    context.victims = QueryRange(x, y, skill->radius, 0, camp, SelectFlag::FullCheck, MakeActorFlag(0, kCampHostile),
                                 false);
  }
  switch (skill->kind) {
    case SkillKind::Damage: {
      const Actor* striker = FindActor(attacker);
      // The striker's container is noted now, so the damage record can still name it if the
      // striker is gone when the blow lands. It is 0 for a field skill.
      for (Handle v : context.victims) hits_.push_back({attacker, v, skill->damage, striker ? striker->container : 0});
      if (!stepping_) ApplyHits();
      break;
    }
    case SkillKind::Buff:
      for (Handle v : context.victims) {
        Actor* a = FindActor(v);
        a->attrs[skill->buff_attr] += skill->buff_value;
        scene_internal::CapHp(*a);
        // Cast at frame 10 with buff_frames 30, the buff gets until 41, and EndBuffs takes it off
        // once frame_ reaches 41. A repeated cast adds another entry, so values stack.
        buffs_.push_back({v, skill_id, skill->buff_attr, skill->buff_value, frame_ + 1 + skill->buff_frames});
      }
      break;
    case SkillKind::Script:
      if (script_skill_) {
        // The callback may change the skill table or itself.
        auto fn = script_skill_;
        const SkillDef def = *skill;
        fn(context, def);
      }
      break;
  }
  return true;
}

void LogicScene::ApplyHits() {
  // Blows struck while this runs (a dead skill) land in the same pass.
  for (std::size_t i = 0; i < hits_.size(); ++i) {
    // A copy, because Kill may add hits and make the vector reallocate.
    const Hit hit = hits_[i];
    Actor* t = FindActor(hit.target);
    if (!t || t->dead || !t->born) continue;
    if (t->selectable & kSelectInvincible) continue;
    // The record holds only the HP really lost: 50 damage on 30 HP records 30, while the attribute
    // drops to -20 and the target is killed. Later blows in the queue then skip it.
    const int64_t dealt = std::min(hit.damage, t->attrs[kAttrHp]);
    t->attrs[kAttrHp] -= hit.damage;
    damage_stats_.push_back({t->container, dealt, hit.attacker_container});
    if (t->attrs[kAttrHp] <= 0) Kill(hit.target);
  }
  hits_.clear();
}

// Searches from the innermost cast outward. The actor's latest cast alone decides: an index
// outside its targets gives nullopt, without trying an older cast.
std::optional<WorldPoint> LogicScene::CastTargetPosition(Handle actor, int n) const {
  for (auto it = casting_.rbegin(); it != casting_.rend(); ++it) {
    if (it->attacker != actor) continue;
    if (n < 0 || static_cast<std::size_t>(n) >= it->targets.size()) return std::nullopt;
    return it->targets[static_cast<std::size_t>(n)];
  }
  return std::nullopt;
}

std::vector<DamageRecord> LogicScene::TakeDamageStats() {
  std::vector<DamageRecord> out;
  out.swap(damage_stats_);
  return out;
}

bool LogicScene::AppendBuff(Handle actor, Handle source, int camp, int64_t buff_id) {
  const SkillDef* skill = Skill(buff_id);
  if (!skill || skill->kind != SkillKind::Buff || !FindActor(actor)) return false;
  return Cast(FindActor(source) ? source : 0, buff_id, camp, 0, 0, 0, {actor});
}

// Each buff is undone by subtracting the very value it added, so stacked buffs can end in any
// order. Entries that stay keep their order, and an ended buff whose actor is gone is simply
// dropped.
template <typename Ends>
void LogicScene::TakeOffBuffs(Ends&& ends) {
  std::vector<Buff> kept;
  for (const Buff& b : buffs_) {
    if (!ends(b)) {
      kept.push_back(b);
      continue;
    }
    if (Actor* a = FindActor(b.actor)) {
      a->attrs[b.attr] -= b.value;
      scene_internal::CapHp(*a);
    }
  }
  buffs_.swap(kept);
}

// Takes off all stacked copies of this buff on the actor, whoever cast them.
void LogicScene::RemoveBuff(Handle actor, int64_t buff_id) {
  TakeOffBuffs([&](const Buff& b) { return b.actor == actor && b.skill_id == buff_id; });
}

void LogicScene::EndBuffs() {
  if (buffs_.empty()) return;
  TakeOffBuffs([&](const Buff& b) { return b.until <= frame_; });
}

}  // namespace engine::battle
