// A fixed battle of two sides on one logic scene, for the determinism tests and the benchmark:
// teams of ten in rectangles, scattered by one random cell each from the seeded generator,
// alert, ordered toward each other, with a scene timer that re-orders a random team every two
// seconds. Player orders come from outside (a recorded list), so that a replay can apply them.
#pragma once
#include <cstdint>
#include <array>
#include <functional>
#include <vector>

#include "engine/battle/logic_scene.h"

namespace test_support {

struct BattleOrder {
  int64_t frame = 0;
  int team = 0;  // position in TwoSidesBattle::teams
  double x = 0, y = 0;
  bool operator==(const BattleOrder&) const = default;
};

struct TwoSidesBattle {
  engine::battle::LogicScene scene{200, 200};
  std::vector<engine::battle::Handle> teams;  // side one first
  int camp_sign = 1;                          // -1 negates every camp

  // per_side actors in teams of ten (the last team takes the rest).
  void Build(int per_side, int64_t seed, int sign = 1) {
    using namespace engine::battle;
    camp_sign = sign;
    scene.Random().Seed(seed);
    for (int side = 0; side < 2; ++side) {
      const int camp = (side == 0 ? 1 : -1) * sign;
      const int team_count = (per_side + 9) / 10;
      for (int t = 0; t < team_count; ++t) {
        TeamSetup setup;
        const bool archers = t % 3 == 2;
        setup.actor_id = archers ? 2001 : 1001;
        setup.count = t == team_count - 1 ? per_side - t * 10 : 10;
        setup.attrs = archers ? InitialAttributes{200, 120, 15, 240, 80, 0, 50, 2, 0, 1}
                             : InitialAttributes{300, 36, 25, 200, 100, 0, 60, 5, 0, 0};
        setup.x = side == 0 ? 1700 : 3100;
        setup.y = 400 + (t % 16) * 250 + (t / 16) * 30;
        setup.orientation = static_cast<int>(side == 0 ? Orientation::Right : Orientation::Left);
        setup.camp = camp;
        setup.player_id = side == 0 ? "10001" : "1024";
        setup.formation.kind = FormationKind::Rectangle;
        setup.formation.direction = static_cast<int>(side == 0 ? FormationDirection::Right : FormationDirection::Left);
        setup.formation.width = 5;
        const Handle team = scene.CreateTeam(setup);
        for (Handle a : scene.FindTeam(team)->actors) {
          const Actor* actor = scene.FindActor(a);
          const int gx = WorldToGrid(actor->x) + static_cast<int>(scene.Random().Int(-1, 1));
          const int gy = WorldToGrid(actor->y) + static_cast<int>(scene.Random().Int(-1, 1));
          scene.SetPosition(a, GridToWorld(gx), GridToWorld(gy), 0);
        }
        scene.Born(team);
        teams.push_back(team);
      }
    }
    // The logic's own drawing: every two seconds a random live team is sent at a random point
    // of the middle ground.
    scene.SetSceneFrameTimer([this](const TimerFiring&) {
      if (teams.empty()) return;
      const auto pick = static_cast<std::size_t>(scene.Random().Int(0, static_cast<int64_t>(teams.size()) - 1));
      const double x = static_cast<double>(scene.Random().Int(2000, 2800));
      const double y = static_cast<double>(scene.Random().Int(400, 4400));
      if (scene.FindTeam(teams[pick])) scene.TeamMoveTo(teams[pick], x, y);
    });
    scene.CreateFrameTimer(0, 2.0, -1, false, false);
    scene.SetTick(true);
  }

  // The orders of the fixed battle: every team toward the other side at the start, side two a
  // second time at 20 s.
  std::vector<BattleOrder> FixedOrders() const {
    std::vector<BattleOrder> orders;
    const int half = static_cast<int>(teams.size()) / 2;
    for (int i = 0; i < static_cast<int>(teams.size()); ++i)
      orders.push_back({1, i, i < half ? 2900.0 : 1900.0, 400.0 + (i % half % 16) * 250});
    for (int i = half; i < static_cast<int>(teams.size()); ++i) orders.push_back({600, i, 1700.0, 2400.0});
    return orders;
  }

  void Apply(const BattleOrder& order) {
    if (order.team >= 0 && order.team < static_cast<int>(teams.size()))
      scene.TeamMoveTo(teams[order.team], order.x, order.y);
  }

  // Runs frames up to last_frame, applying each order at the start of its frame (orders sorted
  // by frame); on_frame sees each frame after it ran.
  void Run(int64_t last_frame, const std::vector<BattleOrder>& orders,
           const std::function<void(int64_t)>& on_frame = {}) {
    std::size_t next = 0;
    while (scene.Frame() < last_frame) {
      while (next < orders.size() && orders[next].frame <= scene.Frame() + 1) Apply(orders[next++]);
      scene.Step();
      if (on_frame) on_frame(scene.Frame());
    }
  }

  // Live actors of each side.
  std::array<int, 2> Alive() const {
    std::array<int, 2> n{0, 0};
    for (auto h : scene.LiveActors()) {
      const auto* a = scene.FindActor(h);
      ++n[a->camp * camp_sign > 0 ? 0 : 1];
    }
    return n;
  }
};

// Folds per-frame hashes into one (FNV-1a over the 64-bit words).
inline uint64_t FoldHash(uint64_t folded, uint64_t frame_hash) { return (folded ^ frame_hash) * 1099511628211ull; }
constexpr uint64_t kFoldStart = 1469598103934665603ull;

}  // namespace test_support
