/*
 * Keeps one battle's field skill slots, the player's energy and the use counts. ResetEnergy sets
 * the starting energy, and later changes go through AddEnergy: timed gain and kill rewards add,
 * release charges subtract. Release checks and releases are passed to the release manager, which
 * calls back here for the energy test, the charge and the counts. Skill kinds hook in through
 * process-wide lists of initialisers and clean-ups, which Init and the destructor run on this
 * battle's extra data. Init has to follow construction, because constructing the first manager is
 * what creates the release manager and registers its hooks.
 */
#include "game/script/battle/battle_skill_data.h"

#include <algorithm>
#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_parameter.h"
#include "game/script/battle/battle_skill_release.h"
#include "game/script/battle/instruction/instruction_manager.h"
#include "game/script/common/game_wov.h"
#include "game/script/game_event.h"

namespace game {

namespace {
// Registered as the skill kinds' modules load; read by every battle.
std::vector<std::function<void(SFieldSkillExtra&)>>& Initializers() {
  // A function-local static is built on first use, so a registration made while other modules load
  // still finds a ready list.
  static std::vector<std::function<void(SFieldSkillExtra&)>> fns;
  return fns;
}
std::vector<std::function<void(SFieldSkillExtra&)>>& Cleanups() {
  static std::vector<std::function<void(SFieldSkillExtra&)>> fns;
  return fns;
}
}  // namespace

// Validity only means that the id is not the invalid one. An id without a table row still counts
// as valid, and its getters then answer 0 or an empty string.
CBattleSkillData::CBattleSkillData(int64_t skill_id)
    : skill_id_(skill_id), is_valid_data_(skill_id != g_invalid_battle_skill_id) {
  if (is_valid_data_ && wov_skill_battlefield && wov_skill_battlefield->IsDataValid(skill_id))
    skill_wov_data_ = wov_skill_battlefield->GetDataSafe(skill_id);
}

int64_t CBattleSkillData::GetSkillTarget() const {
  return skill_wov_data_ ? skill_wov_data_->GetInt("Target").value_or(0) : 0;
}

int64_t CBattleSkillData::GetSkillCD() const {
  const int64_t cd = skill_wov_data_ ? skill_wov_data_->GetInt("Colddown").value_or(0) : 0;
  // Rounds a positive cooldown up to whole units of 10000, so 25000 gives 34999 / 10000 = 3 and
  // even 1 gives 1. Zero stays 0.
  return cd > 0 ? (cd + 9999) / 10000 : cd / 10000;
}

std::string CBattleSkillData::GetIcon() const {
  const auto icon = skill_wov_data_ ? skill_wov_data_->GetString("Icon") : std::nullopt;
  return icon ? std::string(*icon) : std::string();
}

int64_t CBattleSkillData::GetConsumePoint() const {
  return skill_wov_data_ ? skill_wov_data_->GetInt("Consume_Point").value_or(0) : 0;
}

void CBattleSkillDataMgr::RegisterInitialize(std::function<void(SFieldSkillExtra&)> fn) {
  Initializers().push_back(std::move(fn));
}
void CBattleSkillDataMgr::RegisterCleanup(std::function<void(SFieldSkillExtra&)> fn) { Cleanups().push_back(std::move(fn)); }

CBattleSkillDataMgr::CBattleSkillDataMgr(CBattleFieldInstance& field)
    : field_(field), fix_skill_id_(ZBattleParameter().VANO_PARM_ID_SKILL_ADD_SOLDIER) {
  // The release kinds register their per-battle data with the first manager.
  CBattleSkillReleaseMgr::Get();
}

// The gain listener is dropped first because its callback holds this manager. The registered
// clean-ups run only when Init ran, so they get a table that the initialisers have filled.
CBattleSkillDataMgr::~CBattleSkillDataMgr() {
  Cleanup();
  skill_slot_list_.clear();
  if (initialized_)
    for (auto& fn : Cleanups()) fn(table_extra_);
}

void CBattleSkillDataMgr::Init() {
  if (initialized_) return;
  initialized_ = true;
  for (auto& fn : Initializers()) fn(table_extra_);
}

void CBattleSkillDataMgr::Cleanup() {
  // Marking the entry invalid comes before letting go of it, since the trigger manager may hold
  // the same entry and resetting this pointer alone would not tell it.
  if (gain_entry_) gain_entry_->valid = false;
  gain_entry_.reset();
}

void CBattleSkillDataMgr::SetSkillSlotlist(const std::vector<SFieldSkillInit>& list) {
  skill_slot_list_.clear();
  for (const SFieldSkillInit& slot : list) skill_slot_list_.push_back(std::make_unique<CBattleSkillData>(slot.SkillId));
}

// Slots with the invalid id are skipped, and when a skill fills two slots the first one wins. The
// -1 makes an unslotted skill fail the energy test in CheckRleaseEnergyEnough.
int CBattleSkillDataMgr::GetSkillSlotIndexBySkillId(int64_t skill_id) const {
  for (std::size_t i = 0; i < skill_slot_list_.size(); ++i)
    if (skill_slot_list_[i]->CheckDataValid() && skill_slot_list_[i]->GetSkillId() == skill_id)
      return static_cast<int>(i);
  return -1;
}

void CBattleSkillDataMgr::ResetEnergy(int64_t energy, std::optional<int64_t> cap, std::optional<int64_t> gain,
                                      std::optional<double> interval, std::optional<double> duration) {
  total_energy_ = std::max<int64_t>(0, energy);
  time_add_energy_max_ = cap;
  per_time_add_energy_ = gain;
  add_energy_interal_ = interval;
  total_time_ = duration;
  time_add_energy_loop_ = 0;
  Cleanup();
  // Without a finite interval above zero there is no timed gain: the old listener is already gone
  // and no timer is made. This test also keeps the division below from dividing by zero.
  if (!interval || !(*interval > 0) || !std::isfinite(*interval)) return;
  // Rounds up so that a last, partial interval still counts: a duration of 90 with an interval of
  // 4 gives 22.5, so 23 loops. A missing or zero duration, or a count of 1e9 and more, passes -1
  // instead.
  const double loops = std::ceil(duration.value_or(0) / *interval);
  STimerParam p;
  p.index = SIGNAL::TIMER_BATTLE_ADD_SKILL_ENERGY;
  p.interval = *interval;
  p.loop_count = loops >= 1 && loops < 1e9 ? static_cast<int64_t>(loops) : -1;
  p.turn_on_signal = SIGNAL::BATTLE_SEND_ARMY;
  CLogicObject::New<CGameTimer>(p);
  // Per battle (not shared between battles of one process).
  time_add_energy_paid_ = 0;
  gain_entry_ = field_.mgr_gametrigger.RegisterSignal(SIGNAL::TIMER_BATTLE_ADD_SKILL_ENERGY, this, nullptr,
                                                      [this](const SSignal& s) { OnGainTimer(s); });
}

void CBattleSkillDataMgr::OnGainTimer(const SSignal& s) {
  // A missing cap or gain means no timed gain at all. The cap limits what the timer has paid in
  // this battle, not the energy in hand, so spending energy does not make room for more.
  if (!time_add_energy_max_ || !per_time_add_energy_ || time_add_energy_paid_ >= *time_add_energy_max_) return;
  const int64_t loop = s.v4;
  // Pays for the loops passed since the last signal, so skipped loops are made up. With a gain of
  // 5, a last loop of 3 and a signal for loop 5, it is 5 * 2 = 10; if 95 of a cap of 100 is paid
  // already, the next line cuts it to 5.
  int64_t gain = *per_time_add_energy_ * (loop - time_add_energy_loop_);
  if (time_add_energy_paid_ + gain > *time_add_energy_max_) gain = *time_add_energy_max_ - time_add_energy_paid_;
  time_add_energy_loop_ = loop;
  time_add_energy_paid_ += gain;
  AddEnergy(gain);
}

void CBattleSkillDataMgr::AddEnergy(int64_t amount) {
  // Energy never falls below zero: 30 with an amount of -50 ends at 0. The change event goes out
  // for a nonzero amount even when this limit leaves the total as it was.
  total_energy_ = std::max<int64_t>(0, total_energy_ + amount);
  if (amount != 0) field_.glue().SendGameEvent(EVTID::BATTLE_ENERGY_CHANGE, {});
}

int64_t CBattleSkillDataMgr::CheckActorDeadAddEnergy(int64_t actor_id, int camp_id) const {
  // The player's side pays nothing, a campaign's sub army (camp 2, the player's sign) included.
  const int player = g_fnBattlePlayerCampId();
  // Camps are compared by sign, so two positive or two negative camps are one side. With player
  // camp 1, a dead actor of camp 2 gives nothing and one of camp -1 gives its BattleSkill_Point.
  if (camp_id == player || (camp_id > 0 && player > 0) || (camp_id < 0 && player < 0)) return 0;
  if (!wov_actor || !wov_actor->IsDataValid(actor_id)) return 0;
  const WovRecordPtr row = wov_actor->GetDataSafe(actor_id);
  return row ? row->GetInt("BattleSkill_Point").value_or(0) : 0;
}

void CBattleSkillDataMgr::ActorDead(int64_t actor_id, int camp_id) {
  const int64_t reward = CheckActorDeadAddEnergy(actor_id, camp_id);
  if (reward > 0) AddEnergy(reward);
}

bool CBattleSkillDataMgr::CheckRleaseEnergyEnough(int64_t skill_id) const {
  const int slot = GetSkillSlotIndexBySkillId(skill_id);
  return slot >= 0 && skill_slot_list_[slot]->GetConsumePoint() <= total_energy_;
}

bool CBattleSkillDataMgr::CheckEnergyEnough(int64_t skill_id) const {
  // The add-soldier skill needs no slot, since its price depends on the soldier type of unit 1.
  // Other skills have to be in a slot.
  return skill_id == fix_skill_id_ ? CheckAddSoldierEnergy() : CheckRleaseEnergyEnough(skill_id);
}

bool CBattleSkillDataMgr::CheckReleaseTowerEnergyEnough(const CBattleUnitData& unit) const {
  return unit.GetComsumeEnergy() <= total_energy_;
}

void CBattleSkillDataMgr::OnRleaseSkillSuccess(int64_t skill_id) {
  // The price of an ordinary skill is read from its table row and not from the slots, so a release
  // of an unslotted skill is charged too.
  SubEnergy(skill_id == fix_skill_id_ ? GetFixSkillConsumeEnergy() : CBattleSkillData(skill_id).GetConsumePoint());
}

std::optional<std::size_t> CBattleSkillDataMgr::FixSkillTypeSlot() const {
  const CBattleUnitData* unit = field_.GetPlayerUnitDataByIndex(1);
  if (!unit) return std::nullopt;
  const int64_t type = unit->GetActorType();
  // Soldier types count from 1 and the lists from 0, so types 1 to 6 give slots 0 to 5. A type
  // outside the list gives none, which makes the callers answer 0 or false.
  if (type < 1 || type > static_cast<int64_t>(ZBattleParameter().VANO_PARM_ID_SOLDIER_TEAM_ADD_ENERGY.size()))
    return std::nullopt;
  return static_cast<std::size_t>(type - 1);
}

bool CBattleSkillDataMgr::CheckNeedAddSoldier() const {
  return field_.GetPlayerUnitAliveCountByIndex(1) < field_.GetPlayerUnitInitCountByIndex(1);
}

int64_t CBattleSkillDataMgr::GetFixSkillConsumeEnergy() const {
  const auto slot = FixSkillTypeSlot();
  return slot ? ZBattleParameter().VANO_PARM_ID_SOLDIER_TEAM_ADD_ENERGY[*slot] : 0;
}

bool CBattleSkillDataMgr::CheckAddSoldierEnergy() const {
  return FixSkillTypeSlot() && GetFixSkillConsumeEnergy() <= total_energy_;
}

int64_t CBattleSkillDataMgr::GetFixSkillAddSoldierNum() const {
  const auto slot = FixSkillTypeSlot();
  const int64_t cost = GetFixSkillConsumeEnergy();
  if (!slot || cost <= 0) return 0;
  const int64_t lost = field_.GetPlayerUnitInitCountByIndex(1) - field_.GetPlayerUnitAliveCountByIndex(1);
  // The smallest of three limits: the team size for the type, the soldiers lost and what the
  // energy pays for. For type 1 (12 soldiers, price 20) with 7 lost and 100 energy it is min(12,
  // 7, 5) = 5.
  return std::max<int64_t>(
      0, std::min({static_cast<int64_t>(ZBattleParameter().VANO_PARM_ID_SOLDIER_TEAM_ADD_NUM[*slot]), lost,
                   total_energy_ / cost}));
}

void CBattleSkillDataMgr::RleaseFixSkill() {
  // Only the check runs here. A release that passes is queued as an instruction and not carried
  // out at once, and its position is 0 because this skill's check tests no position.
  const EBattleSkillRealseState state = CheckReleaseSkill(fix_skill_id_, 0, 0, 0, std::nullopt, EBattleSkillRealserType::Player);
  if (state == EBattleSkillRealseState::Ok) {
    field_.mgr_instruction->AddInstruction(EInstructionType::CastFieldSkill,
                                           {SInstructionValue(fix_skill_id_), SInstructionValue(0.0),
                                            SInstructionValue(0.0), SInstructionValue(0.0)});
    return;
  }
  Eng().console().Line("CBattleSkillDataMgr_RleaseFixSkill fail result =" + std::to_string(static_cast<int>(state)));
}

void CBattleSkillDataMgr::ReleaseSkill(int64_t skill_id, double x, double y, double z, std::optional<int> camp_id,
                                       EBattleSkillRealserType releaser) {
  // Nothing is checked on this path; callers that need the rules applied ask CheckReleaseSkill
  // first.
  CBattleSkillReleaseMgr::Get().CBSRMgr_ReleaseSkill(skill_id,
                                                     {x, y, z, camp_id ? *camp_id : g_fnBattlePlayerCampId(), releaser});
}

EBattleSkillRealseState CBattleSkillDataMgr::CheckReleaseSkill(int64_t skill_id, double x, double y, double z,
                                                               std::optional<int> camp_id,
                                                               EBattleSkillRealserType releaser) {
  return CBattleSkillReleaseMgr::Get().CBSRMgr_CheckReleaseSkill(
      skill_id, {x, y, z, camp_id ? *camp_id : g_fnBattlePlayerCampId(), releaser});
}

void CBattleSkillDataMgr::StatisticsSkillUse(const CBattleSkillData& skill) {
  total_use_skill_energy_ += skill.GetConsumePoint();
  ++map_release_skill_[skill.GetSkillId()];
}

void CBattleSkillDataMgr::StatisticeAddSoldierUse(int64_t count) {
  // The price is taken at the time of this call, and the same energy enters both the add-soldier
  // sum and the overall sum, so the overall sum already contains the other.
  const int64_t energy = GetFixSkillConsumeEnergy() * count;
  ++use_add_soldier_times_;
  add_soldier_use_energy_ += energy;
  total_use_skill_energy_ += energy;
}

}  // namespace game
