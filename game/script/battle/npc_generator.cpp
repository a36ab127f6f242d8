/*
 * Places scene objects on the battle's signal bus and turns arriving signals into teams or field
 * skills. A generator prepares a team record once, and each accepted generate signal copies it,
 * fills in the position and builds a team. Its on and off signals, the battle's end and the batch
 * limit share one active flag and one batch counter. The field skill object needs just one signal
 * and keeps the bus entry to end its registration.
 */
#include "game/script/battle/npc_generator.h"

#include <memory>

#include "game/launch_res/debug/launch_debug.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_skill_data.h"
#include "game/script/common/game_wov.h"

namespace game {

namespace {
// Distinct keys for the four registrations of one generator, whose signals may coincide.
constexpr char kOnKey = 0, kOffKey = 0, kEndKey = 0, kGeneKey = 0;
}  // namespace

CNpcGenerator::CNpcGenerator(const SNpcGeneratorParam& param)
    : CLogicObject(PlainTag{}),
      gene_batch_count_(param.gene_batch_count),
      is_pos_relative_(param.is_pos_relative),
      position_(param.position),
      gene_signal_(param.gene_signal),
      turn_on_signal_(param.turn_on_signal),
      turn_off_signal_(param.turn_off_signal) {
  team_param_.actor_id = param.actor_id;
  // The slot is resolved once here, so later batches use the same actor id.
  if (!team_param_.actor_id) team_param_.actor_id = g_fnBattleSlotActorId(param.actor_slot_id.value_or(0));
  team_param_.actor_slot_id = param.actor_slot_id;
  team_param_.actor_count = param.actor_count;
  team_param_.orientation = param.orientation;
  team_param_.camp_id = param.camp_id;
  team_param_.formation_info = param.formation_info;
  team_param_.ai = param.ai;
  team_param_.ai_param1 = param.ai_param1;
  team_param_.random_position_offset = param.random_position_offset;
  // Zero could not work as a limit: the counter is compared after being incremented, so it would
  // never match.
  g_fnDebugAssert(!gene_batch_count_ || *gene_batch_count_ != 0, "CNpcGenerator: gene_batch_count must not be 0");
  auto& bus = field().mgr_gametrigger;
  bus.RegisterSignal(turn_on_signal_, this, &kOnKey, [this](const SSignal&) { CNpcGenerator_Activate(); });
  bus.RegisterSignal(turn_off_signal_, this, &kOffKey, [this](const SSignal&) { CNpcGenerator_Deactivate(); });
  bus.RegisterSignal(SIGNAL::BATTLE_END, this, &kEndKey, [this](const SSignal&) { CNpcGenerator_Deactivate(); });
  // Switching on waits for the field's start actions instead of happening during construction.
  if (param.default_on)
    if (CBattleFieldInstance* f = g_fnGetBattleFieldInstance()) f->AddStartAction([this] { CNpcGenerator_Activate(); });
  bus.RegisterSignal(gene_signal_, this, &kGeneKey, [this](const SSignal& s) { CNpcGenerator_GenerateNpc(s); });
  index_ = field().EnterIndexed(param.index, this);
}

// Each registration is removed with the same signal, owner and key it was made with. The callbacks
// hold a raw pointer to this object, so none may outlast it.
CNpcGenerator::~CNpcGenerator() {
  auto& bus = field().mgr_gametrigger;
  bus.UnregisterSignal(turn_on_signal_, this, &kOnKey);
  bus.UnregisterSignal(turn_off_signal_, this, &kOffKey);
  bus.UnregisterSignal(SIGNAL::BATTLE_END, this, &kEndKey);
  bus.UnregisterSignal(gene_signal_, this, &kGeneKey);
  field().LeaveIndexed(index_, this);
}

void CNpcGenerator::VirtualPreload() {
  const WovRecordPtr row = team_param_.actor_id && wov_actor ? wov_actor->GetDataSafe(*team_param_.actor_id) : nullptr;
  // The row's own skills are the right ones to load, since the generator's team record sets no
  // custom skills.
  if (row) g_fnPreloadActorResource(*team_param_.actor_id, team_param_.camp_id, g_fnActorRowSkills(*row));
}

// Leaves the counter alone, so a second turn-on signal while active does not renew the quota.
void CNpcGenerator::CNpcGenerator_Activate() { active_ = true; }

void CNpcGenerator::CNpcGenerator_Deactivate() {
  active_ = false;
  // The next activation starts with a full quota.
  current_batch_count_ = 0;
}

void CNpcGenerator::CNpcGenerator_GenerateNpc(const SSignal& signal) {
  if (!active_) return;
  STeamParam p = team_param_;
  p.position = position_;
  if (is_pos_relative_)
    if (CLogicObject* anchor = CLogicObject::GetScriptObject(signal.v1)) {
      const auto [x, y, z] = anchor->GetPosition();
      p.position = {position_.x + x, position_.y + y};
    }
  // An unusable actor id ends here, before team creation would assert on it, and the batch is not
  // counted.
  if (!p.actor_id || !CLogicTeam::GetActorId(p)) return;
  CLogicTeam* team = New<CLogicTeam>(p);
  const int64_t index = index_;
  const LogicHandle team_handle = team->GetHandle().value_or(0);
  // Captures copies of the index and handle and fetches the field anew, so the callback reads
  // nothing from the generator. With index 5, each generated team's death sends -5.
  team->RegisterMessage(engine::battle::kMsgObjectDead, this, [index, team_handle](const Message& m) {
    if (m.first != team_handle) return;
    if (CBattleFieldInstance* f = g_fnGetBattleFieldInstance()) f->mgr_gametrigger.SendSignal(-index);
  });
  ++current_batch_count_;
  // With a limit of 3, the third team switches the generator off and resets the counter; another
  // turn-on signal allows three more.
  if (gene_batch_count_ && current_batch_count_ == *gene_batch_count_) CNpcGenerator_Deactivate();
}

CTriggeredFieldSkill::CTriggeredFieldSkill(const STriggeredFieldSkillParam& param) : param_(param) {
  if (CBattleLogicScene* field = g_fnGetBattleField())
    entry_ = field->mgr_gametrigger.RegisterSignal(param_.trigger_signal, this, nullptr,
                                                   [this](const SSignal&) { CTriggeredFieldSkill_OnTriggered(); });
}

CTriggeredFieldSkill::~CTriggeredFieldSkill() {
  // Marking the entry invalid needs no running battle field, which may already be gone by now.
  if (entry_) entry_->valid = false;
}

void CTriggeredFieldSkill::CTriggeredFieldSkill_OnTriggered() {
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  if (!field || !field->mgr_fieldskill) return;
  field->mgr_fieldskill->ReleaseSkill(param_.skill_id, param_.x, param_.y, param_.z, param_.camp_id,
                                      EBattleSkillRealserType::BattleFaild);
}

CNpcGenerator* g_fnSceneCreateNpcGenerator(const SNpcGeneratorParam& param) {
  // Rejected before construction, so the caller gets null and nothing is registered on the bus.
  if (param.gene_batch_count && *param.gene_batch_count == 0) {
    g_fnDebugAssert(false, "CNpcGenerator: gene_batch_count must not be 0");
    return nullptr;
  }
  return CLogicObject::New<CNpcGenerator>(param);
}

CTriggeredFieldSkill* g_fnSceneCreateTriggeredFieldSkill(const STriggeredFieldSkillParam& param) {
  CBattleFieldInstance* field = g_fnGetBattleFieldInstance();
  if (!field) return nullptr;
  auto object = std::make_shared<CTriggeredFieldSkill>(param);
  // Taken before the move, which leaves the shared pointer empty. The caller's pointer does not
  // own the object.
  CTriggeredFieldSkill* raw = object.get();
  field->KeepSceneObject(std::move(object));
  return raw;
}

}  // namespace game
