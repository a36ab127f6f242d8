// A building's battle data: what a building brings into a battle when it fights as a facility.
// No message carries the building record it would be made from, so whoever has one fills it in.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace game {

class CBattleBuildingData {
 public:
  CBattleBuildingData(int64_t tid, int64_t level, int pos_x, int pos_y, std::vector<double> battle_attr,
                      std::vector<int64_t> build_skill)
      : tid(tid), level(level), pos_x(pos_x), pos_y(pos_y), battle_attr_(std::move(battle_attr)),
        build_skill_(std::move(build_skill)) {}

  int64_t tid;    // building type id
  int64_t level;
  int pos_x;      // grid cell
  int pos_y;

  // By the battle logic's attribute index from 0; its size is its length.
  const std::vector<double>& GetBattleAttrArray() const { return battle_attr_; }
  const std::vector<int64_t>& GetBuildSkill() const { return build_skill_; }

 private:
  std::vector<double> battle_attr_;
  std::vector<int64_t> build_skill_;
};

}  // namespace game
