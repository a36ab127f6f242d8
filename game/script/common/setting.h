// User settings proxies: one object per settings group whose keys are declared by their first
// assignment (which loads the stored value) and written through to the engine's store, and
// saved, by every later change.
#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace game {

// A setting's value: nothing, a boolean, a number or a text. A number is an integer when it is
// whole and a float otherwise, whichever way it was made, so 3.0 and 3 are the same value.
class SettingValue {
 public:
  SettingValue() = default;
  SettingValue(std::nullopt_t) {}
  SettingValue(bool v) : v_(v) {}
  SettingValue(int v) : v_(static_cast<int64_t>(v)) {}
  SettingValue(long v) : v_(static_cast<int64_t>(v)) {}
  SettingValue(long long v) : v_(static_cast<int64_t>(v)) {}
  SettingValue(double v);
  SettingValue(const char* v) : v_(std::string(v)) {}
  SettingValue(std::string v) : v_(std::move(v)) {}
  SettingValue(std::string_view v) : v_(std::string(v)) {}

  bool IsNothing() const { return std::holds_alternative<std::monostate>(v_); }
  // Pointers into the value: not of a temporary, whose storage ends with the statement.
  const bool* AsBool() const& { return std::get_if<bool>(&v_); }
  const int64_t* AsInt() const& { return std::get_if<int64_t>(&v_); }
  const double* AsFloat() const& { return std::get_if<double>(&v_); }
  const std::string* AsString() const& { return std::get_if<std::string>(&v_); }
  const bool* AsBool() const&& = delete;
  const int64_t* AsInt() const&& = delete;
  const double* AsFloat() const&& = delete;
  const std::string* AsString() const&& = delete;

  friend bool operator==(const SettingValue&, const SettingValue&) = default;
  friend void PrintTo(const SettingValue& v, std::ostream* os);

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string> v_;
};

class CSetting {
 public:
  using ChangeCallback = std::function<void(const std::string& key, const SettingValue& value)>;

  // The first assignment of a key declares it with value as its default and caches the stored
  // value (the default when none is stored) without writing. A later assignment of a different
  // value caches it, writes it with the setter of its kind, saves the store and calls the change
  // callback. A value that is nothing fails the debug assertion and changes nothing.
  void Set(std::string_view key, const SettingValue& value);
  // The cached value; nothing for a key that was never declared.
  SettingValue Get(std::string_view key) const;
  bool IsDeclared(std::string_view key) const { return cache_.find(key) != cache_.end(); }
  const std::string& group() const { return group_; }

 private:
  friend std::shared_ptr<CSetting> g_fnCreateSetting(std::string_view, const SettingValue&, ChangeCallback);
  CSetting(std::string group, ChangeCallback callback) : group_(std::move(group)), callback_(std::move(callback)) {}

  std::string group_;
  ChangeCallback callback_;
  std::map<std::string, SettingValue, std::less<>> cache_;
};

// The proxy of a group ("" for none). One proxy exists per name: asking again for a name gives
// that same proxy made fresh, with its cache emptied and the new callback, so that the declaring
// assignments of a new game load read the store again. The second argument is not used.
std::shared_ptr<CSetting> g_fnCreateSetting(std::string_view group, const SettingValue& unused = {},
                                            CSetting::ChangeCallback callback = {});

namespace setting {
// The keys of the game's group (""), with their defaults, in declaring order.
struct GameKey {
  std::string_view key;
  bool is_text;
  bool flag;  // the default of a boolean key; text keys default to ""
};
inline constexpr GameKey kGameKeys[] = {
    {"user_lang", true, false},       {"music_mute", false, false},    {"sfx_mute", false, false},
    {"world_channel", false, true},   {"alliance_channel", false, true}, {"team_channel", false, true},
    {"chat_show", false, true},
};
// The game's proxy with its seven keys declared (the game load makes it).
std::shared_ptr<CSetting> MakeGameSetting();
// The proxy made for a group, or null.
CSetting* Find(std::string_view group);
// The login stage starts with an empty group registry (tests use it to forget proxies).
void Init();
}  // namespace setting

}  // namespace game
