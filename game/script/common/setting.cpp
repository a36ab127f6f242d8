/*
 * Keeps one caching proxy per settings group in a registry, in front of the engine's store. The
 * first Set of a key only loads, its value serving as fallback and choosing the getter; a later
 * Set that differs updates the cache, writes, saves and calls back. Creating a group again empties
 * its cache, so its keys load once more.
 */
#include "game/script/common/setting.h"

#include <cmath>
#include <ostream>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/number_text.h"

namespace game {

namespace {

// Ownership is shared: clearing the registry hides a proxy from Find, but one still held elsewhere
// lives on.
std::map<std::string, std::shared_ptr<CSetting>, std::less<>> g_registry;

// Opens the store's group for one assignment (the top level needs none) and closes it again,
// also when an assertion unwinds.
class GroupScope {
 public:
  GroupScope(engine::Settings& store, const std::string& group) : store_(store), open_(!group.empty()) {
    if (open_) store_.OpenGroup(group);
  }
  ~GroupScope() {
    if (open_) store_.CloseGroup();
  }
  GroupScope(const GroupScope&) = delete;
  GroupScope& operator=(const GroupScope&) = delete;

 private:
  engine::Settings& store_;
  bool open_;
};

// The stored value read with the getter of the default's kind.
SettingValue Load(const engine::Settings& store, std::string_view key, const SettingValue& fallback) {
  if (const double* d = fallback.AsFloat()) return SettingValue(store.GetFloat(key, *d));
  if (const int64_t* i = fallback.AsInt()) return SettingValue(store.GetInt(key, *i));
  if (const std::string* s = fallback.AsString()) return SettingValue(store.GetString(key, *s));
  // Only a boolean is left here. For a value that is nothing AsBool would be null, so Set asserts
  // before it calls this.
  return SettingValue(store.GetBool(key, *fallback.AsBool()));
}

void Store(engine::Settings& store, std::string_view key, const SettingValue& value) {
  if (const double* d = value.AsFloat()) store.SetFloat(key, *d);
  else if (const int64_t* i = value.AsInt()) store.SetInt(key, *i);
  else if (const std::string* s = value.AsString()) store.SetString(key, *s);
  else store.SetBool(key, *value.AsBool());
}

}  // namespace

// The range is tested before the cast, which is undefined for a double that int64_t cannot hold.
// 2.0 becomes the integer 2; 2.5, NaN and the infinities stay doubles.
SettingValue::SettingValue(double v) {
  // 2^63 is exact as a double; whole values below it in size are integers.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9223372036854775808.0)
    v_ = static_cast<int64_t>(v);
  else
    v_ = v;
}

void PrintTo(const SettingValue& v, std::ostream* os) {
  if (v.IsNothing()) *os << "nothing";
  else if (const bool* b = v.AsBool()) *os << (*b ? "true" : "false");
  else if (const int64_t* i = v.AsInt()) *os << NumberText(*i);
  else if (const double* d = v.AsFloat()) *os << NumberText(*d);
  else *os << '"' << *v.AsString() << '"';
}

void CSetting::Set(std::string_view key, const SettingValue& value) {
  auto& store = Eng().settings();
  GroupScope scope(store, group_);
  auto it = cache_.find(key);
  if (value.IsNothing()) g_fnDebugAssert(false, "_setting." + std::string(key) + " value is invalid");
  // With true stored, a first Set of "sfx_mute" to false caches true and ends here, with no write
  // and no callback.
  if (it == cache_.end()) {
    cache_.emplace(std::string(key), Load(store, key, value));
    return;
  }
  // Equality includes the kind, so true and 1 differ and changing one to the other is written.
  if (it->second == value) return;
  it->second = value;
  Store(store, key, value);
  store.Save();
  // The cache already holds the new value, so a Get inside the callback sees it; the group stays
  // open until scope ends.
  if (callback_) callback_(it->first, value);
}

SettingValue CSetting::Get(std::string_view key) const {
  auto it = cache_.find(key);
  return it == cache_.end() ? SettingValue() : it->second;
}

std::shared_ptr<CSetting> g_fnCreateSetting(std::string_view group, const SettingValue&,
                                            CSetting::ChangeCallback callback) {
  if (auto it = g_registry.find(group); it != g_registry.end()) {
    it->second->cache_.clear();
    it->second->callback_ = std::move(callback);
    return it->second;
  }
  // The constructor is private and open to this friend only, so make_shared could not call it.
  std::shared_ptr<CSetting> proxy(new CSetting(std::string(group), std::move(callback)));
  g_registry.emplace(std::string(group), proxy);
  return proxy;
}

namespace setting {

std::shared_ptr<CSetting> MakeGameSetting() {
  auto proxy = g_fnCreateSetting("");
  for (const GameKey& k : kGameKeys) {
    if (k.is_text) proxy->Set(k.key, "");
    else proxy->Set(k.key, k.flag);
  }
  return proxy;
}

CSetting* Find(std::string_view group) {
  auto it = g_registry.find(group);
  return it == g_registry.end() ? nullptr : it->second.get();
}

void Init() { g_registry.clear(); }

}  // namespace setting

}  // namespace game
