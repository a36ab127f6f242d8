// The tutorial's first battle: a scripted battle of type Guide on level 0, built locally (nothing
// goes to the server). The step file calls its operations in the battle's order and waits on the
// events they and the level's signals raise; the player's touches go to one of three handlers
// the steps switch between.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene_objects.h"
#include "game/script/battle/client/battle_context.h"
#include "game/script/battle/client/battle_input.h"

namespace game {

class CLogicTeam;
class CTeamObject;

// The road points, objects and signals of the tutorial level.
namespace guide_battle {
inline constexpr int64_t kSendArmyPoint = 3500, kFormationPosition = 3200, kEndPosition = 3400;
inline constexpr int64_t kFormationLineFirst = 3101, kFormationLineLast = 3109;
inline constexpr int64_t kLeftTowers[] = {1001, 1002};
inline constexpr int64_t kSignalInFormationPosition = 4000, kSignalFirstTowerCleaned = -1500,
                         kSignalGateCleaned = -1010, kSignalPlayerInGate = 4002;
// The hand's actions the battle asks for.
inline constexpr int kHandFormat = 2, kHandClickScene = 4;
inline constexpr const char* kScene = "/scene_config/level_0.xml";
inline constexpr const char* kLogic = "level_0.xml";
inline constexpr const char* kTargetMarker = "/effect/ui_xuanze06.par";
inline constexpr int kHandPressScene = 5;
// The hand's argument text: each point's x and y, all joined by commas.
std::string HandPoints(const std::vector<std::pair<double, double>>& points);
}  // namespace guide_battle

// The interface the three inputs share; (input kind, action, button, screen x, screen y).
class CGuideBattleInputHandler {
 public:
  virtual ~CGuideBattleInputHandler() = default;
  virtual void Init(const std::vector<std::pair<double, double>>& line) = 0;
  virtual bool HandleInput(int kind, int action, int button, double x, double y) = 0;
  virtual void Clean() = 0;
};

// A tap marks the hostile markable actor under the press point as the first team's target.
class CGuideBattleFocusInput final : public CGuideBattleInputHandler {
 public:
  void Init(const std::vector<std::pair<double, double>>&) override { pressed_ = event_sent_ = false; }
  bool HandleInput(int kind, int action, int button, double x, double y) override;
  void Clean() override { pressed_ = event_sent_ = false; }

 private:
  void TrySetFocus();
  bool pressed_ = false, event_sent_ = false;
  double press_x_ = 0, press_y_ = 0;
};

// The player traces the formation line; within the tolerance everywhere, the line's own
// formation goes to the first team.
class CGuideBattleFormationInput final : public CGuideBattleInputHandler {
 public:
  static constexpr double kToleranceSqr = 250000;

  void Init(const std::vector<std::pair<double, double>>& line) override { line_ = line; }
  bool HandleInput(int kind, int action, int button, double x, double y) override;
  void Clean() override;

  // The squared distance from p to the segment a-b.
  static double SegmentDistanceSqr(std::pair<double, double> p, std::pair<double, double> a,
                                   std::pair<double, double> b);

 private:
  void Append(double x, double y);
  void CheckStart(double x, double y);
  void CheckMiddle(double x, double y);
  void CheckEnd(double x, double y);
  void Complete();
  void Reset();

  CCustomFormationGenerator generator_;
  std::vector<std::pair<double, double>> line_;
  bool success_ = false, started_ = false;
};

// The campaign input as a handler of the tutorial battle.
class CGuideBattleFreeInput final : public CGuideBattleInputHandler {
 public:
  void Init(const std::vector<std::pair<double, double>>&) override { input_.Init(); }
  bool HandleInput(int kind, int action, int button, double x, double y) override {
    return input_.HandleInput(kind, action, button, x, y);
  }
  void Clean() override { input_.Clean(); }
  CBattleInput& input() { return input_; }

 private:
  CBattleInput input_;
};

class CGuideBattleMgr {
 public:
  enum class EInputMode : int { None = 0, Formating = 1, Focus = 3, Free = 4 };

  CGuideBattleMgr();
  ~CGuideBattleMgr();
  CGuideBattleMgr(const CGuideBattleMgr&) = delete;
  CGuideBattleMgr& operator=(const CGuideBattleMgr&) = delete;

  void StartFirstBattle();
  void MovePlayerTeam();
  void MoveToFormatingPoint();
  void Format();
  void EngagingFire();
  void SetFocus();
  void End();

  EInputMode input_mode() const { return mode_; }
  CGuideBattleInputHandler* input_handler() const { return input_handler_; }
  const BattleContextPtr& battle_context() const { return battle_context_; }
  const std::vector<std::pair<engine::ObjectHandle, int>>& array_particle_handle() const {
    return array_particle_handle_;
  }
  // The battle data of the first battle, from the player's starting hero and soldiers.
  static std::shared_ptr<SBattleInitData> MakeBattleData();

 private:
  void SetInputHandler(EInputMode mode, const std::vector<std::pair<double, double>>& line = {});
  bool HandleBattleInput(int kind, int action, int button, double x, double y);
  void OnTeamCreated(CTeamObject& team);
  void OnBattleCompleted();
  void OnPlayerInFormationPoint();
  void OnFirstTowerCleaned();
  void OnGateCleaned();
  void OnPlayerInGate(int64_t actor_handle);
  void StopParticles();
  void Listen(int64_t signal, void (CGuideBattleMgr::*fn)());

  std::map<EInputMode, std::unique_ptr<CGuideBattleInputHandler>> table_input_handler_;
  CGuideBattleInputHandler* input_handler_ = nullptr;
  EInputMode mode_ = EInputMode::None;
  std::vector<std::pair<engine::ObjectHandle, int>> array_particle_handle_;
  BattleContextPtr battle_context_;
};

namespace guide_battle_mgr {
// The module's load: puts the tutorial battle manager on the game client.
void Init();
}  // namespace guide_battle_mgr

}  // namespace game
