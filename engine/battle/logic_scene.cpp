#include "engine/battle/logic_scene.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "engine/battle/logic_formation.h"

namespace engine::battle {

namespace {

constexpr int kBucketCells = 4;
constexpr double kBucketWidth = kBucketCells * kCellWidth;

// The bucket index of a coordinate, clamped to 0..n-1 before any conversion.
int BucketOf(double v, int n) {
  const double b = std::floor(v / kBucketWidth);
  if (!(b > 0)) return 0;
  if (b >= n - 1) return n - 1;
  return static_cast<int>(b);
}

double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

double Dist2(double ax, double ay, double bx, double by) {
  const double dx = ax - bx, dy = ay - by;
  return dx * dx + dy * dy;
}

// Eight-way facing from a direction, by comparisons only.
int FacingOf(double dx, double dy) {
  const double ax = std::fabs(dx), ay = std::fabs(dy);
  if (ax > 2 * ay) return static_cast<int>(dx < 0 ? Orientation::Left : Orientation::Right);
  if (ay > 2 * ax) return static_cast<int>(dy < 0 ? Orientation::Bottom : Orientation::Top);
  if (dy > 0) return static_cast<int>(dx < 0 ? Orientation::TopLeft : Orientation::TopRight);
  return static_cast<int>(dx < 0 ? Orientation::BottomLeft : Orientation::BottomRight);
}

uint32_t RelationFlag(CampRelation r) {
  switch (r) {
    case CampRelation::Hostile: return kCampHostile;
    case CampRelation::Ally: return kCampAlly;
    case CampRelation::Neutral: return kCampNeutral;
  }
  return 0;
}

struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void Word(uint64_t w) { h = (h ^ w) * 1099511628211ull; }
  void Int(int64_t v) { Word(static_cast<uint64_t>(v)); }
  void Real(double v) {
    uint64_t bits;
    static_assert(sizeof bits == sizeof v);
    std::memcpy(&bits, &v, sizeof bits);
    Word(bits);
  }
  void Text(const std::string& s) {
    Int(static_cast<int64_t>(s.size()));
    for (unsigned char c : s) Word(c);
  }
};

}  // namespace

int64_t PackGuid(const Guid& g) {
  return (static_cast<int64_t>(g.container_type) << 56) | ((g.container_id & 0xFFFFFFFFFFll) << 16) |
         (g.serial & 0xFFFF);
}

Guid AnalyseGuid(int64_t guid) {
  return {static_cast<ContainerType>((guid >> 56) & 0xF), (guid >> 16) & 0xFFFFFFFFFFll, guid & 0xFFFF};
}

CampRelation RelationOf(int a, int b) {
  if (a == 0 || b == 0) return CampRelation::Neutral;
  return (a > 0) == (b > 0) ? CampRelation::Ally : CampRelation::Hostile;
}

LogicScene::LogicScene(int grid_width, int grid_height) { Reset(grid_width, grid_height); }

LogicScene::~LogicScene() = default;

void LogicScene::Reset(int grid_width, int grid_height) {
  objects_.clear();
  by_handle_.clear();
  log_id_.reset();
  log_.clear();
  graveyard_.clear();
  actors_.clear();
  timers_.clear();
  triggers_.clear();
  hits_.clear();
  buffs_.clear();
  damage_stats_.clear();
  pending_destroy_.clear();
  grid_ = LogicGrid(grid_width, grid_height);
  random_.Reset();
  tick_ = false;
  frame_ = 0;
  last_handle_ = 0;
  last_timer_ = 0;
  last_trigger_ = 0;
  buckets_x_ = (grid_.Width() + kBucketCells - 1) / kBucketCells;
  buckets_y_ = (grid_.Height() + kBucketCells - 1) / kBucketCells;
  if (buckets_x_ < 1) buckets_x_ = 1;
  if (buckets_y_ < 1) buckets_y_ = 1;
  buckets_.assign(static_cast<std::size_t>(buckets_x_) * buckets_y_, {});
}

void LogicScene::LoadGrid(const LogicGrid& grid) {
  if (grid.Width() != grid_.Width() || grid.Height() != grid_.Height()) {
    // A new size: re-enter every standing actor in the new grid and buckets.
    std::vector<Actor*> standing;
    for (Actor* a : actors_)
      if (!a->gone && a->bucket >= 0) {
        LeaveIndex(*a);
        standing.push_back(a);
      }
    grid_ = grid;
    buckets_x_ = std::max(1, (grid_.Width() + kBucketCells - 1) / kBucketCells);
    buckets_y_ = std::max(1, (grid_.Height() + kBucketCells - 1) / kBucketCells);
    buckets_.assign(static_cast<std::size_t>(buckets_x_) * buckets_y_, {});
    for (Actor* a : standing) EnterIndex(*a);
    return;
  }
  for (int y = 0; y < grid.Height(); ++y)
    for (int x = 0; x < grid.Width(); ++x) grid_.SetFlags(x, y, grid.Flags(x, y));
}

// ---- objects ----

LogicObject* LogicScene::Find(Handle h) {
  return h > 0 && h < static_cast<Handle>(by_handle_.size()) ? by_handle_[h] : nullptr;
}

const LogicObject* LogicScene::Find(Handle h) const {
  return h > 0 && h < static_cast<Handle>(by_handle_.size()) ? by_handle_[h] : nullptr;
}

void LogicScene::Enter(std::unique_ptr<LogicObject> object) {
  const Handle h = object->handle;
  if (by_handle_.size() <= static_cast<std::size_t>(h)) by_handle_.resize(h + 1, nullptr);
  by_handle_[h] = object.get();
  objects_.emplace(h, std::move(object));
}

Actor* LogicScene::FindActor(Handle h) {
  LogicObject* o = Find(h);
  return o && o->type == ObjectType::Actor ? static_cast<Actor*>(o) : nullptr;
}

const Actor* LogicScene::FindActor(Handle h) const {
  const LogicObject* o = Find(h);
  return o && o->type == ObjectType::Actor ? static_cast<const Actor*>(o) : nullptr;
}

Team* LogicScene::FindTeam(Handle h) {
  LogicObject* o = Find(h);
  return o && o->type == ObjectType::Team ? static_cast<Team*>(o) : nullptr;
}

Facility* LogicScene::FindFacility(Handle h) {
  LogicObject* o = Find(h);
  return o && o->type == ObjectType::Facility ? static_cast<Facility*>(o) : nullptr;
}

Handle LogicScene::CreatePlain() {
  auto o = std::make_unique<LogicObject>();
  o->handle = NextHandle();
  o->born = true;
  const Handle h = o->handle;
  Enter(std::move(o));
  return h;
}

Actor* LogicScene::MakeActor(Team* team, const InitialAttributes& attrs, int64_t actor_id, int camp,
                             const std::string& player, uint32_t kind, bool summoned,
                             const std::vector<int64_t>& skills, int orientation) {
  auto a = std::make_unique<Actor>();
  Actor* actor = a.get();
  actor->handle = NextHandle();
  actor->type = ObjectType::Actor;
  actor->actor_id = actor_id;
  actor->camp = camp;
  actor->player_id = player;
  actor->kind = kind;
  actor->summoned = summoned;
  actor->skills = skills;
  actor->orientation = orientation;
  for (int i = 0; i < kInitialAttrCount; ++i) actor->attrs[i] = attrs[i];
  actor->attrs[kAttrMaxHp] = attrs[kAttrMaxHpBase];
  actor->attrs[kAttrHp] = attrs[kAttrMaxHpBase];
  if (team) {
    actor->container = team->handle;
    actor->guid = PackGuid({ContainerType::Team, team->handle, ++team->next_serial});
    team->actors.push_back(actor->handle);
  }
  Enter(std::move(a));
  actors_.push_back(actor);
  return actor;
}

Handle LogicScene::CreateTeam(const TeamSetup& setup) {
  if (!FormationValid(setup.formation)) return 0;
  auto t = std::make_unique<Team>();
  Team* team = t.get();
  team->handle = NextHandle();
  team->type = ObjectType::Team;
  team->actor_id = setup.actor_id;
  team->camp = setup.camp;
  team->player_id = setup.player_id;
  team->attrs = setup.attrs;
  team->skills = setup.skills;
  team->orientation =
      setup.orientation >= 0 && setup.orientation < static_cast<int>(Orientation::Count) ? setup.orientation : 0;
  team->summoned = setup.summoned;
  team->formation = setup.formation;
  team->x = Finite(setup.x);
  team->y = Finite(setup.y);
  const int count = setup.empty ? 0 : std::clamp(setup.count, 0, LogicScene::kTeamCeiling);
  team->ceiling = LogicScene::kTeamCeiling;
  Enter(std::move(t));
  for (int i = 0; i < count; ++i)
    MakeActor(team, setup.attrs, setup.actor_id, setup.camp, setup.player_id, kActorSoldier, setup.summoned, setup.skills,
              team->orientation);
  LayoutTeam(*team);
  for (Handle h : team->actors) {
    Actor* a = FindActor(h);
    a->x = team->x + a->offset.x;
    a->y = team->y + a->offset.y;
  }
  return team->handle;
}

Handle LogicScene::CreateFacility(const FacilitySetup& setup) {
  auto f = std::make_unique<Facility>();
  Facility* facility = f.get();
  facility->handle = NextHandle();
  facility->type = ObjectType::Facility;
  facility->camp = setup.camp;
  facility->player_id = setup.player_id;
  facility->grid_x = setup.grid_x;
  facility->grid_y = setup.grid_y;
  const int shift = setup.bottom_left ? std::max(0, setup.grid_radius) : 0;
  facility->x = GridToWorld(setup.grid_x + shift);
  facility->y = GridToWorld(setup.grid_y + shift);
  Enter(std::move(f));
  Actor* a = MakeActor(nullptr, setup.attrs, setup.actor_id, setup.camp, setup.player_id, setup.kind, false, setup.skills, 0);
  a->container = facility->handle;
  a->guid = PackGuid({ContainerType::Facility, facility->handle, 1});
  a->grid_radius = setup.grid_radius;
  a->move_blocks |= 1u << static_cast<int>(MoveRestriction::Physical);
  a->x = facility->x;
  a->y = facility->y;
  facility->actor = a->handle;
  return facility->handle;
}

void LogicScene::SetCallbacks(Handle h, ObjectCallbacks callbacks) {
  if (LogicObject* o = Find(h)) o->callbacks = std::move(callbacks);
}

void LogicScene::Erase(LogicObject& o, bool notify) {
  if (o.gone) return;
  o.gone = true;
  std::function<void()> destroy = notify ? std::move(o.callbacks.destroy) : nullptr;
  o.callbacks = {};
  if (o.type == ObjectType::Actor) {
    auto& a = static_cast<Actor&>(o);
    LeaveIndex(a);
    if (Team* team = FindTeam(a.container)) std::erase(team->actors, a.handle);
  }
  for (auto it = timers_.begin(); it != timers_.end();)
    it = it->second.owner == o.handle ? timers_.erase(it) : std::next(it);
  for (auto it = triggers_.begin(); it != triggers_.end();)
    it = it->second.host == o.handle ? triggers_.erase(it) : std::next(it);
  pending_destroy_.erase(o.handle);
  auto it = objects_.find(o.handle);
  by_handle_[o.handle] = nullptr;
  graveyard_.push_back(std::move(it->second));
  objects_.erase(it);
  if (destroy) destroy();
}

void LogicScene::Destroy(Handle h) {
  LogicObject* o = Find(h);
  if (!o) return;
  std::vector<Handle> inner;
  if (o->type == ObjectType::Team) inner = static_cast<Team*>(o)->actors;
  if (o->type == ObjectType::Facility) inner.push_back(static_cast<Facility*>(o)->actor);
  for (Handle a : inner)
    if (LogicObject* actor = Find(a)) Erase(*actor, true);
  if (LogicObject* again = Find(h)) Erase(*again, true);
  if (!stepping_) Compact();
}

void LogicScene::Compact() {
  std::erase_if(actors_, [](const Actor* a) { return a->gone; });
  graveyard_.clear();
}

void LogicScene::SetPosition(Handle h, double x, double y, double z) {
  LogicObject* o = Find(h);
  if (!o || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
  if (o->type == ObjectType::Actor) {
    auto& a = static_cast<Actor&>(*o);
    a.z = z;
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

void LogicScene::Notify(LogicObject& o, const Message& m) {
  const Handle h = o.handle;
  if (o.callbacks.message) {
    auto fn = o.callbacks.message;
    fn(m);
  }
  (void)h;
  if (scene_message_) {
    auto fn = scene_message_;
    fn(m);
  }
}

void LogicScene::NotifyBornOrDead(LogicObject& o, int id) {
  Log(id == kMsgObjectBorn ? "born" : "dead", o.handle, static_cast<int64_t>(o.type));
  Message m;
  m.first = o.handle;
  m.id = id;
  m.i1 = static_cast<int64_t>(o.type);
  if (o.type == ObjectType::Actor) {
    const auto& a = static_cast<const Actor&>(o);
    m.i2 = a.guid;
    m.i3 = a.camp;
    m.i4 = a.actor_id;
    m.text = a.player_id;
  } else if (o.type == ObjectType::Team) {
    const auto& t = static_cast<const Team&>(o);
    m.i2 = t.handle;
    m.i3 = t.camp;
    m.i4 = t.actor_id;
    m.text = t.player_id;
  } else if (o.type == ObjectType::Facility) {
    const auto& f = static_cast<const Facility&>(o);
    m.i2 = f.handle;
    m.i3 = f.camp;
    const Actor* a = static_cast<const Actor*>(Find(f.actor));
    m.i4 = a ? a->actor_id : 0;
    m.text = f.player_id;
  }
  Notify(o, m);
}

void LogicScene::Born(Handle h) {
  LogicObject* o = Find(h);
  if (!o || o->born || o->dead) return;
  std::vector<Handle> inner;
  if (o->type == ObjectType::Team) inner = static_cast<Team*>(o)->actors;
  if (o->type == ObjectType::Facility) inner.push_back(static_cast<Facility*>(o)->actor);
  o->born = true;
  if (o->type == ObjectType::Actor) {
    auto& a = static_cast<Actor&>(*o);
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
    std::vector<Handle> inner;
    if (o->type == ObjectType::Team) inner = static_cast<Team*>(o)->actors;
    if (o->type == ObjectType::Facility) inner.push_back(static_cast<Facility*>(o)->actor);
    for (Handle a : inner) Kill(a);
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
  const Handle container = a.container;
  const int64_t dead_skill = a.dead_skill;
  const double ax = a.x, ay = a.y, az = a.z;
  const int camp = a.camp;
  NotifyBornOrDead(a, kMsgObjectDead);
  if (dead_skill) Cast(h, dead_skill, camp, ax, ay, az, {});
  LogicObject* c = Find(container);
  if (!c || c->dead) return;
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

// ---- the actor index ----

void LogicScene::EnterIndex(Actor& a) {
  if (a.bucket >= 0 || !a.born || a.dead || a.gone) return;
  a.cell = {WorldToGrid(a.x), WorldToGrid(a.y)};
  grid_.AddOccupant(a.cell.x, a.cell.y);
  a.bucket = BucketOf(a.y, buckets_y_) * buckets_x_ + BucketOf(a.x, buckets_x_);
  buckets_[a.bucket].push_back(&a);
}

void LogicScene::LeaveIndex(Actor& a) {
  if (a.bucket < 0) return;
  grid_.RemoveOccupant(a.cell.x, a.cell.y);
  auto& b = buckets_[a.bucket];
  auto it = std::find(b.begin(), b.end(), &a);
  if (it != b.end()) {
    *it = b.back();
    b.pop_back();
  }
  a.bucket = -1;
}

void LogicScene::PlaceActor(Actor& a, double x, double y) {
  a.x = x;
  a.y = y;
  if (a.bucket < 0) return;
  const Cell cell{WorldToGrid(x), WorldToGrid(y)};
  if (cell == a.cell && BucketOf(y, buckets_y_) * buckets_x_ + BucketOf(x, buckets_x_) == a.bucket) return;
  LeaveIndex(a);
  EnterIndex(a);
}

template <typename Fn>
void LogicScene::ForActorsNear(double x, double y, double range, Fn&& fn) const {
  if (!(range >= 0)) return;
  const int x0 = BucketOf(x - range, buckets_x_), x1 = BucketOf(x + range, buckets_x_);
  const int y0 = BucketOf(y - range, buckets_y_), y1 = BucketOf(y + range, buckets_y_);
  for (int by = y0; by <= y1; ++by)
    for (int bx = x0; bx <= x1; ++bx)
      for (Actor* a : buckets_[static_cast<std::size_t>(by) * buckets_x_ + bx]) fn(*a);
}

// ---- actors ----

void LogicScene::SetHp(Handle h, int64_t hp) {
  Actor* a = FindActor(h);
  if (!a || a->dead) return;
  a->attrs[kAttrHp] = std::clamp<int64_t>(hp, 0, a->attrs[kAttrMaxHp]);
  if (a->attrs[kAttrHp] == 0 && a->born) Kill(h);
}

int64_t LogicScene::Attr(Handle h, int index) const {
  const LogicObject* o = Find(h);
  if (!o || o->type != ObjectType::Actor || index < 0 || index >= kAttrCount) return 0;
  return static_cast<const Actor*>(o)->attrs[index];
}

void LogicScene::SetAttr(Handle h, int index, int64_t value) {
  Actor* a = FindActor(h);
  if (!a || index < 0 || index >= kAttrCount) return;
  if (index == kAttrHp) return SetHp(h, value);
  a->attrs[index] = value;
  if (index == kAttrMaxHpBase || index == kAttrMaxHp) {
    a->attrs[kAttrMaxHp] = value > 0 ? value : 0;
    if (a->attrs[kAttrHp] > a->attrs[kAttrMaxHp]) a->attrs[kAttrHp] = a->attrs[kAttrMaxHp];
  }
}

int64_t LogicScene::AttackPeriod(Handle h) const {
  const LogicObject* o = Find(h);
  return o && o->type == ObjectType::Actor ? PeriodOf(static_cast<const Actor&>(*o)) : 0;
}

int64_t LogicScene::PeriodOf(const Actor& a) {
  int64_t speed = a.attrs[kAttrAtkSpdBase];
  if (a.attrs[kAttrMaxAtkSpd] > 0 && speed > a.attrs[kAttrMaxAtkSpd]) speed = a.attrs[kAttrMaxAtkSpd];
  if (speed <= 0) return 0;
  // 100 s / speed, in frames, rounded to nearest.
  const int64_t frames = (int64_t{100} * kFramesPerSecond + speed / 2) / speed;
  return frames > 0 ? frames : 1;
}

void LogicScene::SetMotion(Actor& a, MotionState motion) {
  if (a.motion == motion) return;
  a.motion = motion;
  if (!a.callbacks.message && !scene_message_) return;
  Message m;
  m.first = a.handle;
  m.id = kMsgMotionChanged;
  m.i1 = static_cast<int64_t>(motion);
  Notify(a, m);
}

void LogicScene::TryMove(Handle h, double x, double y) {
  Actor* a = FindActor(h);
  if (!a || a->dead || !std::isfinite(x) || !std::isfinite(y)) return;
  OrderMove(*a, {true, x, y, false, 0, 0, 0, {}, 0});
  Log("move", h, static_cast<int64_t>(x) * 100000 + static_cast<int64_t>(y));
  Message m;
  m.first = h;
  m.id = kMsgMoveOrdered;
  Notify(*a, m);
}

void LogicScene::TryMoveWithRange(Handle h, double x, double y, double range, double tx, double ty) {
  Actor* a = FindActor(h);
  if (!a || a->dead || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(tx) || !std::isfinite(ty)) return;
  OrderMove(*a, {true, x, y, true, range > 0 && std::isfinite(range) ? range : 0, tx, ty, {}, 0});
  Message m;
  m.first = h;
  m.id = kMsgMoveOrdered;
  Notify(*a, m);
}

void LogicScene::CancelMove(Handle h) {
  if (Actor* a = FindActor(h)) {
    a->move.active = false;
    if (a->motion == MotionState::Move) SetMotion(*a, MotionState::Standby);
  }
}

void LogicScene::SetCanMove(Handle h, bool allowed, MoveRestriction reason) {
  Actor* a = FindActor(h);
  const int bit = static_cast<int>(reason);
  if (!a || bit < 0 || bit >= static_cast<int>(MoveRestriction::Count)) return;
  if (allowed)
    a->move_blocks &= ~(1u << bit);
  else
    a->move_blocks |= 1u << bit;
}

bool LogicScene::CanMove(Handle h) const {
  const LogicObject* o = Find(h);
  return o && o->type == ObjectType::Actor && static_cast<const Actor*>(o)->move_blocks == 0;
}

void LogicScene::SetAction(Handle h, ActionState action) {
  Actor* a = FindActor(h);
  if (!a || a->action == action) return;
  a->action = action;
  a->target = 0;
  Message m;
  m.first = h;
  m.id = kMsgActionChanged;
  m.i1 = static_cast<int64_t>(action);
  Notify(*a, m);
}

void LogicScene::SetMarkTarget(Handle h, Handle target) {
  Actor* a = FindActor(h);
  if (!a) return;
  a->mark_target = FindActor(target) ? target : 0;
  Message m;
  m.first = h;
  m.id = kMsgMarkTargetSet;
  m.i1 = a->mark_target;
  Notify(*a, m);
}

bool LogicScene::Hostile(const Actor& a, const Actor& b) const {
  return RelationOf(a.camp, b.camp) == CampRelation::Hostile;
}

bool LogicScene::CanSee(const Actor& seer, const Actor& t) const {
  if (!t.born || t.dead || t.gone) return false;
  if (!Hostile(seer, t)) return true;
  return (t.selectable & (kSelectUntargetable | kSelectInvisible)) == 0 && t.visible;
}

bool LogicScene::ValidTarget(const Actor& a, Handle h) const {
  const LogicObject* o = Find(h);
  if (!o || o->type != ObjectType::Actor) return false;
  const auto& t = static_cast<const Actor&>(*o);
  return Hostile(a, t) && CanSee(a, t);
}

Handle LogicScene::NearestEnemyInScout(Handle h) const {
  const LogicObject* o = Find(h);
  if (!o || o->type != ObjectType::Actor) return 0;
  const auto& a = static_cast<const Actor&>(*o);
  const double range = static_cast<double>(a.attrs[kAttrScoutRange]);
  const double r2 = range * range;
  Handle best = 0;
  double best_d2 = 0;
  ForActorsNear(a.x, a.y, range, [&](const Actor& t) {
    if (!Hostile(a, t) || !CanSee(a, t)) return;
    const double d2 = Dist2(a.x, a.y, t.x, t.y);
    if (d2 > r2) return;
    if (best == 0 || d2 < best_d2 || (d2 == best_d2 && t.handle < best)) {
      best = t.handle;
      best_d2 = d2;
    }
  });
  return best;
}

bool LogicScene::SelectableCheck(Handle h, int camp, SelectFlag flag) const {
  const LogicObject* o = Find(h);
  if (!o || o->type != ObjectType::Actor) return false;
  const auto& a = static_cast<const Actor&>(*o);
  if (!a.born || a.dead) return false;
  if (flag == SelectFlag::None || RelationOf(camp, a.camp) != CampRelation::Hostile) return true;
  return (a.selectable & (kSelectUntargetable | kSelectInvisible)) == 0 && a.visible;
}

bool LogicScene::InAttackRange(Handle attacker, Handle target) const {
  const LogicObject* ao = Find(attacker);
  const LogicObject* to = Find(target);
  if (!ao || !to || ao->type != ObjectType::Actor || to->type != ObjectType::Actor) return false;
  return InRange(static_cast<const Actor&>(*ao), *to);
}

bool LogicScene::InRange(const Actor& a, const LogicObject& t) {
  const double d2 = Dist2(a.x, a.y, t.x, t.y);
  const double hi = static_cast<double>(a.attrs[kAttrAtkRangeBase]);
  const double lo = static_cast<double>(a.attrs[kAttrMinAtkRange]);
  return d2 <= hi * hi && d2 >= lo * lo;
}

Point LogicScene::ValidPosition(Handle h, double x, double y) const {
  const LogicObject* o = Find(h);
  const uint32_t mask = o && o->type == ObjectType::Actor ? static_cast<const Actor*>(o)->path_mask
                                                          : (kGridImpassable | kGridUnaccessible);
  const int gx = WorldToGrid(x), gy = WorldToGrid(y);
  auto free = [&](int cx, int cy) { return grid_.InMap(cx, cy) && (grid_.Flags(cx, cy) & mask) == 0; };
  if (free(gx, gy)) return {x, y};
  const int reach = std::max(grid_.Width(), grid_.Height());
  for (int r = 1; r <= reach; ++r)
    for (int cy = gy - r; cy <= gy + r; ++cy)
      for (int cx = gx - r; cx <= gx + r; ++cx)
        if ((std::abs(cx - gx) == r || std::abs(cy - gy) == r) && free(cx, cy)) return {GridToWorld(cx), GridToWorld(cy)};
  return {x, y};
}

// ---- teams ----

void LogicScene::LayoutTeam(Team& team) {
  const auto offsets = FormationOffsets(team.formation, static_cast<int>(team.actors.size()));
  for (std::size_t i = 0; i < team.actors.size(); ++i)
    if (Actor* a = FindActor(team.actors[i])) a->offset = offsets[i];
}

Handle LogicScene::TeamAppendActor(Handle h) {
  Team* team = FindTeam(h);
  if (!team || team->dead || static_cast<int>(team->actors.size()) >= team->ceiling) return 0;
  Actor* a = MakeActor(team, team->attrs, team->actor_id, team->camp, team->player_id, kActorSoldier, team->summoned,
                       team->skills, team->orientation);
  const auto offsets = FormationOffsets(team->formation, static_cast<int>(team->actors.size()));
  a->offset = offsets.back();
  a->x = team->x + a->offset.x;
  a->y = team->y + a->offset.y;
  return a->handle;
}

void LogicScene::TeamMoveTo(Handle h, double x, double y) {
  Team* team = FindTeam(h);
  if (!team || !std::isfinite(x) || !std::isfinite(y)) return;
  team->x = x;
  team->y = y;
  const std::vector<Handle> actors = team->actors;
  for (Handle ah : actors)
    if (Actor* a = FindActor(ah); a && !a->dead) TryMove(ah, x + a->offset.x, y + a->offset.y);
  if (Team* again = FindTeam(h)) {
    Message m;
    m.first = h;
    m.id = kMsgMoveOrdered;
    Notify(*again, m);
  }
}

bool LogicScene::TeamUseFormation(Handle h, const FormationParam& param, std::optional<Point> at) {
  Team* team = FindTeam(h);
  if (!team || !FormationValid(param)) return false;
  team->formation = param;
  LayoutTeam(*team);
  const Point p = at ? *at : Point{team->x, team->y};
  TeamMoveTo(h, p.x, p.y);
  return true;
}

bool LogicScene::TeamUseCustomFormation(Handle h, const std::string& bytes, double x, double y) {
  const auto param = ReadCustomFormation(bytes);
  if (!param) return false;
  return TeamUseFormation(h, *param, Point{x, y});
}

void LogicScene::TeamResetOffset(Handle h) {
  if (Team* team = FindTeam(h)) LayoutTeam(*team);
}

void LogicScene::Reform(const std::vector<Handle>& teams) {
  for (Handle h : teams)
    if (Team* team = FindTeam(h)) {
      LayoutTeam(*team);
      TeamMoveTo(h, team->x, team->y);
    }
}

// ---- queries ----

std::vector<Handle> LogicScene::QueryRange(double x, double y, double range, double min_range, int camp,
                                           SelectFlag select, int64_t actor_flag, bool final) const {
  std::vector<Handle> out;
  const uint32_t kinds = static_cast<uint32_t>((actor_flag >> 16) & 0xFFFF);
  const uint32_t camps = static_cast<uint32_t>(actor_flag & 0xFFFF);
  ForActorsNear(x, y, range + (final ? 64.0 : 0.0), [&](const Actor& a) {
    if (a.dead || a.gone || !a.born) return;
    uint32_t k = a.kind;
    if ((a.selectable & kSelectUntargetable) == 0 && a.visible) k |= kActorMarkTarget;
    if (kinds && (k & kinds) == 0) return;
    if (camps && (RelationFlag(RelationOf(camp, a.camp)) & camps) == 0) return;
    if (select == SelectFlag::FullCheck && !SelectableCheck(a.handle, camp, select)) return;
    double d = std::sqrt(Dist2(x, y, a.x, a.y));
    if (final) d = d > a.radius ? d - a.radius : 0.0;
    if (d > range || d < min_range) return;
    out.push_back(a.handle);
  });
  std::sort(out.begin(), out.end());
  return out;
}

Handle LogicScene::PickAt(double x, double y, int64_t actor_flag, int camp) const {
  const std::vector<Handle> all = PickAllAt(x, y, actor_flag, camp);
  return all.empty() ? 0 : all.front();
}

std::vector<Handle> LogicScene::PickAllAt(double x, double y, int64_t actor_flag, int camp) const {
  std::vector<Handle> out;
  const uint32_t kinds = static_cast<uint32_t>((actor_flag >> 16) & 0xFFFF);
  const uint32_t camps = static_cast<uint32_t>(actor_flag & 0xFFFF);
  ForActorsNear(x, y, 64.0, [&](const Actor& a) {
    if (a.dead || a.gone || !a.born) return;
    uint32_t k = a.kind;
    if ((a.selectable & kSelectUntargetable) == 0 && a.visible) k |= kActorMarkTarget;
    if (kinds && (k & kinds) == 0) return;
    if (camps && (RelationFlag(RelationOf(camp, a.camp)) & camps) == 0) return;
    if (Dist2(x, y, a.x, a.y) > a.radius * a.radius) return;
    out.push_back(a.handle);
  });
  std::sort(out.begin(), out.end());
  return out;
}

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
  const Guid g = AnalyseGuid(guid);
  const LogicObject* c = Find(g.container_id);
  if (!c) return 0;
  if (c->type == ObjectType::Facility) {
    const Handle a = static_cast<const Facility*>(c)->actor;
    const LogicObject* o = Find(a);
    return o && static_cast<const Actor*>(o)->guid == guid ? a : 0;
  }
  if (c->type != ObjectType::Team) return 0;
  for (Handle a : static_cast<const Team*>(c)->actors) {
    const LogicObject* o = Find(a);
    if (o && static_cast<const Actor*>(o)->guid == guid) return a;
  }
  return 0;
}

std::vector<Handle> LogicScene::LiveActors() const {
  std::vector<Handle> out;
  for (const Actor* a : actors_)
    if (!a->gone && a->born && !a->dead) out.push_back(a->handle);
  return out;
}

std::size_t LogicScene::LiveActorCount() const {
  std::size_t n = 0;
  for (const Actor* a : actors_) n += !a->gone && a->born && !a->dead;
  return n;
}

// ---- messages ----

void LogicScene::SendMessage(const Message& m) {
  if (m.first == 0) {
    if (scene_message_) {
      auto fn = scene_message_;
      fn(m);
    }
    return;
  }
  LogicObject* o = Find(m.first);
  if (!o || !o->callbacks.message) return;
  auto fn = o->callbacks.message;
  fn(m);
}

// ---- frame timers ----

int LogicScene::CreateFrameTimer(Handle owner, double interval, int64_t loops, bool option1, bool option2) {
  if (!(interval > 0) || !std::isfinite(interval) || loops == 0 || loops < -1) return -1;
  if (owner != 0 && !Find(owner)) return -1;
  Timer t;
  t.owner = owner;
  t.interval = interval;
  t.loops = loops;
  const double frames = std::round(interval * kFramesPerSecond);
  t.period = frames < 1 ? 1 : (frames > 1e15 ? static_cast<int64_t>(1e15) : static_cast<int64_t>(frames));
  t.created = frame_;
  t.option1 = option1;
  t.option2 = option2;
  const int id = ++last_timer_;
  timers_.emplace(id, t);
  return id;
}

void LogicScene::DestroyFrameTimer(int id) { timers_.erase(id); }

double LogicScene::TimerRunningTime(int id) const {
  auto it = timers_.find(id);
  return it == timers_.end() ? 0.0 : static_cast<double>(frame_ - it->second.created) / kFramesPerSecond;
}

void LogicScene::FireTimers() {
  std::vector<int> due;
  for (const auto& [id, t] : timers_)
    if (t.created + (t.fired + 1) * t.period == frame_) due.push_back(id);
  for (int id : due) {
    auto it = timers_.find(id);
    if (it == timers_.end()) continue;
    Timer& t = it->second;
    ++t.fired;
    TimerFiring f{id, t.interval, static_cast<double>(t.fired * t.period) / kFramesPerSecond, t.fired, t.loops};
    const bool last = t.loops != -1 && t.fired >= t.loops;
    std::function<void(const TimerFiring&)> fn;
    if (t.owner == 0) {
      fn = scene_timer_;
    } else if (LogicObject* o = Find(t.owner)) {
      fn = o->callbacks.frame_timer;
    }
    if (last) timers_.erase(it);
    if (fn) fn(f);
  }
}

// ---- detectors ----

int LogicScene::AddTrigger(Handle host, const DetectorSetup& setup, bool active) {
  if (!Find(host)) return -1;
  const bool range_kind = setup.kind == DetectorKind::ActorInRange || setup.kind == DetectorKind::TeamInRange;
  if (range_kind && (!(setup.radius >= 0) || !std::isfinite(setup.radius))) return -1;
  if (range_kind && setup.subject != 0 && !Find(setup.subject)) return -1;
  if (!range_kind && !FindActor(setup.subject)) return -1;
  const int id = ++last_trigger_;
  Trigger t;
  t.host = host;
  t.setup = setup;
  t.active = active;
  triggers_.emplace(id, std::move(t));
  return id;
}

void LogicScene::SetTriggerActive(int id, bool active) {
  auto it = triggers_.find(id);
  if (it == triggers_.end() || it->second.active == active) return;
  it->second.active = active;
  // A switched-off detector forgets who was inside; switched on again, it reports anew.
  it->second.inside.clear();
}

void LogicScene::RemoveTrigger(int id) { triggers_.erase(id); }

void LogicScene::EvaluateTrigger(int id, Trigger& t, std::vector<Handle>& now) {
  now.clear();
  const DetectorSetup& s = t.setup;
  if (s.kind == DetectorKind::ActorInRange || s.kind == DetectorKind::TeamInRange) {
    double cx = s.x, cy = s.y;
    if (s.subject != 0) {
      const LogicObject* o = Find(s.subject);
      if (!o) return;
      cx = o->x;
      cy = o->y;
    }
    const double r2 = s.radius * s.radius;
    ForActorsNear(cx, cy, s.radius, [&](const Actor& a) {
      if (a.dead || a.gone || !a.born || a.handle == s.subject) return;
      if ((RelationFlag(RelationOf(s.camp, a.camp)) & s.relations) == 0) return;
      if (!s.include_invisible && (!a.visible || (a.selectable & kSelectInvisible))) return;
      if (s.exclude_summoned && a.summoned) return;
      if (Dist2(cx, cy, a.x, a.y) > r2) return;
      if (s.kind == DetectorKind::TeamInRange) {
        const LogicObject* c = Find(a.container);
        if (c && c->type == ObjectType::Team && c->handle != s.subject) now.push_back(c->handle);
      } else {
        now.push_back(a.handle);
      }
    });
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
  } else {
    const LogicObject* o = Find(s.subject);
    if (!o || o->dead || !o->born) return;
    const auto& a = static_cast<const Actor&>(*o);
    const int gx = WorldToGrid(a.x), gy = WorldToGrid(a.y);
    bool in;
    if (s.kind == DetectorKind::ActorArriveGrid)
      in = gx == s.grid_x && gy == s.grid_y;
    else  // inside while the actor's cell fails the test (flags & mask) == value
      in = !grid_.Examine(gx, gy, 0, s.mask, s.value, s.final);
    if (in) now.push_back(a.handle);
  }
  std::vector<Handle> left, entered;
  std::set_difference(t.inside.begin(), t.inside.end(), now.begin(), now.end(), std::back_inserter(left));
  std::set_difference(now.begin(), now.end(), t.inside.begin(), t.inside.end(), std::back_inserter(entered));
  t.inside = now;
  const Handle host = t.host;
  auto report = [&](Handle who, TriggerEvent kind) {
    LogicObject* h = Find(host);
    if (!h || !h->callbacks.trigger || !triggers_.count(id)) return;
    TriggerReport r;
    r.v1 = who;
    r.trigger_id = id;
    r.kind = static_cast<int>(kind);
    if (s.kind == DetectorKind::ActorGrid || s.kind == DetectorKind::ActorArriveGrid) {
      const LogicObject* w = Find(who);
      r.v4 = w ? WorldToGrid(w->x) : 0;
      r.v5 = w ? WorldToGrid(w->y) : 0;
    }
    auto fn = h->callbacks.trigger;
    fn(r);
  };
  for (Handle h : left) report(h, TriggerEvent::Left);
  for (Handle h : entered) report(h, TriggerEvent::Entered);
}

void LogicScene::EvaluateTriggers() {
  if (triggers_.empty()) return;
  std::vector<int> ids;
  for (const auto& [id, t] : triggers_)
    if (t.active) ids.push_back(id);
  std::vector<Handle> now;
  for (int id : ids) {
    auto it = triggers_.find(id);
    if (it == triggers_.end() || !it->second.active) continue;
    EvaluateTrigger(id, it->second, now);
  }
}

// ---- the frame ----

Actor* LogicScene::ChooseTarget(Actor& a) {
  if (a.mark_target && ValidTarget(a, a.mark_target)) return FindActor(a.mark_target);
  if (a.action == ActionState::Nothing) {
    a.target = 0;
    return nullptr;
  }
  const double reach = static_cast<double>(a.action == ActionState::Holding ? a.attrs[kAttrAtkRangeBase]
                                                                              : a.attrs[kAttrScoutRange]);
  if (a.target && ValidTarget(a, a.target)) {
    Actor* t = FindActor(a.target);
    if (Dist2(a.x, a.y, t->x, t->y) <= reach * reach) return t;
  }
  a.target = 0;
  Handle best = 0;
  double best_d2 = 0;
  const double r2 = reach * reach;
  ForActorsNear(a.x, a.y, reach, [&](const Actor& t) {
    if (!Hostile(a, t) || !CanSee(a, t)) return;
    const double d2 = Dist2(a.x, a.y, t.x, t.y);
    if (d2 > r2) return;
    if (best == 0 || d2 < best_d2 || (d2 == best_d2 && t.handle < best)) {
      best = t.handle;
      best_d2 = d2;
    }
  });
  a.target = best;
  return best ? FindActor(best) : nullptr;
}

bool LogicScene::StepToward(Actor& a, double x, double y, double stop_distance) {
  const double dx = x - a.x, dy = y - a.y;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (d <= stop_distance) return true;
  const double speed = static_cast<double>(a.attrs[kAttrMoveSpeedBase]) / kFramesPerSecond;
  if (!(speed > 0)) return false;
  const double go = std::min(speed, d - stop_distance);
  const double nx = a.x + dx / d * go, ny = a.y + dy / d * go;
  const int gx = WorldToGrid(nx), gy = WorldToGrid(ny);
  if (!grid_.InMap(gx, gy) || (grid_.Flags(gx, gy) & a.path_mask & ~kGridOccupied) != 0) {
    a.move.active = false;
    return true;
  }
  a.orientation = FacingOf(dx, dy);
  PlaceActor(a, nx, ny);
  return go >= d - stop_distance;
}

void LogicScene::OrderMove(Actor& a, const MoveOrder& order) {
  a.move = order;
  a.move.path = FindPath(a, order.x, order.y);
}

// Cell by cell along the path (cell centres, the destination itself last), else straight on.
bool LogicScene::WalkMove(Actor& a) {
  MoveOrder& m = a.move;
  if (m.path.empty()) return StepToward(a, m.x, m.y, 0);
  while (m.next < m.path.size()) {
    const bool last = m.next + 1 == m.path.size();
    const double wx = last ? m.x : GridToWorld(m.path[m.next].x);
    const double wy = last ? m.y : GridToWorld(m.path[m.next].y);
    if (!StepToward(a, wx, wy, 0)) return false;
    if (!a.move.active) return true;  // blocked on the way
    if (a.x != wx || a.y != wy) return false;
    ++m.next;
    if (last) return true;
    return false;
  }
  return true;
}

std::vector<Cell> LogicScene::FindPath(const Actor& a, double x, double y) {
  const Cell from{WorldToGrid(a.x), WorldToGrid(a.y)}, to{WorldToGrid(x), WorldToGrid(y)};
  const uint32_t mask = a.path_mask & ~kGridOccupied;
  auto open_cell = [&](int cx, int cy) { return grid_.InMap(cx, cy) && (grid_.Flags(cx, cy) & mask) == 0; };
  if (from == to || !open_cell(from.x, from.y) || !open_cell(to.x, to.y)) return {};
  const std::size_t cells = static_cast<std::size_t>(grid_.Width()) * grid_.Height();
  if (path_stamp_.size() != cells) {
    path_stamp_.assign(cells, 0);
    path_cost_.assign(cells, 0);
    path_parent_.assign(cells, -1);
    path_generation_ = 0;
  }
  if (++path_generation_ == 0) {
    std::fill(path_stamp_.begin(), path_stamp_.end(), 0);
    path_generation_ = 1;
  }
  const int w = grid_.Width();
  auto index = [w](int cx, int cy) { return cy * w + cx; };
  auto estimate = [&](int cx, int cy) {
    const int dx = std::abs(cx - to.x), dy = std::abs(cy - to.y);
    return 10 * std::max(dx, dy) + 4 * std::min(dx, dy);
  };
  // (estimated total, estimate, cell index): the smallest first, ties by estimate then index.
  using Node = std::tuple<int32_t, int32_t, int32_t>;
  std::priority_queue<Node, std::vector<Node>, std::greater<Node>> open;
  const int start = index(from.x, from.y), goal = index(to.x, to.y);
  path_stamp_[start] = path_generation_;
  path_cost_[start] = 0;
  path_parent_[start] = -1;
  open.push({estimate(from.x, from.y), estimate(from.x, from.y), start});
  static constexpr int kSteps[8][3] = {{1, 0, 10}, {-1, 0, 10}, {0, 1, 10}, {0, -1, 10},
                                       {1, 1, 14}, {-1, 1, 14}, {1, -1, 14}, {-1, -1, 14}};
  int searched = 0;
  while (!open.empty()) {
    const auto [f, h, at] = open.top();
    open.pop();
    const int cx = at % w, cy = at / w;
    if (f - h != path_cost_[at]) continue;  // a stale entry
    if (at == goal) break;
    if (++searched > kPathSearchLimit) return {};
    for (const auto& st : kSteps) {
      const int nx = cx + st[0], ny = cy + st[1];
      if (!open_cell(nx, ny)) continue;
      if (st[0] && st[1] && (!open_cell(cx + st[0], cy) || !open_cell(cx, cy + st[1]))) continue;
      const int n = index(nx, ny);
      const int32_t cost = path_cost_[at] + st[2];
      if (path_stamp_[n] == path_generation_ && path_cost_[n] <= cost) continue;
      path_stamp_[n] = path_generation_;
      path_cost_[n] = cost;
      path_parent_[n] = at;
      open.push({cost + estimate(nx, ny), estimate(nx, ny), n});
    }
  }
  if (path_stamp_[goal] != path_generation_) return {};
  std::vector<Cell> path;
  for (int at = goal; at != start; at = path_parent_[at]) path.push_back({at % w, at / w});
  std::reverse(path.begin(), path.end());
  return path;
}

void LogicScene::StepActor(Actor& a) {
  const int64_t period = PeriodOf(a);
  if (period > 0 && a.cooldown < period) ++a.cooldown;
  Actor* target = ChooseTarget(a);
  if (target && InRange(a, *target)) {
    a.orientation = FacingOf(target->x - a.x, target->y - a.y);
    SetMotion(a, MotionState::Attack);
    if (period > 0 && a.cooldown >= period) {
      a.cooldown = 0;
      int64_t damage = a.attrs[kAttrAtkBase] - target->attrs[kAttrDefBase];
      if (damage < 1) damage = 1;
      hits_.push_back({a.handle, target->handle, damage, a.container});
      // A first attack skill of the script kind goes with every blow, at the target.
      if (!a.skills.empty())
        if (const SkillDef* skill = Skill(a.skills.front()); skill && skill->kind == SkillKind::Script)
          Cast(a.handle, skill->id, a.camp, target->x, target->y, target->z, {target->handle});
    }
    return;
  }
  const bool may_move = a.move_blocks == 0 && a.action != ActionState::Holding;
  if (target && may_move && (!a.move.active || target->handle == a.mark_target)) {
    SetMotion(a, MotionState::Move);
    StepToward(a, target->x, target->y, static_cast<double>(a.attrs[kAttrAtkRangeBase]) * 0.9);
    return;
  }
  if (a.move.active && may_move) {
    SetMotion(a, MotionState::Move);
    bool arrived;
    if (a.move.ranged && Dist2(a.x, a.y, a.move.target_x, a.move.target_y) <= a.move.range * a.move.range)
      arrived = true;
    else
      arrived = WalkMove(a);
    if (arrived) {
      a.move.active = false;
      SetMotion(a, MotionState::Standby);
    }
    return;
  }
  SetMotion(a, MotionState::Standby);
}

void LogicScene::ApplyHits() {
  // Blows struck while this runs (a dead skill) land in the same pass.
  for (std::size_t i = 0; i < hits_.size(); ++i) {
    const Hit hit = hits_[i];
    Actor* t = FindActor(hit.target);
    if (!t || t->dead || !t->born) continue;
    if (t->selectable & kSelectInvincible) continue;
    const int64_t dealt = std::min(hit.damage, t->attrs[kAttrHp]);
    t->attrs[kAttrHp] -= hit.damage;
    damage_stats_.push_back({t->container, dealt, hit.attacker_container});
    if (t->attrs[kAttrHp] <= 0) Kill(hit.target);
  }
  hits_.clear();
}

std::vector<DamageRecord> LogicScene::TakeDamageStats() {
  std::vector<DamageRecord> out;
  out.swap(damage_stats_);
  return out;
}

const SkillDef* LogicScene::Skill(int64_t id) const {
  auto it = skills_.find(id);
  return it == skills_.end() ? nullptr : &it->second;
}

bool LogicScene::CastFieldSkill(int64_t skill_id, int camp, double x, double y, double z,
                                const std::vector<Handle>& targets) {
  return Cast(0, skill_id, camp, x, y, z, targets);
}

bool LogicScene::ForceCastSkill(Handle attacker, int64_t skill_id, const std::vector<Handle>& targets, double x,
                                double y, double z) {
  const Actor* a = FindActor(attacker);
  if (!a) return false;
  return Cast(attacker, skill_id, a->camp, x, y, z, targets);
}

bool LogicScene::Cast(Handle attacker, int64_t skill_id, int camp, double x, double y, double z,
                      const std::vector<Handle>& targets) {
  const SkillDef* skill = Skill(skill_id);
  if (!skill) return false;
  Log("cast", attacker, skill_id);
  SkillContext context{skill_id, attacker, x, y, z, camp, {}};
  if (!targets.empty()) {
    for (Handle t : targets)
      if (const Actor* a = FindActor(t); a && a->born && !a->dead) context.victims.push_back(t);
    std::sort(context.victims.begin(), context.victims.end());
    context.victims.erase(std::unique(context.victims.begin(), context.victims.end()), context.victims.end());
  } else if (skill->radius > 0) {
    context.victims = QueryRange(x, y, skill->radius, 0, camp, SelectFlag::FullCheck, MakeActorFlag(0, kCampHostile),
                                 false);
  }
  switch (skill->kind) {
    case SkillKind::Damage: {
      const Actor* striker = FindActor(attacker);
      for (Handle v : context.victims) hits_.push_back({attacker, v, skill->damage, striker ? striker->container : 0});
      if (!stepping_) ApplyHits();
      break;
    }
    case SkillKind::Buff:
      for (Handle v : context.victims) {
        Actor* a = FindActor(v);
        a->attrs[skill->buff_attr] += skill->buff_value;
        if (a->attrs[kAttrHp] > a->attrs[kAttrMaxHp]) a->attrs[kAttrHp] = a->attrs[kAttrMaxHp];
        buffs_.push_back({v, skill_id, skill->buff_attr, skill->buff_value, frame_ + 1 + skill->buff_frames});
      }
      break;
    case SkillKind::Script:
      if (script_skill_) {
        auto fn = script_skill_;
        const SkillDef def = *skill;
        fn(context, def);
      }
      break;
  }
  return true;
}

bool LogicScene::AppendBuff(Handle actor, Handle source, int camp, int64_t buff_id) {
  const SkillDef* skill = Skill(buff_id);
  if (!skill || skill->kind != SkillKind::Buff || !FindActor(actor)) return false;
  return Cast(FindActor(source) ? source : 0, buff_id, camp, 0, 0, 0, {actor});
}

void LogicScene::RemoveBuff(Handle actor, int64_t buff_id) {
  std::vector<Buff> kept;
  for (const Buff& b : buffs_) {
    if (b.actor != actor || b.skill_id != buff_id) {
      kept.push_back(b);
      continue;
    }
    if (Actor* a = FindActor(b.actor)) {
      a->attrs[b.attr] -= b.value;
      if (a->attrs[kAttrHp] > a->attrs[kAttrMaxHp]) a->attrs[kAttrHp] = a->attrs[kAttrMaxHp];
    }
  }
  buffs_.swap(kept);
}

void LogicScene::InitBattleLog(int64_t sync_id) {
  log_id_ = sync_id;
  log_.clear();
}

void LogicScene::Log(const char* what, Handle handle, int64_t value) {
  if (!log_id_) return;
  log_.push_back(std::to_string(frame_) + " " + what + " " + std::to_string(handle) + " " + std::to_string(value));
}

void LogicScene::EndBuffs() {
  if (buffs_.empty()) return;
  std::vector<Buff> kept;
  for (const Buff& b : buffs_) {
    if (b.until > frame_) {
      kept.push_back(b);
      continue;
    }
    if (Actor* a = FindActor(b.actor)) {
      a->attrs[b.attr] -= b.value;
      if (a->attrs[kAttrHp] > a->attrs[kAttrMaxHp]) a->attrs[kAttrHp] = a->attrs[kAttrMaxHp];
    }
  }
  buffs_.swap(kept);
}

void LogicScene::DestroyDead() {
  if (pending_destroy_.empty()) return;
  // Actors first, then their containers, each group in ascending handle order.
  std::vector<Handle> actors, others;
  for (Handle h : pending_destroy_) {
    const LogicObject* o = Find(h);
    if (!o) continue;
    (o->type == ObjectType::Actor ? actors : others).push_back(h);
  }
  pending_destroy_.clear();
  for (Handle h : actors)
    if (LogicObject* o = Find(h)) Erase(*o, true);
  for (Handle h : others)
    if (LogicObject* o = Find(h)) Erase(*o, true);
}

bool LogicScene::Step() {
  if (!tick_) return false;
  // A callback that raises leaves the frame where it stood, but the scene consistent.
  struct EndOfStep {
    LogicScene& scene;
    ~EndOfStep() {
      scene.stepping_ = false;
      scene.Compact();
    }
  } end_of_step{*this};
  stepping_ = true;
  ++frame_;
  EndBuffs();
  FireTimers();
  // Actors created during the frame (by timers or messages) act from the next frame on.
  const std::size_t count = actors_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Actor* a = actors_[i];
    if (a->gone || !a->born || a->dead) continue;
    StepActor(*a);
  }
  ApplyHits();
  EvaluateTriggers();
  DestroyDead();
  return true;
}

// ---- state hash ----

uint64_t LogicScene::StateHash() const {
  Hasher h;
  h.Int(frame_);
  h.Int(tick_);
  h.Int(random_.Seed());
  h.Int(last_handle_);
  h.Int(last_timer_);
  h.Int(last_trigger_);
  h.Int(grid_.Width());
  h.Int(grid_.Height());
  h.Word(grid_.Digest());
  for (const auto& [handle, o] : objects_) {
    h.Int(handle);
    h.Int(static_cast<int>(o->type));
    h.Real(o->x);
    h.Real(o->y);
    h.Real(o->z);
    h.Int(o->born | (o->dead << 1));
    if (o->type == ObjectType::Actor) {
      const auto& a = static_cast<const Actor&>(*o);
      h.Int(a.actor_id);
      h.Int(a.guid);
      h.Int(a.camp);
      h.Text(a.player_id);
      h.Int(a.container);
      h.Int(a.kind | (a.summoned << 8) | (a.visible << 9) | (a.skill_before_move << 10));
      for (int64_t v : a.attrs) h.Int(v);
      for (int64_t v : a.skills) h.Int(v);
      h.Int(a.dead_skill);
      h.Int(static_cast<int>(a.action) | static_cast<int>(a.motion) << 4);
      h.Int(a.mark_target);
      h.Int(a.target);
      h.Int(a.cooldown);
      h.Int(a.move.active | (a.move.ranged << 1));
      if (a.move.active) {
        h.Int(static_cast<int64_t>(a.move.next));
        for (const Cell& c : a.move.path) h.Int(int64_t{c.x} << 32 | static_cast<uint32_t>(c.y));
        h.Real(a.move.x);
        h.Real(a.move.y);
        h.Real(a.move.range);
        h.Real(a.move.target_x);
        h.Real(a.move.target_y);
      }
      h.Int(a.move_blocks | (int64_t{a.selectable} << 8));
      h.Int(a.occupied_mask | (int64_t{a.occupied_flag} << 32));
      h.Int(a.path_mask);
      h.Int(a.orientation);
      h.Real(a.offset.x);
      h.Real(a.offset.y);
    } else if (o->type == ObjectType::Team) {
      const auto& t = static_cast<const Team&>(*o);
      h.Int(t.actor_id);
      h.Int(t.camp);
      h.Text(t.player_id);
      h.Int(static_cast<int>(t.formation.kind));
      h.Int(t.ceiling);
      for (Handle a : t.actors) h.Int(a);
    } else if (o->type == ObjectType::Facility) {
      const auto& f = static_cast<const Facility&>(*o);
      h.Int(f.actor);
      h.Int(f.camp);
      h.Int(f.grid_x);
      h.Int(f.grid_y);
    }
  }
  for (const auto& [id, t] : timers_) {
    h.Int(id);
    h.Int(t.owner);
    h.Int(t.period);
    h.Int(t.created);
    h.Int(t.fired);
    h.Int(t.loops);
  }
  for (const Buff& b : buffs_) {
    h.Int(b.actor);
    h.Int(b.skill_id);
    h.Int(b.attr);
    h.Int(b.value);
    h.Int(b.until);
  }
  for (const auto& [id, t] : triggers_) {
    h.Int(id);
    h.Int(t.host);
    h.Int(t.active);
    for (Handle in : t.inside) h.Int(in);
  }
  return h.h;
}

}  // namespace engine::battle
