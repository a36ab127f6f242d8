// Headless GUI: scenes by name, layouts loaded from our layout files under a name, and controls
// by numeric id holding what the code sets. Tests read what is shown.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/events.h"

namespace engine {

class Engine;

enum class ControlKind { Label, Image, Progress, Button, Unknown };

std::optional<ControlKind> ControlKindFromName(std::string_view name);
std::string_view ControlKindName(ControlKind kind);

struct Control {
  int id = 0;
  ControlKind kind = ControlKind::Unknown;
  std::string name;
  std::string text;   // label
  std::string image;  // image
  double progress = 0;  // progress bar, 0..1
  bool visible = true;
};

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

// One layout file as parsed: its size and its controls.
struct LayoutFile {
  double width = 0;
  double height = 0;
  std::vector<Control> controls;
};

// Parses our layout format; on failure gives none and sets error.
std::optional<LayoutFile> ParseLayout(std::string_view bytes, std::string* error);

class Layout {
 public:
  Layout(std::string name, std::string path, const LayoutFile& file);

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  double width() const { return width_; }
  double height() const { return height_; }

  bool visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  const Vec3& scale() const { return scale_; }
  void SetScale(Vec3 scale) { scale_ = scale; }

  // The control of that id, or null when the layout has none (or it is of another kind).
  Control* Find(int id);
  Control* Find(int id, ControlKind kind);
  const std::map<int, Control>& controls() const { return controls_; }

 private:
  std::string name_, path_;
  double width_, height_;
  bool visible_ = false;
  Vec3 scale_{1, 1, 1};
  std::map<int, Control> controls_;
};

class Scene {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }

  // Loads a layout resource into the scene under a name; null (with a console line) on failure.
  Layout* LoadLayout(std::string_view path, std::string_view name);
  Layout* FindLayout(std::string_view name);
  const std::vector<std::unique_ptr<Layout>>& layouts() const { return layouts_; }
  // Shown while any of its layouts is visible.
  bool IsShown() const;

  // Events reach the scene's callback; only_while_shown skips delivery while hidden.
  void RegisterEvent(int id, bool only_while_shown = false);
  void UnregisterEvent(int id);
  bool IsRegistered(int id) const { return registrations_.count(id) != 0; }
  void SetEventCallback(EventHandler cb) { on_event_ = std::move(cb); }
  void SetResetCallback(std::function<void()> cb) { on_reset_ = std::move(cb); }
  void Reset();

 private:
  Engine& engine_;
  std::string name_;
  std::vector<std::unique_ptr<Layout>> layouts_;
  std::map<int, ReceiverId> registrations_;
  EventHandler on_event_;
  std::function<void()> on_reset_;
};

class Gui {
 public:
  explicit Gui(Engine& engine) : engine_(engine) {}

  // Creates a scene; null when the name is taken.
  Scene* CreateScene(std::string_view name);
  Scene* FindScene(std::string_view name);
  void DestroyScene(std::string_view name);
  // The engine's GUI reset: every scene's reset callback.
  void ResetAll();

  // Parsed layout files, cached by path; null (with a console line) when missing or malformed.
  const LayoutFile* LoadLayoutFile(std::string_view path);

 private:
  Engine& engine_;
  std::map<std::string, std::unique_ptr<Scene>, std::less<>> scenes_;
  std::map<std::string, LayoutFile, std::less<>> files_;
};

}  // namespace engine
