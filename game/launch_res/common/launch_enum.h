// Shared enumerations: each is a C++ enum with the system's member names and values, and a
// runtime registry that holds, per enumeration, the members defined at the current stage. A
// later definition replaces an enumeration whole.
#pragma once
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct EnumMember {
  std::string_view name;
  int value;
};

#define GAME_ENUM_MEMBER(name, value) name = value,
#define GAME_ENUM_ENTRY(name, value) ::game::EnumMember{#name, value},
// Declares `enum class Type` and `Type_members`, the member list in declaration order.
#define GAME_DECLARE_ENUM(Type, LIST)            \
  enum class Type : int { LIST(GAME_ENUM_MEMBER) }; \
  inline constexpr ::game::EnumMember Type##_members[] = {LIST(GAME_ENUM_ENTRY)};

class CEnumRegistry {
 public:
  void Define(std::string_view enum_name, std::span<const EnumMember> members);
  bool Has(std::string_view enum_name) const;
  // Nothing when the enumeration or the member is not defined.
  std::optional<int> Value(std::string_view enum_name, std::string_view member) const;
  void Clear() { enums_.clear(); }

 private:
  std::map<std::string, std::vector<EnumMember>, std::less<>> enums_;
};

// The enumerations defined so far in this run.
CEnumRegistry& g_enums();

#define ENUM_EGameState(X) \
  X(None, -1)              \
  X(Splash, 0)             \
  X(Preloading, 1)         \
  X(Login, 2)              \
  X(Loading, 3)            \
  X(Main, 4)               \
  X(Battle, 5)             \
  X(MainBase, 6)           \
  X(AnimTitle, 7)          \
  X(Drama, 8)              \
  X(Prologue, 9)           \
  X(NationWar, 10)         \
  X(InitRole, 11)          \
  X(ChooseArea, 12)        \
  X(Count, 13)
GAME_DECLARE_ENUM(EGameState, ENUM_EGameState)

#define ENUM_EInputDeviceType(X) X(Invalid, 0) X(MouseInput, 1) X(KeyInput, 2)
GAME_DECLARE_ENUM(EInputDeviceType, ENUM_EInputDeviceType)
#define ENUM_EButton(X) X(Button_0, 0) X(Button_1, 1) X(Button_2, 2) X(Button_3, 3) X(Button_4, 4)
GAME_DECLARE_ENUM(EButton, ENUM_EButton)
#define ENUM_EInputType(X) X(Down, 0) X(Up, 1) X(Move, 2)
GAME_DECLARE_ENUM(EInputType, ENUM_EInputType)

namespace launch_enum {
// The game states known before the login stage.
inline constexpr EnumMember kBootGameStates[] = {
    {"Splash", 0}, {"Preloading", 1}, {"Login", 2}, {"Loading", 3}, {"Main", 4}};

// Starts the registry afresh with the boot enumerations.
void Init();
}  // namespace launch_enum

}  // namespace game
