/*
 * Keeps the finder handed down last and calls it anew on each Find.
 */
#include "game/script/hero_book.h"

namespace game::hero_book {

namespace {
Finder g_find = nullptr;
}  // namespace

void HandDown(Finder find) { g_find = find; }

const CHeroBook* Find() { return g_find ? g_find() : nullptr; }

}  // namespace game::hero_book
