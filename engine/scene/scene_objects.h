// The engine's scene as a headless model: objects by integer handle (plain, animated from an
// art id, or wrapped), each with a destroy and a message callback, attached layouts, its own
// timers and event receivers and the state the game sets on it; picking by the art table's
// pick rectangles; batch drawing of labels and images by layer, recorded.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/timers.h"
#include "engine/event/events.h"
#include "engine/gui/gui.h"

namespace engine {

class Engine;
class MainCamera;

using ObjectHandle = int64_t;

// Plain: no art. Animated: art made from an art id. Wrapped: made by another part of the engine
// (a stitched terrain, a grid render) and handed to the game as it stands.
enum class ObjectKind : int { Plain = 0, Animated = 1, Wrapped = 2 };
const char* ObjectKindName(ObjectKind kind);

// An art's pick rectangle, relative to the object's position.
struct PickRect {
  double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
};

// The eight values of an object message; the third is the message id.
using MessageValues = std::array<int64_t, 8>;

struct ParticleRequest {
  std::string file;
  Vec3 offset;
  Vec3 scale{1, 1, 1};
  std::array<double, 3> further{};
  double depth = 0;
  int count = -1;
  int mode = 0;
  bool flag = false;
};
// The play-limit mode that replays the particle.
inline constexpr int kParticleReplay = 0;
// The depth of particles played on the world map's grids: above every map object.
inline constexpr double kMapParticleDepth = 10;
// The layer above the map where routes and what moves along them are drawn.
inline constexpr double kAirDepth = 20;

// A layout attached to an object under a key, kept in the engine's scene of attached layouts.
struct AttachedLayout {
  std::string file;
  Vec3 offset;
  bool scale_with_camera = false;
  double min_scale = 0, max_scale = 0;
  Layout* sprite = nullptr;
};

// A range display on an object: a ring between the minimum and the range, drawn with a texture
// while it is switched on.
struct RangeDisplay {
  std::string texture;
  double range = 0, min_range = 0;
  bool on = false;
  std::array<double, 4> color{255, 255, 255, 255};
};

// A line drawn with a texture between two points of its object, such as a march route.
struct RouteLine {
  std::string texture;
  double fade_speed = 0;
  Vec3 from, to;
  bool batched = false;
  bool active = true;
};

// A trail drawn behind something that moves: segments of a texture through the appended points,
// fading at its speed (0 keeps them). Restart clears it and begins again at one point.
struct RouteTrail {
  std::string texture;
  double fade_speed = 0;
  std::vector<Vec3> points;
  int restarts = 0;
  void Restart(Vec3 start) {
    points.assign(1, start);
    ++restarts;
  }
  void Append(Vec3 point) { points.push_back(point); }
};

struct CurvePlay {
  std::string file;
  bool flag1 = false, flag2 = false;
};

class SceneObject {
 public:
  using DestroyFn = std::function<void()>;
  using MessageFn = std::function<void(const MessageValues&)>;
  // Timer id, seconds since the previous tick, seconds since creation, ticks so far, 0.
  using TimerFn = std::function<void(TimerId, double, double, double, double)>;
  // Event id, the receiver's registration (not passed on by the game), the event.
  using EventFn = std::function<void(int id, int64_t receiver, const EventArgs&)>;

  SceneObject(Engine& engine, ObjectHandle handle, ObjectKind kind, int art_id);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  ObjectHandle handle() const { return handle_; }
  ObjectKind kind() const { return kind_; }

  void SetDestroyCallback(DestroyFn fn) { on_destroy_ = std::move(fn); }
  void SetMessageCallback(MessageFn fn) { on_message_ = std::move(fn); }
  bool HasDestroyCallback() const { return static_cast<bool>(on_destroy_); }
  bool HasMessageCallback() const { return static_cast<bool>(on_message_); }

  // State the game sets and the engine keeps.
  Vec3 position;
  Vec3 scale{1, 1, 1};
  double depth = 0;
  std::array<double, 4> color{255, 255, 255, 255};
  bool dead = false;
  bool permanent = false;
  uint32_t pick_mask = 0;
  bool pickable = false;
  bool camera_visible = true;
  // Animated art.
  int64_t graphics_data = 0;
  Vec3 look_at, foot_at;
  int action = 0;
  double face_orientation = 0;
  std::array<double, 4> brush_color{255, 255, 255, 255};
  bool art_visible = true;
  int force_updates = 0;
  std::vector<CurvePlay> curves;
  // Sound groups played on the object, in order: (group, flag 1, flag 2).
  std::vector<std::tuple<std::string, bool, bool>> sound_groups;
  std::vector<std::array<double, 11>> images;
  // The image file drawn as the object itself; "" for none.
  std::string image;

  bool active() const { return active_; }
  void SetActive(bool active);
  // How often the activity was set, for tests of calls that must not reach the engine.
  int active_sets() const { return active_sets_; }

  // The art in use; -1 for none.
  int art_id() const { return art_id_; }
  void SetArt(int art_id) { art_id_ = art_id; }
  // The art's pick rectangle, relative to the position; none without art or table row.
  std::optional<PickRect> PickBox() const;
  // Whether the world point falls within the pick rectangle placed at the position.
  bool HitsAt(double world_x, double world_y) const;

  // Particle handles count from 1 per object.
  int PlayParticle(ParticleRequest request);
  void StopParticle(int particle, bool flag);
  void StopAllParticles() { particles_.clear(); }
  const std::map<int, ParticleRequest>& particles() const { return particles_; }

  // Loads the layout file under the key (replacing a layout of that key); null, with nothing
  // attached, when the file does not load. Attached layouts go with the object.
  Layout* AttachLayout(std::string_view key, std::string_view file, Vec3 offset, bool scale_with_camera,
                       double min_scale, double max_scale);
  void DetachLayout(std::string_view key);
  const std::map<std::string, AttachedLayout, std::less<>>& attached() const { return attached_; }

  int AddImage(const std::array<double, 11>& values);

  // Range displays go with the object; a display starts switched off.
  RangeDisplay* AddRangeDisplay(std::string texture, double range, double min_range);
  const std::vector<std::unique_ptr<RangeDisplay>>& range_displays() const { return range_displays_; }
  RouteLine* AddRouteLine(RouteLine line);
  const std::vector<std::unique_ptr<RouteLine>>& route_lines() const { return route_lines_; }
  // Trails go with the object.
  RouteTrail* AddRouteTrail(std::string texture, double fade_speed);
  const std::vector<std::unique_ptr<RouteTrail>>& route_trails() const { return route_trails_; }

  // Timers of the object: none for an interval that is not above 0 or not finite, or a count
  // of 0 or below -1. They end with the object.
  std::optional<TimerId> CreateTimer(double interval, int count);
  void DestroyTimer(TimerId id);
  bool HasTimer(TimerId id) const { return timers_.count(id) != 0; }
  std::size_t TimerCount() const { return timers_.size(); }
  void SetTimerCallback(TimerFn fn) { on_timer_ = std::move(fn); }

  // Game events received by the object; they end with the object.
  void RegisterEvent(int id);
  void UnregisterEvent(int id);
  bool IsRegistered(int id) const { return receivers_.count(id) != 0; }
  void SetEventCallback(EventFn fn) { on_event_ = std::move(fn); }

 private:
  friend class SceneObjects;
  Engine& engine_;
  ObjectHandle handle_;
  ObjectKind kind_;
  int art_id_;
  bool active_ = true;
  int active_sets_ = 0;
  DestroyFn on_destroy_;
  MessageFn on_message_;
  std::map<int, ParticleRequest> particles_;
  int next_particle_ = 1;
  std::map<std::string, AttachedLayout, std::less<>> attached_;
  std::vector<std::unique_ptr<RangeDisplay>> range_displays_;
  std::vector<std::unique_ptr<RouteLine>> route_lines_;
  std::vector<std::unique_ptr<RouteTrail>> route_trails_;
  struct Timer {
    double interval;
    double started;
    double last;
    int ticks = 0;
  };
  std::map<TimerId, Timer> timers_;
  TimerFn on_timer_;
  std::map<int, ReceiverId> receivers_;
  EventFn on_event_;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// Controls drawn in batches by layer instead of by their layouts.
class DrawBatch {
 public:
  void AddLabel(int layer, const Control* label) { labels_[layer].insert(label); }
  void RemoveLabel(int layer, const Control* label);
  void AddImage(int layer, const Control* image) { images_[layer].insert(image); }
  void RemoveImage(int layer, const Control* image);
  const std::map<int, std::set<const Control*>>& labels() const { return labels_; }
  const std::map<int, std::set<const Control*>>& images() const { return images_; }

 private:
  std::map<int, std::set<const Control*>> labels_, images_;
};

class SceneObjects {
 public:
  // The table of art pick rectangles: Id, MinX, MinY, MaxX, MaxY (docs/formats.md).
  static constexpr const char* kArtTable = "scene_art.wov";
  // The GUI scene that holds attached layouts.
  static constexpr const char* kAttachScene = "SGSceneObjects";

  explicit SceneObjects(Engine& engine);
  ~SceneObjects();
  SceneObjects(const SceneObjects&) = delete;
  SceneObjects& operator=(const SceneObjects&) = delete;

  // Handles are 1, 2, 3 ... and never reused. An animated object reads the art table first.
  SceneObject& Create(ObjectKind kind, int art_id = -1);
  SceneObject* Find(ObjectHandle handle) const;
  // The engine destroys the object on its own: it leaves every lookup, then its destroy
  // callback runs, then it is gone. False for an unknown handle.
  bool Destroy(ObjectHandle handle);
  // Delivers a message to the object's callback as one engine call; false without the object.
  bool Send(ObjectHandle handle, const MessageValues& values);
  std::size_t Count() const { return objects_.size(); }
  // Ascending handles.
  std::vector<ObjectHandle> Handles() const;

  // The mask of a pick group.
  static uint32_t PickMask(int group) { return group >= 0 && group < 32 ? 1u << group : 0; }
  // Handles (ascending) of the active, pickable objects whose mask shares a bit with mask and
  // whose pick rectangle holds the world point.
  std::vector<ObjectHandle> Pick(double world_x, double world_y, uint32_t mask) const;
  // The same at a screen point, through the main camera.
  std::vector<ObjectHandle> PickAtScreen(double screen_x, double screen_y, uint32_t mask) const;

  // The art's pick rectangle; the table is read once, when first needed.
  std::optional<PickRect> ArtRect(int art_id) const;

  // Expires with the scene, so that an object of the game can tell its engine is gone.
  std::weak_ptr<const int> lifetime() const { return alive_; }

  DrawBatch& batch() { return batch_; }
  MainCamera& camera() { return *camera_; }
  Engine& engine() const { return engine_; }

 private:
  void LoadArtTable() const;

  Engine& engine_;
  std::unordered_map<ObjectHandle, std::unique_ptr<SceneObject>> objects_;
  ObjectHandle next_handle_ = 1;
  mutable std::optional<std::unordered_map<int, PickRect>> art_;
  DrawBatch batch_;
  std::unique_ptr<MainCamera> camera_;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace engine
