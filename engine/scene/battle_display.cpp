/*
 * Mirrors a battle's logic objects into scene objects, and reads a scene's camera settings from
 * XML. Tick drives the mirror: it steps the attached logic up to the frame the clock calls for,
 * Sync then destroys, creates and moves display objects to match, and the state bars get their
 * callbacks last. The maps display_of_ and logic_of_ are inverses of each other and must change
 * together, as they do in Sync and DestroyDisplay. Nothing is mirrored until Attach has supplied a
 * logic scene.
 */
#include "engine/scene/battle_display.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <pugixml.hpp>

namespace engine {

namespace {

// An absent attribute counts as success and leaves the caller's default in place. The whole value
// must be one finite number: from_chars skips no leading space, so " 0.6" fails just as "0.6x"
// does, and "inf" parses but is then refused.
bool ReadNumber(const pugi::xml_node& node, const char* name, double& out, std::string* why) {
  const pugi::xml_attribute a = node.attribute(name);
  if (!a) return true;
  const std::string_view text = a.value();
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) {
    if (why) {
      std::string shown(text.substr(0, 40));
      // Control characters become question marks so that the reason stays on one line.
      for (char& c : shown)
        if (c < 0x20 || c == 0x7f) c = '?';
      *why = std::string("camera ") + name + " is not a number: \"" + shown + "\"";
    }
    return false;
  }
  out = v;
  return true;
}

}  // namespace

std::optional<BattleSceneConfig> ParseBattleSceneConfig(std::string_view text, std::string* why) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) {
    if (why) *why = std::string("not XML: ") + parsed.description();
    return std::nullopt;
  }
  const pugi::xml_node root = doc.child("scene_config");
  if (!root) {
    if (why) *why = "no scene_config element";
    return std::nullopt;
  }
  BattleSceneConfig config;
  if (const pugi::xml_node camera = root.child("camera")) {
    // The chain stops at the first attribute that does not read, so the reason names that one.
    if (!ReadNumber(camera, "x", config.camera_x, why) || !ReadNumber(camera, "y", config.camera_y, why) ||
        !ReadNumber(camera, "zoom", config.zoom, why) || !ReadNumber(camera, "zoom_min", config.zoom_min, why) ||
        !ReadNumber(camera, "zoom_max", config.zoom_max, why) ||
        !ReadNumber(camera, "detect_zoom", config.detect_zoom, why))
      return std::nullopt;
  }
  const auto within = [&](double z) { return z >= config.zoom_min && z <= config.zoom_max; };
  // Checked on the merged result, defaults included: a file giving just zoom_min="0.7" is refused,
  // because the default zoom of 0.6 lies below it.
  if (!(config.zoom_min > 0) || config.zoom_min > config.zoom_max || !within(config.zoom) ||
      !within(config.detect_zoom)) {
    if (why) *why = "camera zoom limits out of order, or a zoom outside them";
    return std::nullopt;
  }
  return config;
}

BattleDisplay::~BattleDisplay() { Clear(); }

// Clears even when the same logic is attached again. Display objects for the new logic appear at
// the next Sync, and the dropped time anchor makes the next Tick start counting afresh.
void BattleDisplay::Attach(battle::LogicScene* logic) {
  Clear();
  logic_ = logic;
  tick_started_.reset();
  frames_run_ = 0;
}

// Takes the first entry anew each round, since DestroyDisplay erases it and may run a callback
// that changes the map. The id counters are kept, so old bar, area and particle ids are not handed
// out again.
void BattleDisplay::Clear() {
  while (!display_of_.empty()) DestroyDisplay(display_of_.begin()->first);
  bars_.clear();
  areas_.clear();
  ground_particles_.clear();
  facing_.clear();
  input_captured_ = false;
  input_focus_ = 0;
  selected_ = 0;
}

int BattleDisplay::PlayGroundParticle(ParticleRequest request) {
  const int id = next_ground_particle_++;
  ground_particles_.emplace(id, std::move(request));
  return id;
}

void BattleDisplay::StopGroundParticle(int particle, bool) { ground_particles_.erase(particle); }

// Every reference to the display is dropped before the scene destroys it, because that runs the
// object's destroy callback, which then finds no mapping, bar, focus or selection left. The handle
// is taken by value, as Clear passes the key of the entry erased here.
void BattleDisplay::DestroyDisplay(battle::Handle logic) {
  const auto it = display_of_.find(logic);
  if (it == display_of_.end()) return;
  const ObjectHandle display = it->second;
  display_of_.erase(it);
  logic_of_.erase(display);
  facing_.erase(display);
  for (auto bar = bars_.begin(); bar != bars_.end();) bar = bar->second.owner == display ? bars_.erase(bar) : std::next(bar);
  if (input_focus_ == display) input_focus_ = 0;
  if (selected_ == display) selected_ = 0;
  scene_.Destroy(display);
}

void BattleDisplay::Tick(double now) {
  if (logic_ && logic_->Tick() && !timers_.paused()) {
    // Anchors the clock to the logic's current frame. A stop or pause resets the anchor below, so
    // the time spent stopped is not caught up later.
    if (!tick_started_) {
      tick_started_ = now;
      frames_run_ = logic_->Frame();
    }
    // Counts from the anchor rather than from the last tick, so rounding does not build up.
    // Anchored at 10.0 with frame 5, a tick at 10.1 gives 3 frames and a due frame of 8; the small
    // term keeps a product just under 3 from being floored to 2.
    const int64_t due = frames_run_ + static_cast<int64_t>(std::floor((now - *tick_started_) * battle::kFramesPerSecond + 1e-9));
    while (logic_ && logic_->Tick() && logic_->Frame() < due) logic_->Step();
  } else {
    tick_started_.reset();
  }
  Sync();
  // The callbacks are copied out first, so one that creates or destroys a bar does not disturb the
  // walk over bars_.
  std::vector<std::function<void()>> ticks;
  for (auto& [id, bar] : bars_)
    if (bar.tick) ticks.push_back(bar.tick);
  for (auto& t : ticks) t();
}

std::optional<double> BattleDisplay::NextFrameDue() const {
  if (!logic_ || !logic_->Tick() || timers_.paused()) return std::nullopt;
  if (!tick_started_) return 0.0;
  // Anchored at 10.0 with frame 5 and now at frame 8, the next is the fourth since the anchor, due
  // at 10.0 + 4/30.
  const auto next = static_cast<double>(logic_->Frame() - frames_run_ + 1);
  return *tick_started_ + next / battle::kFramesPerSecond;
}

void BattleDisplay::Sync() {
  if (!logic_) return;
  // Collected first, because DestroyDisplay erases from the map being walked.
  std::vector<battle::Handle> gone;
  for (const auto& [logic, display] : display_of_) {
    const battle::LogicObject* o = logic_->Find(logic);
    if (!o || o->gone || o->dead) gone.push_back(logic);
  }
  for (battle::Handle h : gone) DestroyDisplay(h);
  std::vector<battle::Handle> shown = logic_->LiveActors();
  for (battle::Handle h : logic_->Containers())
    if (logic_->FindTeam(h)) shown.push_back(h);
  std::sort(shown.begin(), shown.end());
  for (battle::Handle h : shown) {
    if (display_of_.count(h)) continue;
    const battle::LogicObject* o = logic_->Find(h);
    // An object not yet born is passed over and looked at again by the next Sync.
    if (!o || o->dead || !o->born) continue;
    SceneObject& object = scene_.Create(ObjectKind::Plain);
    object.position = {o->x, o->y, o->z};
    display_of_[h] = object.handle();
    logic_of_[object.handle()] = h;
    // Called once both maps hold the pair and the position is set, so the callback can already use
    // DisplayOf and LogicOf.
    if (on_create_) on_create_(object.handle(), h, o->type);
  }
  for (const auto& [logic, display] : display_of_)
    if (SceneObject* object = scene_.Find(display))
      if (const battle::LogicObject* o = logic_->Find(logic)) object->position = {o->x, o->y, o->z};
}

ObjectHandle BattleDisplay::DisplayOf(battle::Handle logic) const {
  const auto it = display_of_.find(logic);
  return it == display_of_.end() ? 0 : it->second;
}

battle::Handle BattleDisplay::LogicOf(ObjectHandle display) const {
  const auto it = logic_of_.find(display);
  return it == logic_of_.end() ? 0 : it->second;
}

std::vector<ObjectHandle> BattleDisplay::DisplayObjects() const {
  std::vector<ObjectHandle> out;
  for (const auto& [display, logic] : logic_of_) out.push_back(display);
  return out;
}

int BattleDisplay::CreateStateBar(ObjectHandle owner) {
  const int id = next_bar_++;
  bars_[id].owner = owner;
  return id;
}

void BattleDisplay::DestroyStateBar(int bar) { bars_.erase(bar); }

// The pointer stays good while other bars come and go, until this bar is erased, also when its
// owner's display is destroyed.
StateBar* BattleDisplay::FindStateBar(int bar) {
  const auto it = bars_.find(bar);
  return it == bars_.end() ? nullptr : &it->second;
}

// Wraps any direction into 0..7, negative ones too: -1 gives 7 and 9 gives 1.
void BattleDisplay::SetFacing(ObjectHandle display, int direction) { facing_[display] = ((direction % 8) + 8) % 8; }

int BattleDisplay::Facing(ObjectHandle display) const {
  const auto it = facing_.find(display);
  return it == facing_.end() ? 0 : it->second;
}

// The cells are copied at this moment; with no logic attached the area still gets an id but has no
// cells.
int BattleDisplay::ReadLandingArea(int area_arg, double half_width) {
  const int id = next_area_++;
  LandingArea& area = areas_[id];
  area.area_arg = area_arg;
  area.half_width = half_width;
  if (logic_) {
    const battle::LogicGrid& grid = logic_->Grid();
    for (int y = 0; y < grid.Height(); ++y)
      for (int x = 0; x < grid.Width(); ++x)
        if (grid.Flags(x, y) & battle::kGridLanding) area.cells.emplace_back(x, y);
  }
  return id;
}

void BattleDisplay::DestroyLandingArea(int area, bool run_callback) {
  const auto it = areas_.find(area);
  if (it == areas_.end()) return;
  // Moved out before the erase, so the callback runs with the area already gone.
  std::function<void()> callback = std::move(it->second.on_destroy);
  areas_.erase(it);
  if (run_callback && callback) callback();
}

LandingArea* BattleDisplay::FindLandingArea(int area) {
  const auto it = areas_.find(area);
  return it == areas_.end() ? nullptr : &it->second;
}

void BattleDisplay::Select(ObjectHandle display) {
  Unselect();
  // Tested after Unselect, whose message callback may have destroyed this display. An unknown
  // display therefore still ends the earlier selection.
  if (!logic_of_.count(display)) return;
  selected_ = display;
  scene_.Send(display, {display, 0, kMsgSelected, 0, 0, 0, 0, 0});
}

void BattleDisplay::Unselect() {
  // Cleared before the message goes out, so a callback that calls Unselect again sends nothing
  // more.
  const ObjectHandle was = selected_;
  selected_ = 0;
  if (was) scene_.Send(was, {was, 0, kMsgUnselected, 0, 0, 0, 0, 0});
}

}  // namespace engine
