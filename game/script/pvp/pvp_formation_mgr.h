// The formation editor of an army's PvP formation: one battle on the nation-war scene holding the
// army's troops on their stored positions, touches that move the chosen troop or draw its custom
// formation, the save of every soldier's position through the hero manager, and the preview of an
// army's stored formation drawn off screen.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/event/events.h"
#include "game/script/army/army_formation.h"
#include "game/script/battle/client/battle_context.h"

namespace game {

class CCustomFormationGenerator;
class CLogicTeam;
struct SAdjustArmy;

class CPvpFormationMgr : public CArmyFormation {
 public:
  // The nation-war scene's preview rectangle, in world units.
  static constexpr double kPreviewCentreX = -990, kPreviewCentreY = 370;
  static constexpr double kPreviewWidth = 1980, kPreviewHeight = 2940;

  CPvpFormationMgr();
  ~CPvpFormationMgr() override;
  CPvpFormationMgr(const CPvpFormationMgr&) = delete;
  CPvpFormationMgr& operator=(const CPvpFormationMgr&) = delete;

  // Opens the edit of the army in the battle state; an open edit fails the assertion.
  void StartSetting(int64_t army_id) override;
  std::optional<int64_t> GetArmyId() const { return army_id_; }
  const SAdjustArmy* GetArmyInfo() const;
  // A hero without a troop counts as none; another troop cancels a line being drawn.
  void SetFocusTeam(std::optional<int64_t> hero_id);
  std::optional<int64_t> GetFocusTeam() const { return focus_team_hero_id_; }
  // Saves every soldier's position first when asked, cleans and returns to the last state.
  void Exit(bool save);
  // The image of the army's stored formation at that size; none without the engine's target.
  std::optional<std::string> DrawFormation(int64_t army_id, double width, double height) const override;

  // The edit's battle context (the troops, their facing and the input).
  BattleContextPtr MakeContext() const;
  // The load callback: one troop per unit of the player, then every troop re-formed.
  void CreateTroops();
  // The editor's pointer input; true when used.
  bool HandleInput(int kind, int action, int button, double x, double y);
  CLogicTeam* GetTeam(int64_t hero_id) const;
  bool IsEditing() const { return custom_formation_generator_ != nullptr; }

 private:
  void ReformAll() const;
  void Replace(double world_x, double world_y, bool with_formation);
  void AppendSample(double x, double y);
  void Clean();

  std::optional<int64_t> army_id_;
  std::map<int64_t, int64_t> table_team_;  // hero id -> logic handle of its troop
  std::unique_ptr<CCustomFormationGenerator> custom_formation_generator_;
  std::optional<int64_t> focus_team_hero_id_;
  bool process_input_ = false;
  bool try_formating_ = false;
  double screen_x_ = 0, screen_y_ = 0;
  engine::ReceiverId on_leave_ = 0;
};

namespace pvp_formation_mgr {
// The module's load: puts the formation editor on the game client.
void Init();
}  // namespace pvp_formation_mgr

}  // namespace game
