// Object-message ids of the battle logic's messages between battle objects. They are numbered
// from 500 itself by a counter that runs on across definitions, and never told to the engine.
#pragma once
#include <span>
#include <string_view>

#include "game/launch_res/common/launch_event.h"

#define GAME_OBJECT_MESSAGES(X) \
  X(TEAM_APPEND_ACTOR)          \
  X(BATTLE_START)

namespace game {

namespace OBJMSGID {
inline constexpr int OBJECT_MESSAGE_ID_BEGIN = 500;
#define GAME_OBJMSG_NAME(name) name,
enum : int { FIRST_OBJECT_MESSAGE = OBJECT_MESSAGE_ID_BEGIN - 1, GAME_OBJECT_MESSAGES(GAME_OBJMSG_NAME) };
#undef GAME_OBJMSG_NAME
}  // namespace OBJMSGID

class CObjectMessageTable : public CNameIdTable {
 public:
  int next_id() const { return next_; }
  void Define(std::span<const std::string_view> names);

 private:
  int next_ = OBJMSGID::OBJECT_MESSAGE_ID_BEGIN;
};

// The object-message table in force.
CObjectMessageTable& g_OBJMSGID();
// Gives each name the running counter, then adds one to it.
void g_fnDefineObjectMessage(std::span<const std::string_view> names);

namespace game_message {
inline constexpr std::string_view kNames[] = {
#define GAME_OBJMSG_TEXT(name) #name,
    GAME_OBJECT_MESSAGES(GAME_OBJMSG_TEXT)
#undef GAME_OBJMSG_TEXT
};
// Starts a fresh table and defines the object messages.
void Init();
}  // namespace game_message

}  // namespace game
