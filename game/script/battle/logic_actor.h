// The script object of one fighting unit: the rules of actor ids (type x 1000 + level) and one
// named operation for each thing the battle code asks of an actor.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/script/battle/logic_object.h"

namespace game {

class CWovRecord;

// The initial attributes an actor row gives, by attribute index (Hp, Atk_Range, Atk,
// Scout_Range, Atk_Spd, Max_Atk_Spd, Move, Def, Min_Range, Def_Type); missing cells are absent.
std::map<int, double> g_fnActorRowAttributes(const CWovRecord& row);
// An attribute as the logic takes it: rounded down, within ±10^12; not a number gives 0.
int64_t g_fnAttrToLogic(double value);
// The row's attack skill ids, without the empty ones.
std::vector<int64_t> g_fnActorRowSkills(const CWovRecord& row);
// The row's inactive skill ids: its `Inactive_Skill` text, skill ids separated by ",". No column
// or an empty text gives none; a text that is not such a list gives none and one console line.
std::vector<int64_t> g_fnActorRowInactiveSkills(const CWovRecord& row);

class CLogicActor : public CLogicObject {
 public:
  static int64_t GetTypeIdByActorId(int64_t actor_id) { return actor_id / 1000; }
  static int64_t GetLevelByActorId(int64_t actor_id) { return actor_id % 1000; }
  static int64_t GetActorIdByTypeIdAndLevel(int64_t type_id, int64_t level) { return type_id * 1000 + level; }
  // `Type` of the actor's art row; absent with an error line when a row is missing.
  static std::optional<int64_t> GetActorArtTypeByActorId(int64_t actor_id);
  static CLogicActor* GetActor(std::optional<LogicHandle> handle);
  static CLogicActor* GetAliveActor(std::optional<LogicHandle> handle);
  static engine::battle::Guid AnalyseId(int64_t guid) { return engine::battle::AnalyseGuid(guid); }
  static bool CheckActorIsSoldier(int64_t actor_id);

  // The native object must be an actor (assertion).
  explicit CLogicActor(LogicHandle native);
  ~CLogicActor() override;

  int64_t index() const { return index_; }

  int64_t GetDataId() const;
  int64_t GetTypeId() const { return GetTypeIdByActorId(GetDataId()); }
  int64_t GetLevel() const { return GetLevelByActorId(GetDataId()); }
  int64_t GetGuid() const;
  std::string GetPlayerId() const;
  int GetCampId() const;
  engine::battle::Actor* GetActor() const;
  std::vector<std::optional<int64_t>> GetSkillArray() const;

  CLogicObject* GetContainer() const;
  CLogicObject* GetEverContainer() const;
  engine::battle::ContainerType GetContainerType() const;

  void Born();
  void Dead();
  void SetVisible(bool shown);
  void SetDeadSkill(int64_t skill_id);
  int64_t GetHP() const;
  int64_t GetMaxHP() const;
  void SetHP(int64_t hp);
  int64_t GetAttrInt(int index) const;
  void SetAttrInt(int index, int64_t value);

  // A buff is a skill of the buff kind; the source goes to the logic as its handle or none.
  void AppendBuff(int camp_id, const CLogicActor* source, int64_t buff_id);
  void RemoveBuff(int64_t buff_id);

  void TryMove(double x, double y);
  void TryMoveWithRange(double x, double y, double range, double target_x, double target_y);
  void CancelMove();
  void SetCanMove(bool allowed, engine::battle::MoveRestriction reason);
  bool GetCanMove() const;
  bool HasMovingPath() const;
  std::pair<double, double> GetValidPosition(double x, double y) const;

  void ActionNothing();
  void ActionAlert();
  void ActionHolding();
  engine::battle::ActionState GetActionStateType() const;
  engine::battle::MotionState GetMotionStateType() const;

  std::optional<int64_t> GetActiveSkillId(int slot) const;
  std::optional<int64_t> GetInactiveSkillId(int slot) const;
  int64_t GetSkillCooldown() const;
  int64_t GetAttackPeriod() const;
  void SetSkillPriorToMovement(bool flag);
  // World x, y, z of target n (from 0) of the skill the actor is casting now; none between casts
  // or past the last target.
  std::optional<std::tuple<double, double, double>> GetTargetPositionAt(int n) const;

  // Casts at the target and its position; with a list, at every target (nothing for an empty
  // list); at a position without a target.
  void ForceCastSkill(int64_t skill_id, const CLogicActor* target);
  void ForceCastSkillWithTargetArray(int64_t skill_id, const std::vector<CLogicActor*>& targets);
  void ForceCastSkillAtPosition(int64_t skill_id, double x, double y, double z);

  CLogicActor* GetMarkTarget() const;
  void SetMarkTarget(const CLogicActor* target);
  CLogicActor* GetNearestEnemyInScout() const;
  bool SelectableCheck(int camp_id, int select_flag) const;
  void SetSelectableFlag(uint32_t flags);
  void ToggleSelectableFlag(uint32_t flag, bool on);

  void SetOccupiedMask(uint32_t mask);
  void SetOccupiedFlag(uint32_t flag);
  void SetPathFindingMask(uint32_t mask);
  std::pair<int, int> GetGridPosition() const;
  int GetGridRadius() const;
  double GetRadius() const;
  double GetArtRadius() const;
  double GetArtHeight() const;
  int GetFaceOrientation() const;
  void SetFaceOrientation(int orientation);
  std::pair<double, double> GetOrientVectUnit() const;
  double GetStandbyTurnSpeed() const;
  double GetAttackRange() const;
  double GetMinAttackRange() const;

 private:
  int64_t index_ = 0;
};

}  // namespace game
