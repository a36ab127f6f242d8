/*
 * Owns the object-message table. Init() replaces it, so no reference from g_OBJMSGID() may be kept
 * across that call; numbering then restarts, giving TEAM_APPEND_ACTOR 500 and BATTLE_START 501,
 * equal to the enum.
 */
#include "game/script/game_message.h"

#include <memory>

namespace game {

namespace {
std::unique_ptr<CObjectMessageTable> g_table = std::make_unique<CObjectMessageTable>();
}

void CObjectMessageTable::Define(std::span<const std::string_view> names) {
  for (std::string_view name : names) Set(name, next_++);
}

CObjectMessageTable& g_OBJMSGID() { return *g_table; }

void g_fnDefineObjectMessage(std::span<const std::string_view> names) { g_table->Define(names); }

namespace game_message {
void Init() {
  g_table = std::make_unique<CObjectMessageTable>();
  g_fnDefineObjectMessage(kNames);
}
}  // namespace game_message

}  // namespace game
