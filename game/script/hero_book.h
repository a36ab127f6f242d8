// The player's heroes as the features below the heroes' manager read them: that manager stands
// above them and hands down, at its module load, how to find it; none found holds no hero.
#pragma once
#include <cstdint>

namespace game {

class CHeroInfo;

class CHeroBook {
 public:
  virtual ~CHeroBook() = default;
  // The hero the player holds; null when the player lacks it.
  virtual CHeroInfo* GetHeroInfoHaveGotById(int64_t id) const = 0;
  // The hero at its highest level, held or not; null for an id without a row.
  virtual CHeroInfo* GetHeroMaxInfoById(int64_t id) const = 0;
};

namespace hero_book {
using Finder = const CHeroBook* (*)();
void HandDown(Finder find);
// The heroes' manager, or null when none was handed down or none is there.
const CHeroBook* Find();
}  // namespace hero_book

}  // namespace game
