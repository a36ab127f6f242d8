// A logic battle built from a PvP battle's start data, as a replay places it: every soldier
// record with soldiers becomes a team of its actor (attributes from its battle attributes), its
// actors at the record's soldier positions (else at its X, Y), camp 1 for the first army and -1
// for the others, on the nation-war grid, seeded with the battle's seed. The orders stand in for
// the replay's instructions: every team to its nearest ford at once, on toward the foe's
// middle after 40 s.
#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/login_res/common/msgprotoclass/battle_data.h"
#include "game/script/battle/battle_files.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/logic_team.h"
#include "support/two_sides_battle.h"

namespace test_support {

class PvpBattle {
 public:
  // local_player: the role whose facilities the scene counts as the player's.
  explicit PvpBattle(std::string local_player = "0") {
    field_->local_player_id = std::move(local_player);
    game::g_fnSetBattleField(field_.get());
  }
  ~PvpBattle() {
    field_.reset();
    game::g_fnSetBattleField(nullptr);
  }

  bool Build(const game::CProtoBattleStartData& data) {
    if (!game::g_fnLoadBattleSceneGrid("/scene_config/nation_war.grid")) return false;
    game::g_fnBattleRandomSeed(data.RandSeed.value_or(0));
    double sum[2][2] = {{0, 0}, {0, 0}};
    int count[2] = {0, 0};
    for (std::size_t army = 0; army < data.BattleStartArmy.size(); ++army) {
      const auto& a = data.BattleStartArmy[army];
      const int camp = army == 0 ? 1 : -1;
      for (const auto& s : a.BattleSoldier) {
        const int32_t num = s.ActorNum.value_or(0);
        if (num <= 0) continue;
        const int32_t actor_id = s.ActorId.value_or(0), sx = s.X.value_or(0), sy = s.Y.value_or(0);
        game::STeamParam p;
        p.actor_id = actor_id;
        p.actor_count = num * game::wov_actor->GetData(actor_id)->GetInt("Unit").value_or(1);
        p.position = {static_cast<double>(sx), static_cast<double>(sy)};
        p.camp_id = camp;
        p.player_id = a.RoleId.value_or("0");
        const auto& b = s.BattleAttr;
        const int32_t attrs[] = {b.MaxHp.value_or(0),       b.AttackRange.value_or(0),
                                 b.Sight.value_or(0),       b.Attack.value_or(0),
                                 b.AttackFrequency.value_or(0), b.MaxAttackFrequency.value_or(0),
                                 b.MoveSpeed.value_or(0),   b.Defense.value_or(0),
                                 b.MinAttackRange.value_or(0), b.DefenseType.value_or(0)};
        for (int i = 0; i < engine::battle::kInitialAttrCount; ++i) p.custom_attr[i] = attrs[i];
        p.random_position_offset = true;
        game::CLogicTeam* team = game::CLogicObject::New<game::CLogicTeam>(p);
        const auto actors = team->GetActorArray();
        for (std::size_t i = 0; i < actors.size(); ++i) {
          const bool listed = i < s.SoldierPos.size();
          const double x = listed ? s.SoldierPos[i].PosX.value_or(0) : sx;
          const double y = listed ? s.SoldierPos[i].PosY.value_or(0) : sy;
          actors[i]->SetPosition(x, y, 0);
        }
        teams_.push_back(team);
        handles_.push_back(*team->GetHandle());
        side_.push_back(army == 0 ? 0 : 1);
        sum[side_.back()][0] += sx;
        sum[side_.back()][1] += sy;
        ++count[side_.back()];
      }
    }
    for (int side = 0; side < 2; ++side)
      if (count[side]) middle_[side] = {sum[side][0] / count[side], sum[side][1] / count[side]};
    return !teams_.empty();
  }

  // Runs the frames and folds their state hashes.
  uint64_t Run(int64_t frames) {
    engine::battle::LogicScene& logic = field_->logic();
    logic.SetTick(true);
    uint64_t folded = kFoldStart;
    while (logic.Frame() < frames) {
      const int64_t next = logic.Frame() + 1;
      for (std::size_t i = 0; i < teams_.size(); ++i) {
        // A wiped-out team's script object is gone.
        if (!game::CLogicObject::GetScriptObject(handles_[i])) continue;
        if (next == 1) {
          const auto [x, y, z] = teams_[i]->GetPosition();
          teams_[i]->MoveToPoint(2400, std::fabs(y - 576) < std::fabs(y - 1824) ? 576 : 1824);
        } else if (next == 1200) {
          const auto& foe = middle_[1 - side_[i]];
          teams_[i]->MoveToPoint(foe.x, foe.y);
        }
      }
      logic.Step();
      folded = FoldHash(folded, logic.StateHash());
    }
    return folded;
  }

  // Live actors of the first army and of the others.
  std::array<int, 2> Alive() const {
    std::array<int, 2> n{0, 0};
    for (auto h : field_->logic().LiveActors()) ++n[field_->logic().FindActor(h)->camp > 0 ? 0 : 1];
    return n;
  }
  std::size_t TeamCount() const { return teams_.size(); }

 private:
  std::unique_ptr<game::CBattleLogicScene> field_ = std::make_unique<game::CBattleLogicScene>(200, 100);
  std::vector<game::CLogicTeam*> teams_;
  std::vector<engine::battle::Handle> handles_;
  std::vector<int> side_;
  engine::battle::Point middle_[2];
};

}  // namespace test_support
