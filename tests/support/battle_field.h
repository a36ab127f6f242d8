// A running battle field for the battle's script objects: the sample tables open, a logic scene
// installed for g_fnGetBattleField, and the local player "10001" in camp 1.
#pragma once
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/battle/battle_logic_scene.h"
#include "game/script/battle/logic_team.h"
#include "game/script/common/game_wov.h"
#include "support/temp_assets.h"

namespace test_support {

// A team of the actor id with count soldiers at (x, y), built through its parameter record
// (without its default AI when asked).
inline game::CLogicTeam* MakeTeam(int64_t actor_id, int64_t count, double x, double y, int camp,
                                  bool without_ai = false) {
  game::STeamParam p;
  p.custom_ai = without_ai;
  p.actor_id = actor_id;
  p.actor_count = count;
  p.position = {x, y};
  p.camp_id = camp;
  return game::CLogicObject::New<game::CLogicTeam>(p);
}

class BattleField {
 public:
  BattleField() : eng_({.resource_root = assets_.root()}) {
    game::game_wov::Init();
    field_ = std::make_unique<game::CBattleLogicScene>(100, 100);
    field_->local_player_id = "10001";
    game::g_fnSetBattleField(field_.get());
  }
  ~BattleField() {
    field_.reset();
    game::g_fnSetBattleField(nullptr);
    game::game_wov::Release();
    game::CWovAccessorFinder::Get().Clear();
  }

  game::CBattleLogicScene& field() { return *field_; }
  engine::battle::LogicScene& logic() { return field_->logic(); }
  engine::Engine& eng() { return eng_; }
  std::vector<std::string> Lines() { return eng_.console().Lines(); }
  void Steps(int n) {
    logic().SetTick(true);
    for (int i = 0; i < n; ++i) logic().Step();
  }

 private:
  TempAssets assets_;
  engine::Engine eng_;
  std::unique_ptr<game::CBattleLogicScene> field_;
};

}  // namespace test_support
