// Scene objects: a CGameObject owns one engine scene object and adds the registry by handle,
// per-object message handlers, destroy listeners, attached GUIs and the pass-through state.
// Objects are made by CGameObject::Create<T>(args...), which first calls the most-derived
// class's static ObjectCreate(args...) for the engine object and then constructs T with that
// object and the same arguments. Destroy() runs the destruction once, from the owner or from
// the engine's destroy callback; once it has begun a further Destroy() is refused, and once it
// is over IsValid() is false.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/core/engine.h"
#include "game/login_res/common/base_class.h"

namespace game {

// Where and how a GUI is attached to an object.
struct CAttachDesc {
  std::string gui_file;
  double x = 0, y = 0, z = 0;
  std::optional<std::string> unique_name{};  // the key; gui_file when absent
  bool scale_with_camera = false;
  std::optional<double> min_scale{}, max_scale{};
};

class CGameObject : public std::enable_shared_from_this<CGameObject> {
 public:
  using MessageFn = std::function<void(const engine::MessageValues&)>;
  using MessageDelegate = CDelegate<void(const engine::MessageValues&)>;
  using DestroyDelegate = CDelegate<void()>;

  // Makes a scene object of class T; the registry holds it while it is live.
  template <class T, class... A>
  static std::shared_ptr<T> Create(A&&... args) {
    static_assert(std::is_base_of_v<CGameObject, T>);
    engine::SceneObject& object = T::ObjectCreate(args...);
    std::shared_ptr<T> made(new T(object, std::forward<A>(args)...));
    made->Enter();
    return made;
  }
  // The creation hook: a plain engine object.
  static engine::SceneObject& ObjectCreate();

  virtual ~CGameObject();
  CGameObject(const CGameObject&) = delete;
  CGameObject& operator=(const CGameObject&) = delete;

  // The live scene object under the handle, or null.
  static std::shared_ptr<CGameObject> FindByHandle(engine::ObjectHandle handle);
  static std::size_t LiveCount();
  // Destroys every live scene object (a new run, and tests).
  static void DestroyAll();

  // Runs the destruction; destroying an object again fails its assertion.
  void Destroy();
  // True while the object has its engine object: false once destroyed.
  bool IsValid() const { return object_ != nullptr; }
  engine::SceneObject* GetObject() const { return object_; }
  engine::ObjectHandle GetHandle() const { return object_handle_; }

  template <class T, class M>
    requires std::is_member_function_pointer_v<M>
  void RegisterDestroy(T* owner, M method) {
    delegate_destroy_.AddFunction(owner, method);
  }
  void RegisterDestroy(const void* owner, const void* key, std::function<void()> fn) {
    delegate_destroy_.AddFunction(owner, key, std::move(fn));
  }
  template <class T, class M>
    requires std::is_member_function_pointer_v<M>
  void UnregisterDestroy(T* owner, M method) {
    delegate_destroy_.SubFunction(owner, method);
  }
  void UnregisterDestroy(const void* owner) { delegate_destroy_.SubFunction(owner); }

  // Gives a registration number; numbers start at 1 and are never handed out twice.
  template <class T, class M>
    requires std::is_member_function_pointer_v<M>
  int RegisterMessage(int message_id, T* owner, M method) {
    return Track(message_id, table_message_[message_id].AddFunction(owner, method));
  }
  int RegisterMessage(int message_id, const void* owner, MessageFn fn);
  void UnregisterMessage(int number);
  void UnregisterMessageAll();
  virtual void UnregisterAll();
  void OnMessageCallback(const engine::MessageValues& values);
  bool HasMessageList(int message_id) const { return table_message_.count(message_id) != 0; }
  int max_msg_delegate_item_id() const { return max_msg_delegate_item_id_; }

  engine::Vec3 GetPosition() const;
  void SetPosition(double x, double y, double z);
  void SetScale(double x, double y, double z);
  double GetDepth() const;
  void SetDepth(double depth);
  std::array<double, 4> GetColor() const;
  void SetColor(double r, double g, double b, double a);
  void SetActive(bool flag);
  bool IsActived() const { return active_; }
  bool IsDead() const;
  void SetPermanent(bool flag);
  int PlayParticle(const std::string& file, engine::Vec3 offset, engine::Vec3 scale, std::array<double, 3> further,
                   double depth = 0, int count = -1, int mode = engine::kParticleReplay, std::optional<bool> flag = {});
  void StopParticle(int particle, std::optional<bool> flag = {});
  void StopAllParticle();
  void SetPickableMask(uint32_t mask, std::optional<bool> enabled = {});
  void SetCameraVisible(bool flag);
  int AppendImage(const std::array<double, 11>& values);

  // Attaches a GUI of class T, made from the sprite and the extra arguments; T has
  // SetActive(bool). A GUI already under the key goes first.
  template <class T, class... A>
  T* AppendUi(const CAttachDesc& desc, A&&... extra) {
    const std::string key = desc.unique_name.value_or(desc.gui_file);
    RemoveUi(key);
    engine::Layout* sprite = AttachSprite(key, desc);
    auto gui = std::make_shared<T>(sprite, std::forward<A>(extra)...);
    T* raw = gui.get();
    table_attached_ui_[key] = AttachedUi{gui, [raw](bool active) { raw->SetActive(active); }};
    raw->SetActive(active_);
    return raw;
  }
  void RemoveUi(const std::string& key);
  void SetAllUiActive(bool flag);
  std::size_t AttachedUiCount() const { return table_attached_ui_.size(); }
  bool HasUi(const std::string& key) const { return table_attached_ui_.count(key) != 0; }

 protected:
  explicit CGameObject(engine::SceneObject& object);
  // The derived part of the destruction, run first; overrides call their base last.
  virtual void VirtualDestroy() {}

 private:
  struct AttachedUi {
    std::shared_ptr<void> gui;
    std::function<void(bool)> set_active;
  };
  void Enter();
  int Track(int message_id, MessageDelegate::EntryPtr entry);
  engine::Layout* AttachSprite(const std::string& key, const CAttachDesc& desc);

  engine::SceneObject* object_;
  engine::ObjectHandle object_handle_;
  std::unordered_map<int, MessageDelegate> table_message_;
  std::unordered_map<int, MessageDelegate::EntryPtr> table_msg_delegate_item_;
  int max_msg_delegate_item_id_ = 0;
  DestroyDelegate delegate_destroy_;
  std::unordered_map<std::string, AttachedUi> table_attached_ui_;
  bool active_ = true;
  bool destroying_ = false;
  // Expires with the engine's scene the object was made in.
  std::weak_ptr<const int> scene_alive_;
};

// Wraps an engine object made elsewhere, used unchanged.
class CGameObjectWrap : public CGameObject {
 public:
  static engine::SceneObject& ObjectCreate(engine::SceneObject& made) { return made; }
  CGameObjectWrap(engine::SceneObject& object, engine::SceneObject&) : CGameObject(object) {}
};

namespace game_object {
// Destroys the live scene objects.
void Reset();
}  // namespace game_object

}  // namespace game
