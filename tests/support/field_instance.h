// A battle field instance on the server host's side over the sample tables: the init data to fill
// in, the results its callback received, unit records and instances to add, and frames to run.
#pragma once
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/login_res/common/msgprotoclass/battle_data.h"
#include "game/login_res/common/wov_accessor.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/server/battle_glue_server.h"
#include "game/script/common/game_wov.h"
#include "support/battle_field.h"
#include "support/temp_assets.h"

namespace test_support {

// A soldier record of a role and camp with count actors at (x, y), and the initial hit points.
inline game::CProtoBattleSoldier Soldier(const std::string& role, int camp, int32_t actor_id, int32_t count,
                                         int32_t x = 480, int32_t y = 480, std::vector<int32_t> hp = {},
                                         int32_t hero = 0) {
  game::CProtoBattleSoldier s;
  s.HeroTid = hero;
  s.ActorId = actor_id;
  s.ActorNum = count;
  s.X = x;
  s.Y = y;
  s.BattleAttr.MaxHp = 300;
  s.BattleAttr.AttackRange = 36;
  s.BattleAttr.Attack = 25;
  s.BattleAttr.Sight = 200;
  s.BattleAttr.AttackFrequency = 100;
  s.BattleAttr.MoveSpeed = 60;
  s.BattleAttr.Defense = 5;
  for (int32_t h : hp) {
    game::CProtoMessageN32 v;
    v.Value = h;
    s.MessageN32.push_back(v);
  }
  s.PlayerId = role;
  s.CampId = camp;
  return s;
}

// A battle's start data with one army: role 7001's two soldiers of actor 1001 at (600, 1200).
inline game::CProtoBattleStartData OneArmyStart(int32_t seed) {
  game::CProtoBattleStartData data;
  data.RandSeed = seed;
  game::CProtoBattleStartArmy mine;
  mine.RoleId = "7001";
  mine.AllianceUid = "0";
  mine.BattleSoldier.push_back(Soldier("", 0, 1001, 2, 600, 1200, {}, 101));
  data.BattleStartArmy.push_back(mine);
  return data;
}

// A team of count soldiers of the actor id at (x, y) without AI, on the running battle field.
inline game::CLogicTeam* BareTeam(int64_t actor_id, int64_t count, double x, double y, int camp) {
  return MakeTeam(actor_id, count, x, y, camp, true);
}

// The host's side, keeping the game events it is asked to raise and, in one list, the sounds
// ("sfx <path>"), tooltips ("tip <key>") and curve animations ("anim <path>") it is asked for.
class RecordingGlue : public game::CBattleGlueServer {
 public:
  explicit RecordingGlue(std::vector<std::pair<int, engine::EventArgs>>* events,
                         std::vector<std::string>* shown = nullptr)
      : events_(events), shown_(shown) {}
  void SendGameEvent(int id, const engine::EventArgs& args) override { events_->emplace_back(id, args); }
  void PlaySfx(const std::string& sound) override { Show("sfx " + sound); }
  void ToolTip(const std::string& key) override { Show("tip " + key); }
  void LogicActorPlayCurveAnim(const game::CLogicActor&, const std::string& path) override { Show("anim " + path); }

 private:
  void Show(std::string line) {
    if (shown_) shown_->push_back(std::move(line));
  }
  std::vector<std::pair<int, engine::EventArgs>>* events_;
  std::vector<std::string>* shown_;
};

class FieldInstance {
 public:
  FieldInstance() : eng_({.resource_root = assets_.root()}) {
    game::game_wov::Init();
    init_ = std::make_shared<game::SBattleInitData>();
    init_->player_id = "10001";
    init_->scene_file = "/scene_config/nation_war.xml";
    field_ = std::make_unique<game::CBattleFieldInstance>(std::make_unique<RecordingGlue>(&events_, &shown_), init_,
                                                          Callback());
    game::g_fnSetBattleField(field_.get());
  }
  ~FieldInstance() {
    field_.reset();
    game::g_fnSetBattleField(nullptr);
    game::game_wov::Release();
    game::CWovAccessorFinder::Get().Clear();
  }

  game::SBattleInitData& init() { return *init_; }
  game::CBattleFieldInstance& field() { return *field_; }
  engine::battle::LogicScene& logic() { return field_->logic(); }
  engine::Engine& eng() { return eng_; }
  TempAssets& assets() { return assets_; }
  std::vector<std::string> Lines() { return eng_.console().Lines(); }
  const std::vector<bool>& results() const { return results_; }
  // How often the game event was raised.
  int EventCount(int id) const {
    int n = 0;
    for (const auto& [e, args] : events_) n += e == id;
    return n;
  }
  // Replaces the sample actor table by these rows (the header of the sample's columns).
  void ActorRows(const std::string& rows) {
    game::game_wov::Release();
    game::CWovAccessorFinder::Get().Clear();
    assets_.Write("/wov/actor.wov",
                  "wov 1\nId:INT\tAtk_Skill:STRING\tUnit:INT\tHp:INT\tAtk_Range:INT\tAtk:INT\tScout_Range:INT\t"
                  "Atk_Spd:INT\tMax_Atk_Spd:INT\tMove:INT\tDef:INT\tMin_Range:INT\tDef_Type:INT\tActor_type:INT\t"
                  "Art_Id:INT\tInfo_Level:INT\tName:STRING\tAnnihilate:INT\tBattleSkill_Point:INT\n" +
                      rows + "end\n");
    game::game_wov::Init();
  }

  // A unit of the role placed at the positions, its record added to the init data.
  void AddUnit(const game::CProtoBattleSoldier& record, std::vector<game::SScenePosition> at,
               std::optional<int64_t> index = {}) {
    if (!init_->unit_data_init) init_->unit_data_init.emplace();
    if (!init_->unit_instance_init) init_->unit_instance_init.emplace();
    init_->unit_data_init->push_back(record);
    init_->unit_instance_init->push_back(
        {record.PlayerId, record.ActorId.value_or(0), record.HeroTid.value_or(0), std::move(at), index});
  }
  // The PvP end conditions: 900 s, the player's camp gone, or the foe's camp gone (won).
  void PvpEnd() {
    init_->can_timeout_end = true;
    init_->time_init = 900;
    init_->can_campdead_end = true;
    game::SSettleParam settle;
    settle.succeed_param.input_signal_on[0] = game::SIGNAL::BATTLE_FIELD_ENEMY_ELIMINATED;
    init_->manual_settle_param = settle;
  }
  // Every loading step and the start.
  void Load() { game::g_fnBattleFieldLoadData(*field_, init_, Callback()); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) logic().Step();
  }

 private:
  game::CBattleFieldInstance::ResultCallback Callback() {
    return [this](bool win) {
      results_.push_back(win);
      seen_result_ = field_->GetBattleResult();
    };
  }

  TempAssets assets_;
  engine::Engine eng_;
  std::shared_ptr<game::SBattleInitData> init_;
  std::unique_ptr<game::CBattleFieldInstance> field_;
  std::vector<bool> results_;
  std::vector<std::pair<int, engine::EventArgs>> events_;

 public:
  // What the glue was asked to show (RecordingGlue).
  std::vector<std::string> shown_;
  std::optional<bool> seen_result_;
};

}  // namespace test_support
