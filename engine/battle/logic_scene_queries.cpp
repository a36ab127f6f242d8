// The scene's queries: actors in a range, at a point or in a cell rectangle, containers, guid
// lookups and the live actors. Every answer is in ascending handle order.
#include <algorithm>
#include <cmath>

#include "engine/battle/logic_scene.h"
#include "engine/battle/logic_scene_internal.h"

namespace engine::battle {

using scene_internal::ActorFlagFilter;
using scene_internal::Dist2;

// Both limits are inclusive. With range 100, an actor of radius 30 at distance 120 is out by its
// centre but in when final is set, as 120 - 30 = 90.
std::vector<Handle> LogicScene::QueryRange(double x, double y, double range, double min_range, int camp,
                                           SelectFlag select, int64_t actor_flag, bool final) const {
  std::vector<Handle> out;
  const ActorFlagFilter filter(actor_flag, camp);
  // A final range is measured to the actor's edge: the search reaches 64 further for the radii.
  ForActorsNear(x, y, range + (final ? 64.0 : 0.0), [&](const Actor& a) {
    if (!filter.Admits(a)) return;
    if (select == SelectFlag::FullCheck && !SelectableCheck(a.handle, camp, select)) return;
    double d = std::sqrt(Dist2(x, y, a.x, a.y));
    // A point inside the actor's radius counts as distance 0, so any min_range above 0 rejects it.
    if (final) d = d > a.radius ? d - a.radius : 0.0;
    if (d > range || d < min_range) return;
    out.push_back(a.handle);
  });
  // The bucket walk yields no handle order, so the sort is what makes the answer ascending.
  std::sort(out.begin(), out.end());
  return out;
}

// Where several actors overlap the point, the lowest handle wins, not the nearest actor.
Handle LogicScene::PickAt(double x, double y, int64_t actor_flag, int camp) const {
  const std::vector<Handle> all = PickAllAt(x, y, actor_flag, camp);
  return all.empty() ? 0 : all.front();
}

std::vector<Handle> LogicScene::PickAllAt(double x, double y, int64_t actor_flag, int camp) const {
  std::vector<Handle> out;
  const ActorFlagFilter filter(actor_flag, camp);
  ForActorsNear(x, y, 64.0, [&](const Actor& a) {
    if (filter.Admits(a) && Dist2(x, y, a.x, a.y) <= a.radius * a.radius) out.push_back(a.handle);
  });
  std::sort(out.begin(), out.end());
  return out;
}

// The corners may come in any order and both edges belong to the rectangle: x1 = 5 and x2 = 2
// covers cells 2 to 5.
std::vector<Handle> LogicScene::ObjectsInGridRect(int x1, int y1, int x2, int y2) const {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  std::vector<Handle> out;
  for (const auto& [h, o] : objects_) {
    if (o->type != ObjectType::Actor || o->dead || !o->born) continue;
    const int gx = WorldToGrid(o->x), gy = WorldToGrid(o->y);
    if (gx >= x1 && gx <= x2 && gy >= y1 && gy <= y2) out.push_back(h);
  }
  return out;
}

// Containers not yet born, or dead but not yet erased, are listed too.
std::vector<Handle> LogicScene::Containers() const {
  std::vector<Handle> out;
  for (const auto& [h, o] : objects_)
    if (o->type == ObjectType::Team || o->type == ObjectType::Facility) out.push_back(h);
  return out;
}

Handle LogicScene::FindContainerById(int64_t id) const {
  const LogicObject* o = Find(id);
  return o && (o->type == ObjectType::Team || o->type == ObjectType::Facility) ? id : 0;
}

Handle LogicScene::FindActorByGuid(int64_t guid) const {
  if (guid == 0) return 0;
  // The guid carries its container's handle, so only that container's actors are compared. The
  // full guid must match, type included.
  const LogicObject* c = Find(AnalyseGuid(guid).container_id);
  if (!c || (c->type != ObjectType::Team && c->type != ObjectType::Facility)) return 0;
  for (Handle a : InnerActors(*c))
    if (const Actor* actor = FindActor(a); actor && actor->guid == guid) return a;
  return 0;
}

std::vector<Handle> LogicScene::LiveActors() const {
  std::vector<Handle> out;
  // actors_ is filled in creation order and handles only rise, so no sort is needed.
  for (const Actor* a : actors_)
    if (scene_internal::Standing(*a)) out.push_back(a->handle);
  return out;
}

// Applies the same test as LiveActors, so it equals that list's size without building it.
std::size_t LogicScene::LiveActorCount() const {
  std::size_t n = 0;
  for (const Actor* a : actors_) n += scene_internal::Standing(*a);
  return n;
}

}  // namespace engine::battle
