// Stands in for the heroes: the hero record that the battle's unit data fills by hand.
// The feature that builds the hero managers deletes this file.
#pragma once
#include <cstdint>

namespace game {

// Until built: answers the four values it was initialised with by hand, and nothing else (no
// hero row, no growth, no server data).
class CHeroInfo {
 public:
  void InitializeManually(int64_t hero_id, int64_t level, int64_t rank_level, int64_t rank_star);
  int64_t hero_id() const { return hero_id_; }
  int64_t level() const { return level_; }
  int64_t rank_level() const { return rank_level_; }
  int64_t rank_star() const { return rank_star_; }

 private:
  int64_t hero_id_ = 0, level_ = 0, rank_level_ = 0, rank_star_ = 0;
};

}  // namespace game
