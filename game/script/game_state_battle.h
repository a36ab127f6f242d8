// The game state every battle runs in: it takes a battle context, makes the camera and the battle
// field, loads scene, units and field skills through the step-wise loader, starts the battle,
// routes input (the screens' callback, then the builder's, then the camera), runs the display
// scene and hands the result back through the context, after the win sequence on a win.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/battle_display.h"
#include "game/script/battle/client/battle_context.h"
#include "game/script/battle/client/battle_mission.h"
#include "game/script/common/command.h"
#include "game/script/common/game_state.h"

namespace game {

class CMainCamera;
class CLogicTeam;
class CLogicActor;
class CFacilityRotatingSimulator;

class CGameStateBattle : public CGameState {
 public:
  CGameStateBattle();
  ~CGameStateBattle() override;

  CBattleFieldInstance* GetBattleField() const { return battle_field_.get(); }
  CMainCamera* GetCamera() const { return camera_.get(); }
  const std::shared_ptr<SBattleInitData>& battle_data() const { return battle_data_; }

  // Asks for the start the battle waits for; whether the request went out.
  bool ManualStartBattleRequest();
  void ManualStartBattleResp(msgproto::List<CProtoBattleSoldier> unit_data, std::vector<SUnitInstanceInit> instances,
                             std::vector<SFieldSkillInit> field_skills, int64_t random_seed, int64_t energy,
                             uint64_t sync_id, BattleInputCallback logic_input);
  // Replaces the running battle by the context's without leaving the state.
  void LoadBattle(BattleContextPtr context);
  void SetUiInputCallback(BattleInputCallback callback) { ui_input_callback_ = std::move(callback); }
  void SetLogicInputCallback(BattleInputCallback callback) { logic_input_callback_ = std::move(callback); }
  // An input routed as the player's is.
  void MimicInput(int kind, int action, int button, double x, double y) { VirtualHandleInput(kind, action, button, x, y); }
  // Queues the team's mark target (0 without a target) and shows the mark on the target.
  void SetMarkTarget(const CLogicTeam& team, const CLogicActor* target);
  int64_t GetSlotActorId(int64_t slot) const;
  // The number of enemy slots of the battle row; 0 without one.
  int GetSlotCount() const;
  // A second board in one battle fails the assertion; raises BATTLE_MISSION_NEW.
  void SetBattleMission(const SMissionBoardParam& param);
  CBattleMission* GetBattleMission() const { return battle_mission_.get(); }
  // Turns the facilities while a manual-start battle waits; null otherwise.
  CFacilityRotatingSimulator* GetRotatingSimulator() const { return rotating_simulator_.get(); }

  bool VirtualIsLoadStateEnd() override { return load_state_end_; }
  // A loader step of this battle, at the place where fn is written: once another battle is
  // loaded it does nothing.
  CommandFn Step(std::function<void()> fn, engine::SourcePlace where = engine::SourcePlace::current());

 protected:
  void VirtualOnEnter(EGameState last_state) override;
  void VirtualOnLeave(int64_t value) override;
  void VirtualHandleInput(int kind, int action, int button, double x, double y) override;
  void VirtualTick() override;

 private:
  void Start();
  void Fire(bool immediate);
  void OnResult(bool win);
  void RunWinSequence();
  void Clean();
  void CancelDelayedCalls();
  void OnDisplayObject(engine::ObjectHandle display, engine::battle::Handle logic, engine::battle::ObjectType type);
  BattleContextPtr Context();

  std::shared_ptr<SBattleInitData> battle_data_;
  std::function<bool()> func_manual_start_;
  std::function<void()> func_load_callback_, func_result_callback_;
  std::function<void(CActorObject&)> func_actor_creating_callback_;
  std::function<void(CTeamObject&)> func_team_creating_callback_;
  BattleInputCallback ui_input_callback_, logic_input_callback_;
  std::unique_ptr<CMainCamera> camera_;
  std::unique_ptr<CBattleFieldInstance> battle_field_;
  std::unique_ptr<CBattleMission> battle_mission_;
  std::unique_ptr<CFacilityRotatingSimulator> rotating_simulator_;
  std::optional<int64_t> battle_wov_id_;
  int64_t difficulty_ = 0;
  std::optional<std::vector<int64_t>> array_slot_actor_base_, array_slot_actor_level_;
  std::optional<std::pair<engine::ObjectHandle, int>> handle_mark_target_par_;
  std::vector<int> delayed_calls_;
  int generation_ = 0;  // counts battles, so that steps of a replaced battle do nothing
  bool load_state_end_ = false;
  bool dragged_ = false;
};

}  // namespace game
