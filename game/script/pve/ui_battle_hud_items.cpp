/*
 * Turns touches on the battlefield into battle instructions for two selectable entries of the
 * campaign battle overlay. Selecting an entry installs a lambda as the battle state's input
 * callback and unselecting clears that one shared callback, so touches reach HandleInput only in
 * between. The skill entry acts when a tap ends, while the army entry enters a sending state on a
 * press and SendStep, driven by Tick, works it off until the finger lifts or a quota runs out.
 * Casts and new soldiers are queued through mgr_instruction. The field, camera and main team are
 * looked up at each use, since each may be null.
 */
#include "game/script/pve/ui_battle_hud_items.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/script/battle/battle_enum.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_glue.h"
#include "game/script/battle/battle_logic_interface.h"
#include "game/script/battle/battle_parameter.h"
#include "game/script/battle/battle_skill_data.h"
#include "game/script/battle/battle_unit_data.h"
#include "game/script/battle/client/actor_object.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/battle/instruction/instruction_manager.h"
#include "game/script/battle/logic_team.h"
#include "game/script/game_event.h"
#include "game/script/hero/hero_info.h"
#include "game/script/main_camera.h"
#include "game/login_res/common/guide_function.h"

namespace game {

namespace {

CBattleFieldInstance* Field() { return g_fnGetBattleFieldInstance(); }
double GuiNow() { return Eng().clock().Now(); }
bool IsFirstButtonTouch(int kind, int button) {
  return kind == static_cast<int>(EInputDeviceType::MouseInput) && button == static_cast<int>(EButton::Button_0);
}
std::optional<std::pair<double, double>> ToWorld(double x, double y) {
  const CMainCamera* camera = g_fnGetBattleCamera();
  if (!camera) return std::nullopt;
  return camera->ScreenToWorldPos(x, y);
}

}  // namespace

// ---- the field-skill item

CBattleSkillItemPvePrefab::CBattleSkillItemPvePrefab(CGameRadioBoxManager* group, int slot)
    : CBattleSkillItemPrefab(kTypeName, group, slot) {}

// Slots are stored from 0 but index counts from 1, so index 1 reads slots[0]. An index of 0 wraps
// to a huge unsigned number and fails the size test, which leaves skill_id empty, as does a slot
// whose data is not valid.
void CBattleSkillItemPvePrefab::VirtualScrollListInitFinish() {
  skill_id.reset();
  const CBattleFieldInstance* field = Field();
  if (field && field->mgr_fieldskill) {
    const auto& slots = field->mgr_fieldskill->GetSkillSlotList();
    const std::size_t n = static_cast<std::size_t>(index - 1);
    if (n < slots.size() && slots[n]->CheckDataValid()) skill_id = slots[n]->GetSkillId();
  }
  CBattleSkillItemPrefab::VirtualScrollListInitFinish();
}

void CBattleSkillItemPvePrefab::Refresh() {
  CBattleSkillItemPrefab::Refresh();
  const CHeroInfo* hero = GetHero();
  if (Collapsed() || !hero) return;
  const CBattleFieldInstance* field = Field();
  // Without a field or skill manager the energy counts as 0, so any skill with a positive cost is
  // masked. A cost equal to the energy is still affordable: 50 against 50 shows no mask.
  const int64_t energy = field && field->mgr_fieldskill ? field->mgr_fieldskill->GetTotalEnergy() : 0;
  const bool affordable = hero->GetFieldSkillEnergy() <= energy;
  img_energy_mask->visible = img_unavailable->visible = !affordable;
}

void CBattleSkillItemPvePrefab::VirtualOnSelected() {
  img_selected->visible = true;
  presses_ = 0;
  dragged_ = cast_ = false;
  // The lambda keeps a raw this, so it tests the Alive() token first; a touch arriving after the
  // item is gone then returns false instead of reaching a dead object.
  g_fnSetBattleStateInputScriptCallback([this, alive = Alive()](int kind, int action, int button, double x, double y) {
    return !alive.expired() && HandleInput(kind, action, button, x, y);
  });
  Raise(EVTID::GUIDE_ON_SKILL_SELECTED);
}

void CBattleSkillItemPvePrefab::VirtualOnUnSelected() {
  img_selected->visible = false;
  g_fnSetBattleStateInputScriptCallback(nullptr);
}

// Follows one gesture at a time: a press records its start, a move may mark it as a drag, and a
// lift casts if it was no drag. Touches from other devices or buttons return false before any
// state changes.
bool CBattleSkillItemPvePrefab::HandleInput(int kind, int action, int button, double x, double y) {
  if (!IsFirstButtonTouch(kind, button)) return false;
  if (action == static_cast<int>(EInputType::Down)) {
    ++presses_;
    press_x_ = x, press_y_ = y;
    dragged_ = false;
  } else if (action == static_cast<int>(EInputType::Move)) {
    const double dx = x - press_x_, dy = y - press_y_;
    // Both sides are squared, which spares a root: 8000 is about 89 units of travel. A move of 60
    // by 60 gives 7200 and is still a tap, 70 by 70 gives 9800 and is a drag. The mark stays set
    // even if the finger comes back, until the next press.
    if (dx * dx + dy * dy >= kTapTolerance) dragged_ = true;
  } else if (action == static_cast<int>(EInputType::Up)) {
    --presses_;
    CBattleFieldInstance* field = Field();
    const auto world = ToWorld(x, y);
    if (!dragged_ && skill_id && field && field->mgr_fieldskill && world) {
      const auto [wx, wy] = *world;
      // The release check comes before the instruction is queued, and a refused cast leaves cast_
      // false, so the item stays selected and the player can tap elsewhere.
      if (field->mgr_fieldskill->CheckReleaseSkill(*skill_id, wx, wy, 0, g_fnBattlePlayerCampId(),
                                                   EBattleSkillRealserType::Player) == EBattleSkillRealseState::Ok) {
        field->mgr_instruction->AddInstruction(EInstructionType::CastFieldSkill, {*skill_id, wx, wy, 0.0});
        cast_ = true;
        g_fnPlayOnGroundParticle(kCastEffect, wx, wy, 0, 1, 1, 1, 0, 0, 0);
        Raise(EVTID::GUIDE_PVE_CAST_SKILL_SUCCESS);
      }
    }
  }
  // The selection ends only once no finger is down. With two fingers on the field, a cast on the
  // first lift leaves presses_ at 1, and the toggle waits for the second lift.
  if (presses_ <= 0 && cast_) ToggleSelected();
  return true;
}

// ---- the sub army item

CBattleHeroSubItemPrefab::CBattleHeroSubItemPrefab(CGameRadioBoxManager* group)
    : CBattleHeroItemPrefab(kTypeName, group, 2) {}

// Turns the configured soldier totals into numbers of actors, the unit in which this item counts
// and sends. A missing parameter, a missing unit or a zero soldiers-per-actor gives 0, and with a
// team_num of 0 CheckSendAvailable refuses every send, because 0 alive already reaches the limit.
void CBattleHeroSubItemPrefab::VirtualScrollListInitFinish() {
  const CBattleFieldInstance* field = Field();
  unit_data = field ? field->GetPlayerUnitDataByIndex(2) : nullptr;
  // Parameters that are no whole multiple of the soldiers per actor round down.
  const int64_t per_actor = unit_data ? unit_data->GetActorUnitCount() : 0;
  const SBattleParameter& p = ZBattleParameter();
  const auto per = [per_actor](const std::optional<double>& v) {
    // With 30 soldiers per actor, a total of 100 gives 3 actors; the guard also keeps the division
    // from running with 0.
    return per_actor > 0 ? static_cast<int64_t>(v.value_or(0)) / per_actor : int64_t{0};
  };
  left_num = per(p.VANO_PARM_ID_MERCENARY_TOTAL_NUM);
  team_num = per(p.VANO_PARM_ID_MERCENARY_TEAM_NUM);
  gen_num = 0;
  sending = false;
  last_sending_time = 0;
  CBattleHeroItemPrefab::VirtualScrollListInitFinish();
}

namespace {

int64_t AliveOf(int slot) {
  const CBattleFieldInstance* field = Field();
  return field ? field->GetPlayerUnitAliveCountByIndex(slot) : 0;
}

// The main army's display object while its team lives.
std::shared_ptr<CTeamObject> MainArmyShown() {
  const CBattleFieldInstance* field = Field();
  const CLogicTeam* team = field ? field->GetPlayerTeamByIndex(1) : nullptr;
  if (!team || team->GetActorCount() == 0) return nullptr;
  // A display object that is no CTeamObject gives null as well, so callers need a single test for
  // a main army they can query.
  return std::dynamic_pointer_cast<CTeamObject>(g_fnGetDisplayObject(team));
}

}  // namespace

// The order of the tests decides which tooltip appears: a missing main army is named before a full
// team, and a full team before an empty reserve. The tip lambda returns false whether or not it
// shows anything, so Tick can ask silently.
bool CBattleHeroSubItemPrefab::CheckSendAvailable(bool tips) const {
  const auto tip = [tips](const char* key) {
    if (tips) g_fnToolTipTitle(2, g_fnStringFormat(key));
    return false;
  };
  if (!MainArmyShown()) return tip("battle_add_mercenary_need_main_soldier");
  if (AliveOf(2) >= team_num) return tip("battle_add_mercenary_full");
  if (left_num <= 0) return tip("battle_add_mercenary_none");
  return true;
}

void CBattleHeroSubItemPrefab::UpdateMask() {
  img_soldier_mask->visible = !(AliveOf(2) < team_num && left_num > 0 && AliveOf(1) > 0);
}

void CBattleHeroSubItemPrefab::RefreshSoldier() {
  const int64_t alive = AliveOf(2);
  lb_count->text = std::to_string(alive) + g_fnStringFormat("lang_common_slash") + std::to_string(team_num);
  // 3 alive of 5 gives 0.6; a limit of 0 would divide by zero and gives an empty bar instead.
  pb_count->progress = team_num > 0 ? static_cast<double>(alive) / static_cast<double>(team_num) : 0;
  img_reserve_mask->visible = left_num == 0;
  lb_reserve->text = std::to_string(left_num);
  lb_name->visible = false;
  UpdateMask();
}

// Selection is undone at once when nothing can be sent, before the scope ring is shown or the
// input callback installed.
void CBattleHeroSubItemPrefab::VirtualHeroOnSelected() {
  if (!CheckSendAvailable(true)) {
    OnUnSelected();
    return;
  }
  if (CBattleFieldInstance* field = Field()) field->glue().PlaySfx("/sound/button_4.wav");
  if (const auto main = MainArmyShown()) main->SetScopeVisible(true);
  g_fnSetBattleStateInputScriptCallback([this, alive = Alive()](int kind, int action, int button, double x, double y) {
    return !alive.expired() && HandleInput(kind, action, button, x, y);
  });
  Raise(EVTID::PVE_SUB_ARMY_SELECTED);
}

void CBattleHeroSubItemPrefab::VirtualHeroOnUnSelected() {
  // Unselected with a finger still held (a tap on the item, another item): the hold ends too.
  StopSending(false);
  g_fnSetBattleStateInputScriptCallback(nullptr);
  if (const auto main = MainArmyShown()) main->SetScopeVisible(false);
}

bool CBattleHeroSubItemPrefab::HandleInput(int kind, int action, int button, double x, double y) {
  if (kind != static_cast<int>(EInputDeviceType::MouseInput)) return false;
  // Other mouse buttons return true without doing anything, unlike in the skill item, which
  // returns false for them.
  if (button != static_cast<int>(EButton::Button_0)) return true;
  if (action == static_cast<int>(EInputType::Down)) {
    // A second finger does not restart or move a running send.
    if (sending) return true;
    const auto world = ToWorld(x, y);
    const auto main = MainArmyShown();
    if (world && main && std::get<0>(main->CheckPosInScope(world->first, world->second, kScopeTolerance))) {
      StartSending(x, y);
    } else if (g_fnAbilityEnabled(EAbility::QuickCancelSubArmy)) {
      StopSending(true);
    } else {
      if (CBattleFieldInstance* field = Field()) field->glue().PlaySfx("/sound/button_4.wav");
      g_fnToolTipTitle(2, g_fnStringFormat("send_secondary_army_area_failed"));
    }
  } else if (action == static_cast<int>(EInputType::Move)) {
    // Only the position is stored here; the next SendStep reads it, so the rate of sending does
    // not depend on how often the finger moves.
    if (sending) sending_x = x, sending_y = y;
  } else if (action == static_cast<int>(EInputType::Up)) {
    StopSending(false);
  }
  return true;
}

// Queues a hold or its release for the team in slot 1. A team can only come from a field, so
// testing team covers both pointers.
void CBattleHeroSubItemPrefab::SetMainHolding(bool hold) {
  CBattleFieldInstance* field = Field();
  const CLogicTeam* team = field ? field->GetPlayerTeamByIndex(1) : nullptr;
  if (team) field->mgr_instruction->AddInstruction(EInstructionType::Holding, {team->GetTeamId(), hold});
}

void CBattleHeroSubItemPrefab::StartSending(double x, double y) {
  // The flag and the hold must come before SendStep: if a quota is already used up, it calls
  // StopSending, which releases the hold only while sending is true.
  sending = true;
  sending_x = x, sending_y = y;
  SetMainHolding(true);
  SendStep();
}

void CBattleHeroSubItemPrefab::StopSending(bool unselect) {
  if (sending) {
    // Cleared before OnUnSelected, so when the unselect hook calls StopSending again the release
    // is not queued twice.
    sending = false;
    SetMainHolding(false);
  }
  if (unselect && IsSelected()) OnUnSelected();
}

void CBattleHeroSubItemPrefab::SendStep() {
  if (AliveOf(2) >= team_num || left_num <= 0) {
    StopSending(true);
    return;
  }
  const double now = GuiNow();
  // The time of the last send outlives a lift, so tapping quickly cannot beat the 0.1 interval
  // that holding keeps.
  if (now - last_sending_time < kSendInterval) return;
  // The screen point is converted at every step, so a still finger follows the ground as the
  // camera moves.
  const auto world = ToWorld(sending_x, sending_y);
  const auto main = MainArmyShown();
  CBattleFieldInstance* field = Field();
  if (!world || !main || !field || !unit_data) return;
  const auto [inside, px, py] = main->CheckPosInScope(world->first, world->second, kScopeTolerance);
  // Outside the ring the step ends but sending stays on, and soldiers go out again once the finger
  // slides back in.
  if (!inside) return;
  ++gen_num;
  --left_num;
  // The soldier is created at the point CheckPosInScope returned, not at the converted touch
  // itself. The reserve is reduced when the instruction is queued, and a step that sends nothing
  // costs neither reserve nor interval.
  field->mgr_instruction->AddInstruction(EInstructionType::CreateSecondaryActor,
                                         {field->GetPlayerId(), unit_data->GetUnitId(), px, py});
  last_sending_time = now;
  Raise(EVTID::PVE_PLAYER_SUB_ARMY_SENT);
}

void CBattleHeroSubItemPrefab::Tick() {
  UpdateMask();
  // The main army may die or a quota run out while the item is selected without a press, so this
  // is tested on every tick. StopSending clears sending, which also keeps the SendStep below from
  // running.
  if (IsSelected() && !CheckSendAvailable(false)) StopSending(true);
  if (sending) SendStep();
}

}  // namespace game
