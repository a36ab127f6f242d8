/*
 * Owns the scene's objects by handle and ties each one to the engine's timers, events, GUI layouts
 * and pick rectangles. Create and Destroy govern an object's life, and Send and Pick find objects
 * by handle or by place. Callbacks are run from local copies or after being moved out, so that a
 * handler may replace itself or destroy its object. Timer and event handlers also hold a weak
 * token to notice that their object is gone. Pick rectangles come from a table that is loaded
 * once, when first needed.
 */
#include "engine/scene/scene_objects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/scene/main_camera.h"

namespace engine {

const char* ObjectKindName(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Plain: return "plain";
    case ObjectKind::Animated: return "animated";
    case ObjectKind::Wrapped: return "wrapped";
  }
  return "?";
}

// ---------------------------------------------------------------- one object

SceneObject::SceneObject(Engine& engine, ObjectHandle handle, ObjectKind kind, int art_id)
    : engine_(engine), handle_(handle), kind_(kind), art_id_(art_id) {}

// Gives back what the object took from the engine: its timers, event receivers and layouts. The
// attach scene is looked up, not created, as there is nothing to unload without it.
SceneObject::~SceneObject() {
  for (const auto& [id, timer] : timers_) engine_.timers().Cancel(id);
  for (const auto& [id, receiver] : receivers_) engine_.events().Unregister(receiver);
  if (Scene* scene = engine_.gui().FindScene(SceneObjects::kAttachScene))
    for (const auto& [key, attached] : attached_)
      if (attached.sprite) scene->UnloadLayout(attached.sprite->name());
}

// Counts every call, also one that sets the same value.
void SceneObject::SetActive(bool active) {
  active_ = active;
  ++active_sets_;
}

std::optional<PickRect> SceneObject::PickBox() const { return engine_.scene().ArtRect(art_id_); }

// The box is relative to the object's position and its edges count as hits: a box from -10 to 10
// on an object at x 100 covers 90 to 110. Without a rectangle for its art the object cannot be
// hit.
bool SceneObject::HitsAt(double world_x, double world_y) const {
  const std::optional<PickRect> box = PickBox();
  if (!box) return false;
  const double x = world_x - position.x, y = world_y - position.y;
  return x >= box->min_x && x <= box->max_x && y >= box->min_y && y <= box->max_y;
}

int SceneObject::PlayParticle(ParticleRequest request) {
  const int id = next_particle_++;
  particles_.emplace(id, std::move(request));
  return id;
}

void SceneObject::StopParticle(int particle, bool) { particles_.erase(particle); }

Layout* SceneObject::AttachLayout(std::string_view key, std::string_view file, Vec3 offset, bool scale_with_camera,
                                  double min_scale, double max_scale) {
  // An earlier layout under this key goes first, so if loading fails below the key ends up with
  // none.
  DetachLayout(key);
  Gui& gui = engine_.gui();
  Scene* scene = gui.FindScene(SceneObjects::kAttachScene);
  if (!scene) scene = gui.CreateScene(SceneObjects::kAttachScene);
  // The handle in front keeps the names of different objects apart, since they share one scene:
  // object 12 with key "hp" uses "12:hp".
  const std::string name = std::to_string(handle_) + ":" + std::string(key);
  Layout* sprite = scene->LoadLayout(file, name);
  if (!sprite) return nullptr;
  attached_[std::string(key)] = AttachedLayout{std::string(file), offset, scale_with_camera,
                                               scale_with_camera ? min_scale : 0, scale_with_camera ? max_scale : 0,
                                               sprite};
  return sprite;
}

// Each display is allocated on its own, so the returned pointer stays good when the vector grows.
RangeDisplay* SceneObject::AddRangeDisplay(std::string texture, double range, double min_range) {
  range_displays_.push_back(std::make_unique<RangeDisplay>(RangeDisplay{std::move(texture), range, min_range, false}));
  return range_displays_.back().get();
}

RouteLine* SceneObject::AddRouteLine(RouteLine line) {
  route_lines_.push_back(std::make_unique<RouteLine>(std::move(line)));
  return route_lines_.back().get();
}

RouteTrail* SceneObject::AddRouteTrail(std::string texture, double fade_speed) {
  route_trails_.push_back(std::make_unique<RouteTrail>(RouteTrail{std::move(texture), fade_speed, {}, 0}));
  return route_trails_.back().get();
}

void SceneObject::DetachLayout(std::string_view key) {
  auto it = attached_.find(key);
  if (it == attached_.end()) return;
  // Unloaded before the entry is erased, because the sprite's name is read through it.
  if (it->second.sprite)
    if (Scene* scene = engine_.gui().FindScene(SceneObjects::kAttachScene)) scene->UnloadLayout(it->second.sprite->name());
  attached_.erase(it);
}

// Gives the image's place counted from 1, so the first image returns 1.
int SceneObject::AddImage(const std::array<double, 11>& values) {
  images.push_back(values);
  return static_cast<int>(images.size());
}

std::optional<TimerId> SceneObject::CreateTimer(double interval, int count) {
  // Written as a negated test so that NaN is refused too. A count of -1 runs without end; 0 and
  // lower values are refused.
  if (!(interval > 0) || !std::isfinite(interval) || count == 0 || count < -1) return std::nullopt;
  const double now = engine_.clock().Now();
  // The handler tests this before touching the object, whose pointer it also captured.
  const std::weak_ptr<const int> alive = alive_;
  const TimerId id = engine_.timers().Add(interval, count, [this, alive, count](TimerId id, double) {
    if (alive.expired()) return;
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    const double now = engine_.clock().Now();
    Timer& t = it->second;
    // For an interval of 0.5 with ticks on time, the third call reports 0.5 since the last tick,
    // 1.5 running and 3 ticks.
    const double since_last = now - t.last;
    t.last = now;
    const int ticks = ++t.ticks;
    const double running = now - t.started;
    // The last tick drops the entry before the handler runs, so t must not be used from here on;
    // the values passed on were copied out above.
    if (count != -1 && ticks >= count) timers_.erase(it);
    if (on_timer_) {
      TimerFn fn = on_timer_;
      fn(id, since_last, running, ticks, 0);
    }
  });
  // Stored after Add, which supplies the id; the handler ignores an id that has no entry.
  timers_[id] = Timer{interval, now, now};
  return id;
}

void SceneObject::DestroyTimer(TimerId id) {
  // Cancels just the ids this object holds, so another object's timer cannot be stopped from here.
  if (timers_.erase(id)) engine_.timers().Cancel(id);
}

void SceneObject::RegisterEvent(int id) {
  // One receiver per event id; registering again changes nothing.
  if (receivers_.count(id)) return;
  const std::weak_ptr<const int> alive = alive_;
  // The handler has to report its own receiver id, which is known once Register returns, so both
  // share this box and it is filled in afterwards.
  auto receiver = std::make_shared<ReceiverId>(0);
  *receiver = engine_.events().Register(id, [this, alive, receiver](int event, const EventArgs& args) {
    if (alive.expired() || !on_event_) return;
    EventFn fn = on_event_;
    fn(event, static_cast<int64_t>(*receiver), args);
  });
  receivers_[id] = *receiver;
}

void SceneObject::UnregisterEvent(int id) {
  auto it = receivers_.find(id);
  if (it == receivers_.end()) return;
  engine_.events().Unregister(it->second);
  receivers_.erase(it);
}

// ---------------------------------------------------------------- batches

void DrawBatch::RemoveLabel(int layer, const Control* label) {
  // A layer's entry goes with its last label, so removal leaves no empty layer behind. The pointer
  // serves as a key and is not followed.
  auto it = labels_.find(layer);
  if (it == labels_.end()) return;
  it->second.erase(label);
  if (it->second.empty()) labels_.erase(it);
}

// Follows the same rule for images: the layer is erased once its set is empty.
void DrawBatch::RemoveImage(int layer, const Control* image) {
  auto it = images_.find(layer);
  if (it == images_.end()) return;
  it->second.erase(image);
  if (it->second.empty()) images_.erase(it);
}

// ---------------------------------------------------------------- the scene

SceneObjects::SceneObjects(Engine& engine) : engine_(engine), camera_(std::make_unique<MainCamera>(*this)) {}

// Defined here, where MainCamera is a complete type, as its unique_ptr needs in order to delete
// it.
SceneObjects::~SceneObjects() = default;

SceneObject& SceneObjects::Create(ObjectKind kind, int art_id) {
  // Loads the pick rectangles when the first animated object is made; for other kinds that waits
  // until a rectangle is asked for.
  if (kind == ObjectKind::Animated) LoadArtTable();
  // Counts up, so the handle of a destroyed object is not given to a later one.
  const ObjectHandle handle = next_handle_++;
  auto object = std::make_unique<SceneObject>(engine_, handle, kind, art_id);
  SceneObject& raw = *object;
  objects_.emplace(handle, std::move(object));
  return raw;
}

SceneObject* SceneObjects::Find(ObjectHandle handle) const {
  auto it = objects_.find(handle);
  return it == objects_.end() ? nullptr : it->second.get();
}

bool SceneObjects::Destroy(ObjectHandle handle) {
  auto it = objects_.find(handle);
  if (it == objects_.end()) return false;
  // Taken out of the map before the callback runs: inside it Find gives null for this handle and a
  // second Destroy returns false. The object itself lives until this function returns, and its
  // destructor then frees its timers and layouts.
  std::unique_ptr<SceneObject> object = std::move(it->second);
  objects_.erase(it);
  object->dead = true;
  if (SceneObject::DestroyFn fn = std::move(object->on_destroy_)) engine_.Call("object destroy", fn);
  return true;
}

// True means the object exists, even if it has no message callback.
bool SceneObjects::Send(ObjectHandle handle, const MessageValues& values) {
  SceneObject* object = Find(handle);
  if (!object) return false;
  if (SceneObject::MessageFn fn = object->on_message_) engine_.Call("object message", [&] { fn(values); });
  return true;
}

std::vector<ObjectHandle> SceneObjects::Handles() const {
  std::vector<ObjectHandle> handles;
  handles.reserve(objects_.size());
  for (const auto& [handle, object] : objects_) handles.push_back(handle);
  // Sorted so that callers get creation order, whatever order the map keeps.
  std::sort(handles.begin(), handles.end());
  return handles;
}

// An object must be pickable, active, under the point and share at least one bit with the mask: a
// mask of 6 matches a pick_mask of 2 but not 1, and a mask of 0 finds nothing.
std::vector<ObjectHandle> SceneObjects::Pick(double world_x, double world_y, uint32_t mask) const {
  std::vector<ObjectHandle> hits;
  for (const auto& [handle, object] : objects_)
    if (object->pickable && (object->pick_mask & mask) && object->active() && object->HitsAt(world_x, world_y))
      hits.push_back(handle);
  std::sort(hits.begin(), hits.end());
  return hits;
}

std::vector<ObjectHandle> SceneObjects::PickAtScreen(double screen_x, double screen_y, uint32_t mask) const {
  const auto [x, y] = camera_->ScreenToWorld(screen_x, screen_y);
  return Pick(x, y, mask);
}

std::optional<PickRect> SceneObjects::ArtRect(int art_id) const {
  LoadArtTable();
  auto it = art_->find(art_id);
  if (it == art_->end()) return std::nullopt;
  return it->second;
}

void SceneObjects::LoadArtTable() const {
  if (art_) return;
  // Set before loading, so a failed load leaves an empty table and is neither tried nor reported
  // again.
  art_.emplace();
  const TableLoad load = engine_.tables().LoadFile(kArtTable);
  if (!load.table) return;  // the reader has written why
  const Table& table = *load.table;
  const auto min_x = table.ColIndex("MinX"), min_y = table.ColIndex("MinY");
  const auto max_x = table.ColIndex("MaxX"), max_y = table.ColIndex("MaxY");
  // All four columns are needed; without them every ArtRect lookup comes back empty.
  if (!min_x || !min_y || !max_x || !max_y) {
    engine_.console().Line(std::string(kArtTable) + ": no MinX, MinY, MaxX and MaxY columns; nothing can be picked");
    return;
  }
  // A bad row costs just itself, and a later row with the same id replaces the earlier one.
  for (int row = 0; row < table.RowCount(); ++row) {
    const auto id = table.GetRowId(row);
    const auto a = table.FloatAt(row, *min_x), b = table.FloatAt(row, *min_y);
    const auto c = table.FloatAt(row, *max_x), d = table.FloatAt(row, *max_y);
    // Equal edges are accepted, so a rectangle may have no width or height. The message counts
    // rows from 1.
    if (!id || !a || !b || !c || !d || *a > *c || *b > *d) {
      engine_.console().Line(std::string(kArtTable) + ": row " + std::to_string(row + 1) +
                             " is no pick rectangle; skipped");
      continue;
    }
    (*art_)[static_cast<int>(*id)] = PickRect{*a, *b, *c, *d};
  }
}

}  // namespace engine
