/*
 * Overwrites the record's four values exactly as given, with no range check or lookup.
 */
#include "game/script/stand_ins/hero.h"

namespace game {

void CHeroInfo::InitializeManually(int64_t hero_id, int64_t level, int64_t rank_level, int64_t rank_star) {
  hero_id_ = hero_id;
  level_ = level;
  rank_level_ = rank_level;
  rank_star_ = rank_star;
}

}  // namespace game
