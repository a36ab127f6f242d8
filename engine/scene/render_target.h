// The engine's off-screen render target as a stand-in: a drawing camera of a given size that
// records its clear colour, projection, aim and the objects made visible to it, and renders to
// a named image. Absent unless switched on, as on engines that lack one.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class OffscreenTarget {
 public:
  struct ClearColor {
    int r = 0, g = 0, b = 0, a = 0;
    bool enabled = false;
  };
  // One drawing as the target holds it.
  struct Drawing {
    int camera = 0;
    int width = 0;
    int height = 0;
    ClearColor clear;
    std::optional<std::array<double, 6>> ortho;        // left, right, bottom, top, near, far
    std::optional<std::array<double, 4>> perspective;  // passed on unchanged
    std::optional<std::array<double, 6>> look_at;      // eye x, y, z, target x, y, z
    std::vector<int64_t> objects;
  };

  bool available() const { return available_; }
  void SetAvailable(bool available) { available_ = available; }

  // Starts a drawing of width by height pixels; gives its camera id.
  int Prepare(int width, int height);
  void SetClearColor(int r, int g, int b, int a, bool enabled);
  void Ortho(int camera, double left, double right, double bottom, double top, double near_plane,
             double far_plane);
  void PerspectiveFov(int camera, double a, double b, double c, double d);
  void LookAt(int camera, double x, double y, double z, double tx, double ty, double tz);
  // Makes an engine object visible to the camera.
  void AddObject(int camera, int64_t object);
  // Renders the current drawing; gives the image's name ("offscreen:<n>").
  std::string Render();

  // The current (or last) drawing; none before the first Prepare.
  const std::optional<Drawing>& drawing() const { return drawing_; }
  int renders() const { return renders_; }

 private:
  Drawing* Camera(int camera);

  bool available_ = false;
  std::optional<Drawing> drawing_;
  int next_camera_ = 1;
  int renders_ = 0;
};

// Resource preloading the game asks of the engine.
class SceneResources {
 public:
  void LoadAllActorResources() { ++actor_loads_; }
  int actor_loads() const { return actor_loads_; }
  // Recorded in the order asked: art resources, unit skills and field skills loaded ahead.
  void PreloadArt(std::string resource) { art_.push_back(std::move(resource)); }
  void PreloadSkill(int64_t skill) { skills_.push_back(skill); }
  void PreloadFieldSkill(int64_t skill) { field_skills_.push_back(skill); }
  const std::vector<std::string>& preloaded_art() const { return art_; }
  const std::vector<int64_t>& preloaded_skills() const { return skills_; }
  const std::vector<int64_t>& preloaded_field_skills() const { return field_skills_; }

 private:
  int actor_loads_ = 0;
  std::vector<std::string> art_;
  std::vector<int64_t> skills_, field_skills_;
};

}  // namespace engine
