// Readers of the battle's two outside files, in our own text formats (docs/formats.md): the
// skill table and a scene's grid. A reader answers the whole file or nothing, with one short
// line saying why.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/battle/logic_grid.h"
#include "engine/battle/logic_types.h"

namespace engine::battle {

enum class SkillKind : int { Damage = 0, Buff = 1, Script = 2 };

struct SkillDef {
  int64_t id = 0;
  SkillKind kind = SkillKind::Damage;
  int64_t damage = 0;        // Damage: hit points taken from each victim
  double radius = 0;         // victims within this radius of the point when the cast names none
  int buff_attr = 0;         // Buff: the attribute index ...
  int64_t buff_value = 0;    // ... raised by this much ...
  int64_t buff_frames = 0;   // ... for this many frames
  std::string callback;      // Script: the callback's name
  std::vector<double> args;  // Script: the numbers passed to it
  std::string preload;       // the callback that loads what the skill makes, with args; "" for none
};

using SkillTable = std::map<int64_t, SkillDef>;

constexpr std::size_t kMaxSkills = 10000;
constexpr int kMaxGridSide = 2048;

struct SkillTableRead {
  std::optional<SkillTable> table;
  std::string error;  // one line, when refused
};
struct GridRead {
  std::optional<LogicGrid> grid;
  std::string error;
};

SkillTableRead ReadSkillTable(std::string_view bytes);
GridRead ReadSceneGrid(std::string_view bytes);

}  // namespace engine::battle
