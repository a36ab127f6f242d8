/*
 * Runs the life of a scene object from registration to destruction and passes calls on to its
 * engine object. Create constructs the object and then calls Enter, which puts a strong reference
 * in the registry and hooks the engine's destroy and message callbacks. From then on the registry
 * keeps the object alive until Destroy takes it out, even if the creator drops its pointer.
 * Messages arrive through OnMessageCallback and go to the delegate for their id. After destruction
 * object_ is null, so the pass-through setters do nothing and the getters return defaults.
 */
#include "game/script/object_base/game_object.h"

#include <vector>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"

namespace game {

namespace {

// One registry for every scene object: handle -> the live object that owns it.
std::unordered_map<engine::ObjectHandle, std::shared_ptr<CGameObject>>& Registry() {
  static std::unordered_map<engine::ObjectHandle, std::shared_ptr<CGameObject>> registry;
  return registry;
}
}  // namespace

engine::SceneObject& CGameObject::ObjectCreate() { return Eng().scene().Create(engine::ObjectKind::Plain); }

CGameObject::CGameObject(engine::SceneObject& object)
    : object_(&object), object_handle_(object.handle()), scene_alive_(Eng().scene().lifetime()) {}

CGameObject::~CGameObject() = default;

// Separate from the constructor because shared_from_this() works only once a shared_ptr owns the
// object.
void CGameObject::Enter() {
  g_fnDebugAssert(!Registry().count(object_handle_),
                  "CGameObject: handle " + std::to_string(object_handle_) + " already has a scene object");
  Registry()[object_handle_] = shared_from_this();
  // The engine callbacks hold a weak pointer, so they don't extend the object's life. The
  // destroying_ test keeps an engine callback from entering Destroy() a second time and failing
  // its assertion.
  const std::weak_ptr<CGameObject> self = weak_from_this();
  object_->SetDestroyCallback([self] {
    if (auto object = self.lock(); object && !object->destroying_) object->Destroy();
  });
  object_->SetMessageCallback([self](const engine::MessageValues& values) {
    if (auto object = self.lock(); object && !object->destroying_) object->OnMessageCallback(values);
  });
}

std::shared_ptr<CGameObject> CGameObject::FindByHandle(engine::ObjectHandle handle) {
  auto it = Registry().find(handle);
  return it == Registry().end() ? nullptr : it->second;
}

std::size_t CGameObject::LiveCount() { return Registry().size(); }

void CGameObject::DestroyAll() {
  // Takes the first entry afresh on each pass, since destroying one object may destroy others and
  // change the registry. The copied shared_ptr keeps the object usable for the erase by handle.
  while (!Registry().empty()) {
    std::shared_ptr<CGameObject> object = Registry().begin()->second;
    object->Destroy();
    Registry().erase(object->object_handle_);  // even if a listener failed
  }
}

void CGameObject::Destroy() {
  g_fnDebugAssert(!destroying_, "CGameObject: the object is destroyed already");
  destroying_ = true;
  // The registry may hold the last reference, and it is erased below; keep lets the rest of this
  // function run on a live object.
  const std::shared_ptr<CGameObject> keep = shared_from_this();
  // Runs while the engine object still exists, so derived classes can detach their callbacks from
  // it.
  VirtualDestroy();
  // The GUIs go before the engine object that carries their layouts. They are moved to a local
  // first, so code run by their destructors finds the table already empty.
  auto guis = std::move(table_attached_ui_);
  table_attached_ui_.clear();
  guis.clear();
  // If the engine's scene has ended, there is no engine object left to destroy. Within a live
  // scene it is looked up by handle rather than through object_, because the engine may have
  // removed it already.
  if (!scene_alive_.expired()) {
    engine::SceneObjects& scene = Eng().scene();
    if (engine::SceneObject* object = scene.Find(object_handle_)) {
      // Both callbacks are cleared before the scene destroys the object, so that this destruction
      // doesn't call back into the script object.
      object->SetDestroyCallback({});
      object->SetMessageCallback({});
      scene.Destroy(object_handle_);
    }
  }
  // Leaves the registry before the listeners run, so FindByHandle no longer finds this object from
  // inside them.
  Registry().erase(object_handle_);
  auto finish = [this] {
    object_ = nullptr;
    table_message_.clear();
    table_msg_delegate_item_.clear();
  };
  try {
    delegate_destroy_.Run();
  } catch (...) {
    // A listener's exception is passed on, but only after the same cleanup as on the normal path,
    // so IsValid() turns false either way.
    finish();
    throw;
  }
  finish();
}

int CGameObject::Track(int message_id, MessageDelegate::EntryPtr entry) {
  (void)message_id;
  // The counter is never reset, so a number kept after UnregisterAll can't match a newer
  // registration.
  const int number = ++max_msg_delegate_item_id_;
  table_msg_delegate_item_[number] = std::move(entry);
  return number;
}

int CGameObject::RegisterMessage(int message_id, const void* owner, MessageFn fn) {
  return Track(message_id, table_message_[message_id].AddFunction(owner, nullptr, std::move(fn)));
}

void CGameObject::UnregisterMessage(int number) {
  auto it = table_msg_delegate_item_.find(number);
  if (it == table_msg_delegate_item_.end()) return;
  // Marks the entry instead of taking it out of the delegate's list, which leaves that list
  // unchanged if a handler unregisters during a run. An unknown or already used number is ignored
  // above.
  it->second->valid = false;
  table_msg_delegate_item_.erase(it);
}

void CGameObject::UnregisterMessageAll() { table_message_.clear(); }

void CGameObject::UnregisterAll() {
  UnregisterMessageAll();
  table_msg_delegate_item_.clear();
}

void CGameObject::OnMessageCallback(const engine::MessageValues& values) {
  // The third message value carries the message id that selects the handler list.
  const int id = static_cast<int>(values[2]);
  auto it = table_message_.find(id);
  if (it == table_message_.end()) return;
  const std::shared_ptr<CGameObject> keep = shared_from_this();
  const int called = it->second.Run(values);
  // When no handler ran, the list is dropped; the next RegisterMessage for this id makes a new
  // one. It is erased by id because handlers may have altered the table and invalidated the
  // iterator.
  if (called == 0) table_message_.erase(id);
}

engine::Vec3 CGameObject::GetPosition() const { return object_ ? object_->position : engine::Vec3{}; }
void CGameObject::SetPosition(double x, double y, double z) {
  if (object_) object_->position = {x, y, z};
}
void CGameObject::SetScale(double x, double y, double z) {
  if (object_) object_->scale = {x, y, z};
}
double CGameObject::GetDepth() const { return object_ ? object_->depth : 0; }
void CGameObject::SetDepth(double depth) {
  if (object_) object_->depth = depth;
}
std::array<double, 4> CGameObject::GetColor() const { return object_ ? object_->color : std::array<double, 4>{}; }
void CGameObject::SetColor(double r, double g, double b, double a) {
  if (object_) object_->color = {r, g, b, a};
}

void CGameObject::SetActive(bool flag) {
  // An unchanged flag stops here, so neither the engine object nor the attached GUIs are told
  // twice.
  if (flag == active_) return;
  active_ = flag;
  if (object_) object_->SetActive(flag);
  SetAllUiActive(flag);
}

bool CGameObject::IsDead() const { return !object_ || object_->dead; }
void CGameObject::SetPermanent(bool flag) {
  if (object_) object_->permanent = flag;
}

int CGameObject::PlayParticle(const std::string& file, engine::Vec3 offset, engine::Vec3 scale,
                              std::array<double, 3> further, double depth, int count, int mode, std::optional<bool> flag) {
  if (!object_) return 0;
  return object_->PlayParticle({file, offset, scale, further, depth, count, mode, flag.value_or(false)});
}

void CGameObject::StopParticle(int particle, std::optional<bool> flag) {
  if (object_) object_->StopParticle(particle, flag.value_or(false));
}

void CGameObject::StopAllParticle() {
  if (object_) object_->StopAllParticles();
}

void CGameObject::SetPickableMask(uint32_t mask, std::optional<bool> enabled) {
  if (!object_) return;
  object_->pick_mask = mask;
  // Leaving out enabled means true, so setting just a mask also turns picking on.
  object_->pickable = enabled.value_or(true);
}

void CGameObject::SetCameraVisible(bool flag) {
  if (object_) object_->camera_visible = flag;
}

int CGameObject::AppendImage(const std::array<double, 11>& values) { return object_ ? object_->AddImage(values) : 0; }

engine::Layout* CGameObject::AttachSprite(const std::string& key, const CAttachDesc& desc) {
  if (!object_) return nullptr;
  return object_->AttachLayout(key, desc.gui_file, {desc.x, desc.y, desc.z}, desc.scale_with_camera,
                               desc.min_scale.value_or(0), desc.max_scale.value_or(0));
}

void CGameObject::RemoveUi(const std::string& key) {
  auto it = table_attached_ui_.find(key);
  if (it == table_attached_ui_.end()) return;
  // The entry leaves the table before its GUI is released, and the layout is detached last because
  // the GUI was built on it.
  AttachedUi gone = std::move(it->second);
  table_attached_ui_.erase(it);
  gone.gui.reset();
  if (object_) object_->DetachLayout(key);
}

void CGameObject::SetAllUiActive(bool flag) {
  std::vector<std::function<void(bool)>> setters;
  // The setters are copied out first, so that one which adds or removes a GUI doesn't disturb the
  // walk over the table.
  for (const auto& [key, ui] : table_attached_ui_) setters.push_back(ui.set_active);
  for (const auto& set : setters) set(flag);
}

namespace game_object {
void Reset() { CGameObject::DestroyAll(); }
}  // namespace game_object

}  // namespace game
