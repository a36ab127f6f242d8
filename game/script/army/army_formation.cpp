/*
 * Keeps one finder function pointer; until one is set, lookups return null.
 */
#include "game/script/army/army_formation.h"

namespace game::army_formation {

namespace {
Finder g_find = nullptr;
}  // namespace

void HandDown(Finder find) { g_find = find; }

CArmyFormation* Find() { return g_find ? g_find() : nullptr; }

}  // namespace game::army_formation
