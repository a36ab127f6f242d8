// Field skill release: the release kind of each skill (by the Script_Type column of its field-skill
// row), the check of a cast at a world point with the player's failure tips, and the release that
// casts, pays and counts. Every call works on a fresh release object that rebuilds what it needs
// from its parameters. The ten kinds and the tower conversion of the defectation kind are here.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/script/battle/battle_enum.h"
#include "game/script/battle/battle_logic_scene.h"
#include "game/script/battle/battle_skill_data.h"

namespace game {

class CLogicActor;
class CBattleFieldInstance;

struct SSkillReleaseParam {
  double pos_x = 0, pos_y = 0, pos_z = 0;
  int camp_id = 0;
  EBattleSkillRealserType releaser = EBattleSkillRealserType::Player;
};

enum class EBattleSkillScriptType : int {
  Normal = 0,
  Signal = 1,
  Scarecrow = 2,
  DashVehicle = 3,
  Defectation = 4,
  Refraction = 5,
  Plague = 6,
  MachineGun = 7,
  AddSoldier = 8,
  Retreat = 9,
};

// Mine actor types of the placement check and of setting mines off.
bool g_fnIsPlacementMineType(int64_t type_id);

class CBattleSkillReleaseData {
 public:
  explicit CBattleSkillReleaseData(int64_t skill_id);
  virtual ~CBattleSkillReleaseData();

  virtual void Virtual_InitRleaseBattleSkill(const SSkillReleaseParam&) {}
  virtual EBattleSkillRealseState Virtual_CheckRleaseBattleSkill() { return EBattleSkillRealseState::Ok; }
  virtual void Virtual_TipRleaseFail(EBattleSkillRealseState) {}
  virtual void Virtual_RleaseBattleSkill() {}
  virtual void Virtual_CleanRleaseBattleSkill() {}
  // Counts the use for the player's releases only.
  virtual void Virtual_StatisticsUse();

  void CBSRD_InitCommonData(const SSkillReleaseParam& param);
  bool CBSRD_CheckRleaseEnergy() const;
  bool CBSRD_CheckRleasePosPossible(double x, double y) const;
  void CBSRD_TipRleaseFail(EBattleSkillRealseState state);
  EBattleSkillRealseState CBSRD_CheckRleaseSkill(const SSkillReleaseParam& param);
  // Releases, pays the cost and counts the use; a release that found nothing to act on (its
  // chosen target gone) casts nothing, pays nothing and counts nothing.
  void CBSRD_ToRleaseSkill(const SSkillReleaseParam& param);

  const CBattleSkillData& skill_base_data() const { return *skill_base_data_; }
  int camp_id() const { return camp_id_; }

 protected:
  int64_t SkillId() const { return skill_base_data_->GetSkillId(); }
  // Casts the skill (or another id) at the point, height 0, on the targets.
  void Cast(std::optional<int64_t> skill_id = {}, const std::vector<CLogicActor*>& targets = {}) const;
  // The first actor at the point that the filter accepts, through the side's world-point pick.
  CLogicActor* ChooseActor(const std::function<bool(CLogicActor&)>& filter) const;
  // Placement of a summoned actor: no edge or unaccessible cell and nothing but hostile mines
  // under its footprint.
  bool CheckCanPlaced(int64_t summoned_actor_id) const;
  // Makes every hostile mine under the summoned actor's footprint cast its active skill 0 on itself.
  void SetOffMines(int64_t summoned_actor_id) const;
  std::vector<CLogicActor*> HostileMinesUnder(int64_t summoned_actor_id, bool* other_object) const;

  std::unique_ptr<CBattleSkillData> skill_base_data_;
  double cast_pos_x_ = 0, cast_pos_y_ = 0;
  int camp_id_ = 0;
  EBattleSkillRealserType releaser_ = EBattleSkillRealserType::Player;
  bool acted_ = true;  // false when the release found nothing to act on
};

class CNormalBattleSkillData : public CBattleSkillReleaseData {
 public:
  using CBattleSkillReleaseData::CBattleSkillReleaseData;
  EBattleSkillRealseState Virtual_CheckRleaseBattleSkill() override;
  void Virtual_RleaseBattleSkill() override { Cast(); }
};

class CSignalSkillData : public CNormalBattleSkillData {
 public:
  using CNormalBattleSkillData::CNormalBattleSkillData;
  EBattleSkillRealseState Virtual_CheckRleaseBattleSkill() override;
  void Virtual_TipRleaseFail(EBattleSkillRealseState state) override;
};

// The three kinds that place a summoned actor.
class CPlacingSkillData : public CBattleSkillReleaseData {
 public:
  CPlacingSkillData(int64_t skill_id, int64_t summoned_actor_id, bool sets_off_mines)
      : CBattleSkillReleaseData(skill_id), summoned_actor_id(summoned_actor_id), sets_off_mines_(sets_off_mines) {}
  EBattleSkillRealseState Virtual_CheckRleaseBattleSkill() override;
  void Virtual_RleaseBattleSkill() override;
  const int64_t summoned_actor_id;

 private:
  bool sets_off_mines_;
};

class CScarecrowSkillData : public CPlacingSkillData {
 public:
  explicit CScarecrowSkillData(int64_t skill_id) : CPlacingSkillData(skill_id, 11000, true) {}
};
class CDashVehicleSkillData : public CPlacingSkillData {
 public:
  explicit CDashVehicleSkillData(int64_t skill_id) : CPlacingSkillData(skill_id, 12000, false) {}
};
class CMachineGunSkillData : public CPlacingSkillData {
 public:
  explicit CMachineGunSkillData(int64_t skill_id) : CPlacingSkillData(skill_id, 10000, true) {}
};

// The kinds that act on an actor chosen at the point.
class CTargetSkillData : public CBattleSkillReleaseData {
 public:
  using CBattleSkillReleaseData::CBattleSkillReleaseData;
  CLogicActor* select_actor_obj() const;

 protected:
  // Energy, point, then the chosen actor (else `missing`).
  EBattleSkillRealseState CheckTarget(EBattleSkillRealseState missing);
  // Casts the skill (or the given id) on the chosen actor; nothing, and nothing paid, when it is gone.
  CLogicActor* CastOnTarget(std::optional<int64_t> skill_id = {});
  std::optional<LogicHandle> select_actor_;
};

class CDefectationSkillData : public CTargetSkillData {
 public:
  using CTargetSkillData::CTargetSkillData;
  // The type a tower of this type converts to, or none for a type outside the table.
  static std::optional<int64_t> ConvertedType(int64_t type_id);
  static void Prepare(const CLogicActor& actor, int64_t level, int camp_id);
  static void Defect(const CLogicActor& actor);
  static void Preload();
  // The field-skill manager's initialiser and clean-up of the conversion record.
  static void InitRecord(SFieldSkillExtra& extra);
  static void CleanRecord(SFieldSkillExtra& extra);
  // Actors waiting for their conversion (handle -> level and camp), for the running battle.
  struct SWaiting {
    int64_t level = 0;
    int camp_id = 0;
  };
  static const std::map<LogicHandle, SWaiting>* Waiting();

  void Virtual_InitRleaseBattleSkill(const SSkillReleaseParam&) override;
  EBattleSkillRealseState Virtual_CheckRleaseBattleSkill() override;
  void Virtual_TipRleaseFail(EBattleSkillRealseState state) override;
  void Virtual_RleaseBattleSkill() override;
};

class CRefractionSkillData : public CTargetSkillData {
 public:
  using CTargetSkillData::CTargetSkillData;
  void Virtual_InitRleaseBattleSkill(const SSkillReleaseParam&) override;
  EBattleSkillRealseState Virtual_CheckRleaseBattleSkill() override;
  void Virtual_RleaseBattleSkill() override;
};

class CPlagueSkillData : public CTargetSkillData {
 public:
  using CTargetSkillData::CTargetSkillData;
  void Virtual_InitRleaseBattleSkill(const SSkillReleaseParam&) override;
  EBattleSkillRealseState Virtual_CheckRleaseBattleSkill() override;
  void Virtual_RleaseBattleSkill() override;
  int skill_type() const { return skill_type_; }

 private:
  int skill_type_ = 0;
};

class CAddSoldierSkillData : public CBattleSkillReleaseData {
 public:
  using CBattleSkillReleaseData::CBattleSkillReleaseData;
  EBattleSkillRealseState Virtual_CheckRleaseBattleSkill() override;
  void Virtual_RleaseBattleSkill() override { Cast(); }
  void Virtual_StatisticsUse() override;
};

class CRetreatBattleSkillData : public CBattleSkillReleaseData {
 public:
  using CBattleSkillReleaseData::CBattleSkillReleaseData;
  void Virtual_RleaseBattleSkill() override;
  void Virtual_StatisticsUse() override {}
};

class CBattleSkillReleaseMgr {
 public:
  using Factory = std::function<std::unique_ptr<CBattleSkillReleaseData>(int64_t skill_id)>;
  // Created on first use; lives for the run.
  static CBattleSkillReleaseMgr& Get();

  EBattleSkillRealseState CBSRMgr_CheckReleaseSkill(int64_t skill_id, const SSkillReleaseParam& param);
  void CBSRMgr_ReleaseSkill(int64_t skill_id, const SSkillReleaseParam& param);
  std::unique_ptr<CBattleSkillReleaseData> CreateSkillInstance(int64_t skill_id) const;
  // The kind of the skill's Script_Type; a value without a kind is Normal.
  EBattleSkillScriptType GetSkillClass(int64_t skill_id) const;

 private:
  CBattleSkillReleaseMgr();
  void InitSkillClassTable();
  std::map<int, Factory> skill_class_table_;
};

// Camp tests.
struct CCampMgr {
  static bool CCampMgr_IsFoe(int camp) { return camp == -1; }
  static bool CCampMgr_IsPlayer(int camp);
  static bool CCampMgr_IsNeutral(int camp) { return camp == 0; }
};

}  // namespace game
