// The battle's shared enumerations and the forbidden-zone manager, which answers whether an army
// may land on a point and whether a point is passable for a field skill.
#pragma once
#include <memory>
#include <string>

#include "game/launch_res/common/launch_enum.h"

namespace game {

#define ENUM_EBattleType(X) X(Invalid, -1) X(Pve, 0) X(Pvp, 1) X(PvpFormation, 2) X(Record, 3) X(Guide, 4)
GAME_DECLARE_ENUM(EBattleType, ENUM_EBattleType)

#define ENUM_EBattleSkillRealserType(X) X(Player, 0) X(BattleFaild, 1)
GAME_DECLARE_ENUM(EBattleSkillRealserType, ENUM_EBattleSkillRealserType)

#define ENUM_EBattleSkillRealseState(X) \
  X(Ok, 0) X(LackEnergy, 1) X(PosInvalid, 2) X(TargetInvalid, 3) X(CannotPlaced, 4) X(OnlyTower, 5) X(SkillInvalid, 6)
GAME_DECLARE_ENUM(EBattleSkillRealseState, ENUM_EBattleSkillRealseState)

// The display of the landing area, made by the side's glue (none on a server host).
class CForbiddenZoneDisplayerBase {
 public:
  virtual ~CForbiddenZoneDisplayerBase() = default;
  virtual void ReadLandingAreaObjectFile(const std::string& scene_path) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetUpdateDelta(double delta) = 0;
};

class CForbiddenZoneMgr {
 public:
  CForbiddenZoneMgr();
  ~CForbiddenZoneMgr();
  CForbiddenZoneMgr(const CForbiddenZoneMgr&) = delete;
  CForbiddenZoneMgr& operator=(const CForbiddenZoneMgr&) = delete;

  CForbiddenZoneDisplayerBase* GetDisplayer() const { return displayer_.get(); }
  void SetDisplayer(std::unique_ptr<CForbiddenZoneDisplayerBase> displayer) { displayer_ = std::move(displayer); }
  // True when the cell under the world point carries Landing; the unit's size is not used.
  bool CheckSendArmyPosValide(double x, double y, double grid_radius) const;
  // True when the cell under the world point does not carry Unaccessible.
  bool CheckPosPassable(double x, double y) const;

 private:
  std::unique_ptr<CForbiddenZoneDisplayerBase> displayer_;
};

}  // namespace game
