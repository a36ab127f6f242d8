// The scene's teams: formations, the actors a team takes on, and orders given to a whole team.
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

#include "engine/battle/logic_formation.h"
#include "engine/battle/logic_scene.h"

namespace engine::battle {

void LogicScene::LayoutTeam(Team& team) {
  const auto offsets = FormationOffsets(team.formation, static_cast<int>(team.actors.size()));
  for (std::size_t i = 0; i < team.actors.size(); ++i)
    if (Actor* a = FindActor(team.actors[i])) a->offset = offsets[i];
}

void LogicScene::StandAtOffset(const Team& team, Actor& a) {
  a.x = team.x + a.offset.x;
  a.y = team.y + a.offset.y;
}

Handle LogicScene::TeamAppendActor(Handle h) {
  Team* team = FindTeam(h);
  if (!team || team->dead || static_cast<int>(team->actors.size()) >= team->ceiling) return 0;
  Actor* a = MakeActor(team, team->attrs, team->actor_id, team->camp, team->player_id, kActorSoldier, team->summoned,
                       {team->skills, team->inactive_skills}, team->orientation);
  // The newcomer takes the last place of the formation for the team's new size.
  a->offset = FormationOffsets(team->formation, static_cast<int>(team->actors.size())).back();
  StandAtOffset(*team, *a);
  return a->handle;
}

void LogicScene::TeamMoveTo(Handle h, double x, double y) {
  Team* team = FindTeam(h);
  if (!team || !std::isfinite(x) || !std::isfinite(y)) return;
  team->x = x;
  team->y = y;
  const std::vector<Handle> actors = team->actors;
  for (Handle ah : actors)
    if (Actor* a = FindActor(ah); a && !a->dead) TryMove(ah, x + a->offset.x, y + a->offset.y);
  if (Team* again = FindTeam(h)) Post(*again, kMsgMoveOrdered);
}

bool LogicScene::TeamUseFormation(Handle h, const FormationParam& param, std::optional<Point> at) {
  Team* team = FindTeam(h);
  if (!team || !FormationValid(param)) return false;
  team->formation = param;
  LayoutTeam(*team);
  const Point p = at ? *at : Point{team->x, team->y};
  TeamMoveTo(h, p.x, p.y);
  return true;
}

bool LogicScene::TeamUseCustomFormation(Handle h, const std::string& bytes, double x, double y) {
  const auto param = ReadCustomFormation(bytes);
  if (!param) return false;
  return TeamUseFormation(h, *param, Point{x, y});
}

void LogicScene::TeamResetOffset(Handle h) {
  Team* team = FindTeam(h);
  if (!team) return;
  for (Handle ah : team->actors)
    if (Actor* a = FindActor(ah)) a->offset = {a->x - team->x, a->y - team->y};
}

void LogicScene::Reform(const std::vector<Handle>& teams) {
  // Cells taken so far, by any of the given teams: an actor whose cell is taken stands at the
  // centre of the nearest free cell, searched ring by ring in a fixed order.
  std::set<std::pair<int, int>> taken;
  auto free_cell = [&taken](int gx, int gy) {
    for (int r = 0;; ++r)
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
          if ((std::abs(dx) == r || std::abs(dy) == r) && !taken.count({gx + dx, gy + dy}))
            return std::pair<int, int>{gx + dx, gy + dy};
  };
  for (Handle h : teams) {
    Team* team = FindTeam(h);
    if (!team) continue;
    for (Handle ah : team->actors) {
      Actor* a = FindActor(ah);
      if (!a || a->dead) continue;
      CancelMove(ah);
      double x = team->x + a->offset.x, y = team->y + a->offset.y;
      const int gx = WorldToGrid(x), gy = WorldToGrid(y);
      if (taken.count({gx, gy})) {
        const auto [fx, fy] = free_cell(gx, gy);
        x = GridToWorld(fx);
        y = GridToWorld(fy);
        a->offset = {x - team->x, y - team->y};
      }
      taken.insert({WorldToGrid(x), WorldToGrid(y)});
      PlaceActor(*a, x, y);
    }
  }
}

}  // namespace engine::battle
