#include "engine/gui/gui.h"

#include <charconv>
#include <pugixml.hpp>

#include "engine/core/engine.h"

namespace engine {

namespace {
constexpr std::array<std::pair<std::string_view, ControlKind>, 4> kKinds{{
    {"label", ControlKind::Label},
    {"image", ControlKind::Image},
    {"progress", ControlKind::Progress},
    {"button", ControlKind::Button},
}};
}  // namespace

std::optional<ControlKind> ControlKindFromName(std::string_view name) {
  for (const auto& [n, k] : kKinds)
    if (n == name) return k;
  return std::nullopt;
}

std::string_view ControlKindName(ControlKind kind) {
  for (const auto& [n, k] : kKinds)
    if (k == kind) return n;
  return "unknown";
}

std::optional<LayoutFile> ParseLayout(std::string_view bytes, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<LayoutFile> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  pugi::xml_document doc;
  auto res = doc.load_buffer(bytes.data(), bytes.size());
  if (!res) return fail(std::string("not well-formed XML: ") + res.description());
  pugi::xml_node root = doc.child("layout");
  if (!root) return fail("no <layout> element");
  LayoutFile file;
  file.width = root.attribute("width").as_double(0);
  file.height = root.attribute("height").as_double(0);
  for (pugi::xml_node c : root.children("control")) {
    Control control;
    std::string_view id_text = c.attribute("id").as_string("");
    auto [p, ec] = std::from_chars(id_text.data(), id_text.data() + id_text.size(), control.id);
    if (id_text.empty() || ec != std::errc() || p != id_text.data() + id_text.size())
      return fail("control without a numeric id");
    auto kind = ControlKindFromName(c.attribute("kind").as_string(""));
    if (!kind) return fail("control " + std::string(id_text) + " has an unknown kind");
    control.kind = *kind;
    control.name = c.attribute("name").as_string("");
    control.text = c.attribute("text").as_string("");
    control.image = c.attribute("image").as_string("");
    control.visible = c.attribute("visible").as_bool(true);
    for (const auto& other : file.controls)
      if (other.id == control.id) return fail("control id " + std::string(id_text) + " repeated");
    file.controls.push_back(std::move(control));
  }
  return file;
}

Layout::Layout(std::string name, std::string path, const LayoutFile& file)
    : name_(std::move(name)), path_(std::move(path)), width_(file.width), height_(file.height) {
  for (const auto& c : file.controls) controls_.emplace(c.id, c);
}

Control* Layout::Find(int id) {
  auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : &it->second;
}

Control* Layout::Find(int id, ControlKind kind) {
  Control* c = Find(id);
  return c && c->kind == kind ? c : nullptr;
}

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() {
  for (const auto& [id, rid] : registrations_) engine_.events().Unregister(rid);
}

Layout* Scene::LoadLayout(std::string_view path, std::string_view name) {
  const LayoutFile* file = engine_.gui().LoadLayoutFile(path);
  if (!file) return nullptr;
  layouts_.push_back(std::make_unique<Layout>(std::string(name), std::string(path), *file));
  return layouts_.back().get();
}

Layout* Scene::FindLayout(std::string_view name) {
  for (auto& l : layouts_)
    if (l->name() == name) return l.get();
  return nullptr;
}

bool Scene::IsShown() const {
  for (const auto& l : layouts_)
    if (l->visible()) return true;
  return false;
}

void Scene::RegisterEvent(int id, bool only_while_shown) {
  UnregisterEvent(id);
  std::function<bool()> active;
  if (only_while_shown) active = [this] { return IsShown(); };
  registrations_[id] = engine_.events().Register(
      id,
      [this](int event, const EventArgs& args) {
        if (on_event_) on_event_(event, args);
      },
      std::move(active));
}

void Scene::UnregisterEvent(int id) {
  auto it = registrations_.find(id);
  if (it == registrations_.end()) return;
  engine_.events().Unregister(it->second);
  registrations_.erase(it);
}

void Scene::Reset() {
  if (on_reset_) on_reset_();
}

Scene* Gui::CreateScene(std::string_view name) {
  if (scenes_.count(name)) return nullptr;
  auto scene = std::make_unique<Scene>(engine_, std::string(name));
  Scene* raw = scene.get();
  scenes_.emplace(std::string(name), std::move(scene));
  return raw;
}

Scene* Gui::FindScene(std::string_view name) {
  auto it = scenes_.find(name);
  return it == scenes_.end() ? nullptr : it->second.get();
}

void Gui::DestroyScene(std::string_view name) {
  auto it = scenes_.find(name);
  if (it != scenes_.end()) scenes_.erase(it);
}

void Gui::ResetAll() {
  std::vector<Scene*> all;
  for (auto& [n, s] : scenes_) all.push_back(s.get());
  for (Scene* s : all) engine_.Call("gui_reset", [s] { s->Reset(); });
}

const LayoutFile* Gui::LoadLayoutFile(std::string_view path) {
  if (auto it = files_.find(path); it != files_.end()) return &it->second;
  auto bytes = engine_.ReadResource(path);
  if (!bytes) {
    engine_.console().Line("gui: layout \"" + std::string(path) + "\" not found");
    return nullptr;
  }
  std::string error;
  auto file = ParseLayout(*bytes, &error);
  if (!file) {
    engine_.console().Line("gui: layout \"" + std::string(path) + "\": " + error);
    return nullptr;
  }
  return &files_.emplace(std::string(path), std::move(*file)).first->second;
}

}  // namespace engine
