// Formation offsets of a team's actors, and the byte form of a custom formation.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/battle/logic_types.h"

namespace engine::battle {

// False when a line kind or direction is outside its range.
bool FormationValid(const FormationParam& param);
// World offsets of actors 0..count-1 about the team's position.
std::vector<Point> FormationOffsets(const FormationParam& param, int count);

// "CF", a little-endian u16 count (at most kMaxCustomCells), then per actor a little-endian
// i16 pair of cell offsets. Anything else reads as absent.
constexpr int kMaxCustomCells = 1024;
std::optional<FormationParam> ReadCustomFormation(const std::string& bytes);
std::string WriteCustomFormation(const std::vector<std::array<int, 2>>& cells);

}  // namespace engine::battle
