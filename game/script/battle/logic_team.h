// The script object of one team: builds the native team from a parameter record (the actor row
// gives attributes and skills), makes a script object for each of its actors, remembers its
// actors from the start, attaches the default AI and makes it enter the battle. An indexed team
// sends -index on the signal bus when it dies.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/script/battle/logic_actor.h"
#include "game/script/battle/road_point.h"

namespace game {

struct SFormationInfo {
  engine::battle::FormationKind formation_type = engine::battle::FormationKind::None;
  int line_type = 0;
  int grid_interval = 1;
  int row_count = 1;
  int triangle_dir = 0;
  int side_length = 0;
  int rect_dir = 0;
  int width = 0;
  int height = 0;
  engine::battle::FormationParam custom_param;  // custom: passed unchanged
};

struct STeamParam {
  std::optional<int64_t> actor_id;
  std::optional<int64_t> actor_slot_id;
  int64_t actor_count = 0;
  SScenePosition position;
  int orientation = 0;
  int camp_id = 0;
  std::optional<std::string> player_id;
  SFormationInfo formation_info;
  std::map<int, double> custom_attr;
  std::optional<std::vector<int64_t>> custom_skill;
  bool empty_team = false;
  bool summoned = false;
  bool random_position_offset = false;
  bool custom_ai = false;
  std::optional<int64_t> ai;
  std::optional<int64_t> ai_param1;
  bool manual_born = false;
  std::optional<int64_t> index;
};

class CLogicTeam : public CLogicObject {
 public:
  // The record's actor id (`actor_id`, else the slot's), or absent with an error line when it
  // names no actor row.
  static std::optional<int64_t> GetActorId(const STeamParam& param);
  // The default AI's state class for an `ai` value: 1 to 4, anything else 1.
  static const char* DefaultAiStateClass(std::optional<int64_t> ai);

  explicit CLogicTeam(const STeamParam& param);
  ~CLogicTeam() override;

  bool HasPreload() const override { return true; }
  // Preloads the look of its actors.
  void VirtualPreload() override;

  int64_t index() const { return index_; }
  const std::vector<int64_t>& array_skill() const { return array_skill_; }

  int64_t GetTeamId() const { return GetHandle().value_or(0); }
  int64_t GetActorId() const { return actor_id_; }
  int64_t GetActorType() const { return CLogicActor::GetTypeIdByActorId(actor_id_); }
  int GetCampId() const;
  int GetActorCount() const;
  int GetActorCeiling() const;
  CLogicActor* GetActorAt(int position) const;
  std::pair<double, double> GetOffsetAt(int position) const;
  std::vector<CLogicActor*> GetActorArray() const;
  bool IsOriginActor(LogicHandle actor) const { return table_origin_actor_.count(actor) != 0; }
  std::vector<CLogicActor*> GetOriginActorArray() const;
  int GetOriginActorLiveNum() const;
  CLogicActor* AppendActor(bool is_origin);
  void Born();
  void MoveToPoint(double x, double y);
  void SetMarkTarget(const CLogicActor* target);
  // x and y are used only when both are given.
  void UseFormation(engine::battle::FormationKind kind, const engine::battle::FormationParam& param,
                    std::optional<double> x = {}, std::optional<double> y = {});
  void UseCustomForamtion(const std::string& bytes, double x, double y);
  void ResetOffset();
  // The battle logic settles the teams together, in this order.
  static void Reform(const std::vector<CLogicTeam*>& teams);

 protected:
  engine::battle::Team* Native() const;

 private:
  struct Native_ {
    LogicHandle handle;
    int64_t actor_id;
    std::vector<int64_t> skills;
  };
  static Native_ CreateNative(const STeamParam& param);
  CLogicTeam(const STeamParam& param, Native_ native);

  int64_t actor_id_ = 0;
  std::vector<int64_t> array_skill_;
  std::set<LogicHandle> table_origin_actor_;
  int64_t index_ = 0;
};

class CLogicTeam_Indexed : public CLogicTeam {
 public:
  explicit CLogicTeam_Indexed(const STeamParam& param);
};

}  // namespace game
