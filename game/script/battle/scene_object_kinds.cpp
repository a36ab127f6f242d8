// The logic kinds of a logic file: each reads its parameter record into the object's own record
// and answers the creation at once by the host's factory functions (the client queues the same
// creations as loader steps).
#include <string>

#include "engine/battle/logic_types.h"
#include "game/script/battle/battle_logic_file.h"
#include "game/script/battle/npc_generator.h"
#include "game/script/battle/server/server_scene_factory.h"

namespace game {

namespace {

using engine::battle::FormationDirection;
using engine::battle::FormationKind;
using engine::battle::LineKind;

// Fills info from the nested formation_info record and checks just the field that the chosen kind
// depends on: a Triangle with an odd line_type passes, one with an odd triangle_dir fails.
void ReadFormation(CSceneParamReader& r, SFormationInfo& info) {
  int kind = 0;
  // The kind is read into a plain int, so that it can be range checked before it is turned into
  // the enum.
  const bool given = r.Nested("formation_info", [&](CSceneParamReader& f) {
    f.Int("formation_type", kind);
    f.Int("line_type", info.line_type);
    f.Int("grid_interval", info.grid_interval);
    f.Int("row_count", info.row_count);
    f.Int("triangle_dir", info.triangle_dir);
    f.Int("side_length", info.side_length);
    f.Int("rect_dir", info.rect_dir);
    f.Int("width", info.width);
    f.Int("height", info.height);
  });
  // Without the nested record info keeps its defaults, formation_type included, and nothing is
  // checked.
  if (!given) return;
  // Custom formations (4) carry cell lists that files do not give.
  const auto out_of = [](int v, auto count) { return v < 0 || v >= static_cast<int>(count); };
  // The kind is tested first because the branches below compare against it. The line and direction
  // fields may run from 0 to Count - 1, so a value equal to Count already fails.
  if (kind < 0 || kind > static_cast<int>(FormationKind::Rectangle))
    r.Fail("formation_info.formation_type", "out of range");
  else if (kind == static_cast<int>(FormationKind::Line) && out_of(info.line_type, LineKind::Count))
    r.Fail("formation_info.line_type", "out of range");
  else if (kind == static_cast<int>(FormationKind::Triangle) && out_of(info.triangle_dir, FormationDirection::Count))
    r.Fail("formation_info.triangle_dir", "out of range");
  else if (kind == static_cast<int>(FormationKind::Rectangle) && out_of(info.rect_dir, FormationDirection::Count))
    r.Fail("formation_info.rect_dir", "out of range");
  info.formation_type = static_cast<FormationKind>(kind);
}

// The keys of an object that signals switch on and off.
template <class P>
void ReadSwitch(CSceneParamReader& r, P& p) {
  // Fits a record that has these three fields; the trigger, timer and generator readers share it.
  r.Int("turn_on_signal", p.turn_on_signal);
  r.Int("turn_off_signal", p.turn_off_signal);
  r.Bool("default_on", p.default_on);
}

// The keys of the teams an indexed object puts on the field.
template <class P>
void ReadActors(CSceneParamReader& r, P& p) {
  // Used for generators and teams. ReadFacility reads its own keys, as it takes no actor_count.
  r.Int("index", p.index);
  r.Int("actor_id", p.actor_id);
  r.Int("actor_slot_id", p.actor_slot_id);
  r.Int("actor_count", p.actor_count);
}

// One reader for all the GameTrigger_ kinds and for both nested records of a settle object, so a
// key added here becomes readable in all of them.
void ReadTriggerKeys(CSceneParamReader& r, STriggerParam& p) {
  r.Int("index", p.index);
  r.Int("trigger_times_ceil", p.trigger_times_ceil);
  ReadSwitch(r, p);
  r.Int("target_actor_id", p.target_actor_id);
  r.Int("count_ceil", p.count_ceil);
  r.Int("add_signal", p.add_signal);
  r.Int("sub_signal", p.sub_signal);
  // Keys count from 1 and the arrays from 0: input_signal_on_1 goes to input_signal_on[0],
  // signal_5_default_on to signal_default_on[4]. The arrays must hold at least five entries.
  for (int i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i + 1);
    r.Int("input_signal_on_" + n, p.input_signal_on[i]);
    r.Int("input_signal_off_" + n, p.input_signal_off[i]);
    r.Bool("signal_" + n + "_default_on", p.signal_default_on[i]);
  }
  // Triggers and field skills also take a z; the other positions in these readers are x and y
  // only.
  r.Position("position", p.x, p.y, &p.z);
  r.Int("trigger_camp_id", p.trigger_camp_id);
  r.Bool("camp_is_include", p.camp_is_include);
  r.Bool("invisible_detectable", p.invisible_detectable);
  r.Number("trigger_range", p.trigger_range);
  r.Bool("summoned_include", p.summoned_include);
  r.Bool("summoned_exclude", p.summoned_exclude);
}

// Make is a template argument, not a run-time one, so the lambda needs no capture and each trigger
// kind gets its own creation function around the shared reader.
template <void (*Make)(const STriggerParam&)>
SceneObjectPrepare Trigger() {
  return g_fnSceneObjectKind<STriggerParam>(ReadTriggerKeys, [](const STriggerParam& p) { Make(p); });
}

void ReadTimer(CSceneParamReader& r, STimerParam& p) {
  r.Int("index", p.index);
  r.Number("interval", p.interval);
  r.Int("loop_count", p.loop_count);
  ReadSwitch(r, p);
  r.Bool("active_notice", p.active_notice);
}

void ReadSettle(CSceneParamReader& r, SSettleParam& p) {
  r.Bool("is_succeed_trigger_parallel", p.is_succeed_trigger_parallel);
  r.Bool("is_fail_trigger_parallel", p.is_fail_trigger_parallel);
  // The same trigger keys are read twice, into two separate records. The pointer is captured as
  // out = out because a structured binding cannot be captured by its plain name before C++20.
  for (auto [key, out] : {std::pair{"succeed_param", &p.succeed_param}, std::pair{"fail_param", &p.fail_param}})
    r.Nested(key, [out = out](CSceneParamReader& inner) { ReadTriggerKeys(inner, *out); });
}

void ReadNpcGenerator(CSceneParamReader& r, SNpcGeneratorParam& p) {
  ReadActors(r, p);
  r.Int("orientation", p.orientation);
  r.Int("camp_id", p.camp_id);
  ReadFormation(r, p.formation_info);
  r.Int("ai", p.ai);
  r.Int("ai_param1", p.ai_param1);
  r.Bool("random_position_offset", p.random_position_offset);
  r.Int("gene_batch_count", p.gene_batch_count);
  // Tested only while the reader is still ok, so an earlier failure is not followed by this one.
  // Negative counts pass; just 0 is refused.
  if (r.ok() && p.gene_batch_count == 0) r.Fail("gene_batch_count", "must not be 0");
  r.Bool("is_pos_relative", p.is_pos_relative);
  r.Position("position", p.position.x, p.position.y);
  r.Int("gene_signal", p.gene_signal);
  ReadSwitch(r, p);
}

void ReadTeam(CSceneParamReader& r, STeamParam& p) {
  ReadActors(r, p);
  r.Position("position", p.position.x, p.position.y);
  r.Int("orientation", p.orientation);
  r.Int("camp_id", p.camp_id);
  r.Text("player_id", p.player_id);
  ReadFormation(r, p.formation_info);
  r.Bool("empty_team", p.empty_team);
  r.Bool("summoned", p.summoned);
  r.Bool("random_position_offset", p.random_position_offset);
  r.Int("ai", p.ai);
  r.Int("ai_param1", p.ai_param1);
}

void ReadFacility(CSceneParamReader& r, SFacilityParam& p) {
  r.Int("actor_id", p.actor_id);
  r.Int("actor_slot_id", p.actor_slot_id);
  r.Int("camp_id", p.camp_id);
  r.Position("position", p.position.x, p.position.y);
  r.Int("index", p.index);
}

void ReadFieldSkill(CSceneParamReader& r, STriggeredFieldSkillParam& p) {
  r.Int("skill_id", p.skill_id);
  r.Position("position", p.x, p.y, &p.z);
  // The field is written only when the key is present, so a file without camp_id leaves the
  // record's default, while an explicit 0 is stored as a camp.
  if (r.Has("camp_id")) {
    int camp = 0;
    r.Int("camp_id", camp);
    p.camp_id = camp;
  }
  r.Int("trigger_signal", p.trigger_signal);
}

void ReadRoadPoint(CSceneParamReader& r, CRoadPoint::Record& p) {
  r.Int("index", p.index);
  r.Position("position", p.position.x, p.position.y);
}

// Collects the numbered keys into a map under their own numbers, counting from 1 as the
// CRoadPointGroup constructor does. loop_type stays a plain number here; the group sorts out
// unknown values when it builds an instance.
void ReadRoadPointGroup(CSceneParamReader& r, CRoadPointGroup::Record& p) {
  r.Int("index", p.index);
  r.Int("loop_type", p.loop_type);
  // Has is asked key by key, so the list ends at the first missing number: with road_point_1,
  // road_point_2 and road_point_4 only two points are kept. At most 1000 are read.
  for (int i = 1; i <= 1000; ++i) {
    const std::string key = "road_point_" + std::to_string(i);
    if (!r.Has(key)) break;
    // Starts at -1 so that a key which yields no value ends the list, just as a negative index in
    // the file does.
    int64_t point = -1;
    r.Int(key, point);
    if (point < 0) break;
    p.road_points[i] = point;
  }
}

}  // namespace

const SceneObjectKinds& g_fnLogicSceneObjectKinds() {
  // Built on the first call and shared by later ones, so the returned reference stays valid. Each
  // entry ties a kind name to a reader and a creation function; the names, BatlleSettle included,
  // are data and matter as spelled. Several lambdas are there to drop the factory's result: a road
  // point, for one, is owned by the manager, not by the caller.
  static const SceneObjectKinds kinds = {
      {"GameTimer", g_fnSceneObjectKind<STimerParam>(ReadTimer, g_fnSceneCreateGameTimer)},
      {"GameTrigger_ActorDead", Trigger<g_fnSceneCreateGameTrigger_ActorDead>()},
      {"GameTrigger_CppDetectTeamInRange", Trigger<g_fnSceneCreateGameTrigger_CppDetectTeamInRange>()},
      {"GameTrigger_CppDetectActorInRange", Trigger<g_fnSceneCreateGameTrigger_CppDetectActorInRange>()},
      {"GameTrigger_Parallel", Trigger<g_fnSceneCreateGameTrigger_Parallel>()},
      {"GameTrigger_Counter", Trigger<g_fnSceneCreateGameTrigger_Counter>()},
      {"GameTrigger_PlayerEliminated", Trigger<g_fnSceneCreateGameTrigger_PlayerEliminated>()},
      {"GameTrigger_Cascade", Trigger<g_fnSceneCreateGameTrigger_Cascade>()},
      {"BatlleSettle",
       g_fnSceneObjectKind<SSettleParam>(ReadSettle, [](SSettleParam& p) { g_fnSceneCreateBatlleSettle(p); })},
      {"NpcGenerator", g_fnSceneObjectKind<SNpcGeneratorParam>(
                           ReadNpcGenerator, [](const SNpcGeneratorParam& p) { g_fnSceneCreateNpcGenerator(p); })},
      {"RoadPoint", g_fnSceneObjectKind<CRoadPoint::Record>(
                        ReadRoadPoint, [](const CRoadPoint::Record& p) { CRoadPoint::Create(p); })},
      {"RoadPointGroup", g_fnSceneObjectKind<CRoadPointGroup::Record>(
                             ReadRoadPointGroup, [](const CRoadPointGroup::Record& p) { CRoadPointGroup::Create(p); })},
      {"IndexedTeam", g_fnSceneObjectKind<STeamParam>(ReadTeam, g_fnSceneCreateIndexedTeam)},
      {"PveIndexedFacility", g_fnSceneObjectKind<SFacilityParam>(
                                 ReadFacility, [](SFacilityParam& p) { g_fnSceneCreatePveIndexedFacility(p); })},
      {"TriggeredFieldSkill",
       g_fnSceneObjectKind<STriggeredFieldSkillParam>(
           ReadFieldSkill, [](const STriggeredFieldSkillParam& p) { g_fnSceneCreateTriggeredFieldSkill(p); })},
  };
  return kinds;
}

}  // namespace game
