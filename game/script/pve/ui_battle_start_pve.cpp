/*
 * Runs the campaign battle's bar of armies and skills, its retreat button and its two countdowns.
 * The pieces keep little state: they look the battle field up anew whenever they refresh and send
 * orders back as instructions. Energy, birth and death events refresh the whole bar, frames move
 * the cooldown masks, and a timer of one second drives the countdowns. While the main army is not
 * yet sent, its selected item holds the battle's input callback, which has to be removed when the
 * item is unselected or the screen hides.
 */
#include "game/script/pve/ui_battle_start_pve.h"

#include <algorithm>
#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/guide_function.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/battle/battle_enum.h"
#include "game/script/battle/battle_field_instance.h"
#include "game/script/battle/battle_glue.h"
#include "game/script/battle/battle_parameter.h"
#include "game/script/battle/battle_skill_data.h"
#include "game/script/battle/battle_unit_data.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/battle/game_timer.h"
#include "game/script/battle/instruction/instruction_manager.h"
#include "game/script/battle/logic_team.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_state_battle.h"
#include "game/script/hero/hero_info.h"
#include "game/script/main_camera.h"
#include "game/script/pve/pve_battle_mgr.h"

namespace game {

namespace {

// Null when there is no battle, which the callers test; the result is not kept between calls.
CBattleFieldInstance* Field() { return g_fnGetBattleFieldInstance(); }
// Supply cooldowns are measured on the engine's clock, not on the battle's own timers.
double GuiNow() { return Eng().clock().Now(); }
bool SupplyEnabled() { return g_fnAbilityEnabled(EAbility::SupplyArmy); }

// Counts teams of either army; empty places in the list and teams without actors are passed over.
bool HasLiveTeam(const CBattleFieldInstance& field) {
  for (const CLogicTeam* team : field.GetPlayerTeams())
    if (team && team->GetActorCount() > 0) return true;
  return false;
}

}  // namespace

// ---- the main army item

CBattleHeroMainItemPrefab::CBattleHeroMainItemPrefab(std::string_view type_name, CGameRadioBoxManager* group)
    : CBattleHeroItemPrefab(type_name, group, 1) {}

CBattleUnitData* CBattleHeroMainItemPrefab::UnitData() const {
  const CBattleFieldInstance* field = Field();
  return field ? field->GetPlayerUnitDataByIndex(1) : nullptr;
}

// Stays apart from the question of survivors: an army can have been sent and have nobody alive,
// which is how RefreshSoldier tells a lost army from one not yet landed.
bool CBattleHeroMainItemPrefab::Sent() const {
  const CBattleUnitData* unit = UnitData();
  return unit && unit->HadTeam();
}

void CBattleHeroMainItemPrefab::VirtualScrollListInitFinish() {
  // Reset before the base call, so that a Tick during it can't show a cooldown left from earlier.
  supply_time.reset();
  CBattleHeroItemPrefab::VirtualScrollListInitFinish();
}

void CBattleHeroMainItemPrefab::Refresh() {
  // Tick follows the base refresh, so that the supply and cooldown masks have the last word.
  CBattleHeroItemPrefab::Refresh();
  Tick();
}

void CBattleHeroMainItemPrefab::VirtualHeroOnSelected() {
  // The item has two uses. Before the army is sent it stays selected and waits for a landing
  // place; afterwards it acts as a push button that supplies once and unselects itself, ready for
  // the next press.
  if (!Sent()) {
    // Deploying: every touch is taken; the release of the first button lands the army there.
    g_fnSetBattleStateInputScriptCallback([this](int kind, int action, int button, double x, double y) {
      // False passes the input on, true keeps it from the rest of the battle.
      if (kind != static_cast<int>(EInputDeviceType::MouseInput)) return false;
      // Presses, moves and other buttons are taken as well but do nothing, so dragging can't
      // trigger anything else while a landing place is being chosen.
      if (action != static_cast<int>(EInputType::Up) || button != static_cast<int>(EButton::Button_0)) return true;
      CBattleFieldInstance* field = Field();
      const CBattleUnitData* unit = UnitData();
      const CMainCamera* camera = g_fnGetBattleCamera();
      if (!field || !unit || !camera) return true;
      const auto [wx, wy] = camera->ScreenToWorldPos(x, y);
      // A forbidden place gives a sound and a tip and leaves the item selected, so the player can
      // try another one.
      if (!field->mgr_forbidden.CheckSendArmyPosValide(wx, wy, 0)) {
        field->glue().PlaySfx("/sound/button_4.wav");
        Tip(g_fnStringFormat("send_main_army_area_failed"));
        return true;
      }
      field->mgr_instruction->AddInstruction(EInstructionType::CreatePlayerTeam,
                                             {field->GetPlayerId(), unit->GetUnitId(), wx, wy});
      // Unselecting runs VirtualHeroOnUnSelected, which removes this callback; later touches then
      // no longer count as landings.
      CGameRadioBox::OnUnSelected();
      return true;
    });
    return;
  }
  Supply();
  CGameRadioBox::OnUnSelected();
}

void CBattleHeroMainItemPrefab::VirtualHeroOnUnSelected() { g_fnSetBattleStateInputScriptCallback(nullptr); }

// The checks run in order, and the first that fails ends the supply: nothing to refill, too little
// energy, still cooling down, nobody alive. The first three tell the player why.
void CBattleHeroMainItemPrefab::Supply() {
  CBattleFieldInstance* field = Field();
  const CBattleUnitData* unit = UnitData();
  if (!field || !unit || !field->mgr_fieldskill || !SupplyEnabled()) return;
  CBattleSkillDataMgr& skills = *field->mgr_fieldskill;
  if (!skills.CheckNeedAddSoldier()) {
    Tip(g_fnStringFormat("battle_add_soldier_full"));
    return;
  }
  if (!skills.CheckAddSoldierEnergy()) {
    Tip(g_fnStringFormat("battle_energy_lack"));
    par_energy->visible = true;
    par_energy->fired = true;
    return;
  }
  // Before the first supply there is no cooldown. With a cooldown of 10 and a supply at 100, a
  // press at 109 is refused (9 < 10) and one at 110 goes through.
  if (supply_time && GuiNow() - *supply_time < ZBattleParameter().VANO_PARM_ID_SKILL_ADD_SOLDIER_CD) {
    Tip(g_fnStringFormat("supplying_army_cooldown"));
    return;
  }
  // Ends before supply_time is set, so an attempt without a living team starts no cooldown.
  if (!HasLiveTeam(*field)) return;
  const int64_t n = skills.GetFixSkillAddSoldierNum();
  supply_time = GuiNow();
  const CLogicTeam* main_team = field->GetPlayerTeamByIndex(1);
  // With the main team gone, it is created again at the position of the first living team.
  // HasLiveTeam has just passed, so there is one, and it can only be another team. The break keeps
  // it to a single new team.
  if (!main_team || main_team->GetActorCount() == 0) {
    for (const CLogicTeam* team : field->GetPlayerTeams())
      if (team && team->GetActorCount() > 0) {
        const auto [x, y, z] = team->GetPosition();
        (void)z;
        field->mgr_instruction->AddInstruction(EInstructionType::CreatePlayerTeam,
                                               {field->GetPlayerId(), unit->GetUnitId(), x, y, true});
        break;
      }
  }
  // n is the upper limit of casts. The check runs before each one, and a cast that fails it is
  // left out without ending the loop.
  for (int64_t i = 0; i < n; ++i)
    if (skills.CheckCanAddSoldier())
      field->mgr_instruction->AddInstruction(
          EInstructionType::CastFieldSkill,
          {int64_t{ZBattleParameter().VANO_PARM_ID_SKILL_ADD_SOLDIER}, 0.0, 0.0, 0.0});
  // Raised once for the whole supply, not for each cast.
  Raise(EVTID::PLAYER_TEAM_SUPPLYED);
}

void CBattleHeroMainItemPrefab::RefreshHero() {
  // The base fills the item first; the lines below then override its energy controls.
  CBattleHeroItemPrefab::RefreshHero();
  const CBattleFieldInstance* field = Field();
  // Until supplying is enabled, the player sees neither the cost nor its mask; EnableSupplyArmy
  // brings the icon and the label in.
  if (!SupplyEnabled()) {
    img_energy_mask->visible = img_energy->visible = lb_energy->visible = false;
    return;
  }
  if (!GetHero()) return;
  const CBattleUnitData* unit = UnitData();
  const int64_t n = field && field->mgr_fieldskill ? field->mgr_fieldskill->GetFixSkillAddSoldierNum() : 0;
  // The mask covers the cost when there is nothing to supply: no soldiers per supply, no unit, or
  // a unit without actors.
  img_energy_mask->visible = n <= 0 || !unit || unit->GetActorNum() == 0;
}

void CBattleHeroMainItemPrefab::RefreshSoldier() {
  const CBattleFieldInstance* field = Field();
  const CBattleUnitData* unit = UnitData();
  const int64_t total = unit ? unit->GetActorNum() : 0;
  const int64_t alive = field ? field->GetPlayerUnitAliveCountByIndex(1) : 0;
  lb_count->text = std::to_string(alive) + g_fnStringFormat("lang_common_slash") + std::to_string(total);
  // With 30 of 120 alive the bar stands at 0.25. A total of 0 gives an empty bar instead of a
  // division by zero.
  pb_count->progress = total > 0 ? static_cast<double>(alive) / static_cast<double>(total) : 0;
  // Nobody is alive before the landing either, so Sent is needed to mark only an army that was
  // lost. Tick takes pb_mask over again as soon as a supply is possible.
  if (alive == 0 && Sent()) {
    img_hero_mask->visible = pb_mask->visible = true;
    pb_mask->progress = 1;
  }
  lb_name->visible = false;
}

// Plays the unlock as a list of steps that name the item by its handle and the controls by their
// ids: first the energy burst, then the icon and the cost label. The event that reports the
// ability is raised from the closing callback, not when the steps are started.
void CBattleHeroMainItemPrefab::EnableSupplyArmy() {
  const uint64_t item = GetHandle();
  PlayUIDrama({{item, par_energy->id, 0, "visible", "1"},
               {item, par_energy->id, 0, "par_fire", ""},
               {item, -1, 0.5, "empty", ""},
               {item, img_energy->id, 0, "visible", "1"},
               {item, lb_energy->id, 0, "visible", "1"}},
              [] { Raise(EVTID::GUIDE_ABILITY_ENABLED, static_cast<int>(EAbility::SupplyArmy)); });
}

void CBattleHeroMainItemPrefab::Tick() {
  const CBattleFieldInstance* field = Field();
  // Nothing changes before the landing, so the masks keep what the refresh gave them.
  if (!Sent() || !field || !field->mgr_fieldskill) return;
  const CBattleSkillDataMgr& skills = *field->mgr_fieldskill;
  if (skills.CheckNeedAddSoldier() && skills.CheckAddSoldierEnergy() && HasLiveTeam(*field) && SupplyEnabled()) {
    img_soldier_mask->visible = false;
    const double cd = ZBattleParameter().VANO_PARM_ID_SKILL_ADD_SOLDIER_CD;
    // The share of the cooldown still to run, from 1 down to 0. With a cooldown of 10 and 4 gone
    // it is 1 - 0.4 = 0.6; the clamp holds it at 0 once the time is over, which hides the mask.
    // Without a supply so far it is 0 at once.
    const double r = supply_time ? 1 - std::clamp((GuiNow() - *supply_time) / cd, 0.0, 1.0) : 0.0;
    pb_mask->visible = r > 0;
    pb_mask->progress = r;
  } else {
    // Only the soldier mask changes here; pb_mask keeps the full cover that RefreshSoldier gives a
    // lost army.
    img_soldier_mask->visible = true;
  }
}

// ---- the unit bar

CBattleStartPvePrefab::CBattleStartPvePrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // Build relies on these numbers: template 0 is for the army items, template 1 for the skill
  // items.
  scl_items->list()->SetTemplate(0, "/gui/pve_guanqia_item_2.gui");
  scl_items->list()->SetTemplate(1, "/gui/pve_guanqia_item_3.gui");
  scl_items->touch_through = true;
  gui->SetTouchThrough(true);
  Visible(false);
}

// Rebuilds the bar for the battle at hand and renews main_hero, sub_hero and main_skill, which
// point at list items and go stale with the clearing. The main army has to be added first, because
// Select(1) at the end means the first item.
void CBattleStartPvePrefab::Build() {
  ClearScrollList(scl_items);
  main_hero = AddScrollListNode<CBattleHeroMainItemPrefab>(scl_items, 0, &radio);
  const CBattleFieldInstance* field = Field();
  // Set to null without a second unit, so that Frame does not tick an item of the previous battle.
  sub_hero = field && field->GetPlayerUnitDataByIndex(2)
                 ? AddScrollListNode<CBattleHeroSubItemPrefab>(scl_items, 0, &radio)
                 : nullptr;
  main_skill = AddScrollListNode<CBattleSkillItemPvePrefab>(scl_items, 1, &radio, 1);
  // The second skill item needs a second skill slot; the first is added in any case.
  if (field && field->mgr_fieldskill && field->mgr_fieldskill->GetSkillSlotList().size() >= 2)
    AddScrollListNode<CBattleSkillItemPvePrefab>(scl_items, 1, &radio, 2);
  Refresh();
  // Selecting comes after the refresh and with all items in the group. As the army is not sent
  // yet, this arms the landing callback, and the player can place the army without pressing the
  // item.
  radio.Select(1);
}

void CBattleStartPvePrefab::Refresh() {
  const CBattleFieldInstance* field = Field();
  lb_energy->text = std::to_string(field && field->mgr_fieldskill ? field->mgr_fieldskill->GetTotalEnergy() : 0);
  RefreshScrollList(scl_items);
}

// Does nothing before Build has made the skill item. Unlike EnableSupplyArmy, it raises its event
// at once and does not wait for the effect.
void CBattleStartPvePrefab::RevealHealSkill() {
  if (!main_skill) return;
  if (main_skill->par_reveal) main_skill->par_reveal->fired = true;  // only the overlay's layout has it
  main_skill->ShowSkill();
  main_skill->img_unavailable->visible = false;
  Raise(EVTID::GUIDE_ABILITY_ENABLED, static_cast<int>(EAbility::Heal));
}

// ---- the retreat button

CBattleStartPveExitPrefab::CBattleStartPveExitPrefab(engine::Scene* scene)
    : CBattleExitPrefab(kTypeName, scene, kLayout, {"retreat", "retreat_confirming", "retreating"}, [] {
        // The battle field is looked up when the retreat is carried out, not when the button is
        // made, since the screen is built before the battle it serves.
        if (CBattleFieldInstance* field = Field()) field->Retreat();
      }) {}

// ---- the countdowns

CBattleStartCountdownPrefab::CBattleStartCountdownPrefab(engine::Scene* scene, const std::string& suffix,
                                                         std::string key)
    : CPrefabGui(std::string(kTypeName) + suffix), title_key(std::move(key)) {
  Load(scene, kLayout);
  Visible(false);
}

// No value means that the countdown does not run, and hides the piece. The title is set only on
// the change from hidden to shown, the time on every call.
void CBattleStartCountdownPrefab::Update(std::optional<double> seconds) {
  if (!seconds) {
    if (GetVisible()) Visible(false);
    return;
  }
  if (!GetVisible()) {
    Visible(true, true);
    lb_title->text = g_fnStringFormat(title_key);
  }
  // Rounded up, so that 0.2 seconds left still read as 1 and 0 appears only when the time is up.
  const double n = std::ceil(*seconds);
  rlb_time->text = g_convert_time_to_str(n);
  const double alarm = static_cast<double>(game_client::Client().parameter["VANO_PARM_ID_PVE_ALARM_TIME"].AsInt());
  // Compares the rounded value, so the colour changes together with the text: with an alarm time
  // of 10, 10.4 left shows 11 in white and 9.8 shows 10 in red.
  if (n <= alarm)
    rlb_time->foreground = engine::Color{1.0, 0.2118, 0.1529, 1};
  else
    rlb_time->foreground = engine::Color{1, 1, 1, 1};
}

// ---- the screen

CBattleStartPveUI::CBattleStartPveUI(std::string name) : CBattleOverlayUI(std::move(name)) {
  ui_main = CreatePrefab<CBattleStartPvePrefab>(gui_scene);
  ui_exit = CreatePrefab<CBattleStartPveExitPrefab>(gui_scene);
  // The suffixes keep the names of the two countdown pieces apart; the last argument is the key of
  // the title.
  ui_timer_prepare = CreatePrefab<CBattleStartCountdownPrefab>(gui_scene, "prepare", "prepare_time");
  ui_timer_battle = CreatePrefab<CBattleStartCountdownPrefab>(gui_scene, "battle", "battle_time");
  SetEventCallback(EVTID::BATTLE_START, [this](const engine::EventArgs& args) {
    if (args.i == static_cast<int>(EBattleType::Pve)) Init();
  });
  // Closes when the result panel appears and not at the battle's end, so the bar remains during
  // the result's delay.
  SetEventCallback(EVTID::PVE_BATTLE_RESULT_OPENED, [this](const engine::EventArgs&) { Close(); }, false);
  const auto refresh = [this](const engine::EventArgs&) { ui_main->Refresh(); };
  SetEventCallback(EVTID::BATTLE_ENERGY_CHANGE, refresh, false);
  SetEventCallback(EVTID::BATTLE_ACTOR_BORN, refresh, false);
  SetEventCallback(EVTID::BATTLE_ACTOR_DEAD, refresh, false);
  SetEventCallback(EVTID::PVE_ENABLE_SUPPLY_ARMY, [this](const engine::EventArgs&) {
    // The item exists only after the first Build.
    if (ui_main->main_hero) ui_main->main_hero->EnableSupplyArmy();
  }, false);
  SetEventCallback(EVTID::PVE_ENABLE_HEAL_SKILL, [this](const engine::EventArgs&) { ui_main->RevealHealSkill(); }, false);
}

void CBattleStartPveUI::VirtualShow() {
  ui_main->Visible(true, true);
  ui_exit->Visible(true, true);
  ui_exit->Reset();
  ui_main->Build();
  // Called once by hand, since the timer would first fire a second later and the countdowns would
  // be missing until then.
  UpdateCountdowns();
  StartFrames(0.03, false);
  countdown_timer_ = CreateTimer(1);
}

void CBattleStartPveUI::VirtualHide() {
  for (CPrefabGui* piece : std::initializer_list<CPrefabGui*>{ui_main, ui_exit, ui_timer_prepare, ui_timer_battle})
    piece->Visible(false);
  StopFrames();
  if (countdown_timer_) DestroyTimer(*countdown_timer_);
  // Cleared along with the timer, so that VirtualTimer no longer matches the old id and a second
  // hide destroys nothing twice.
  countdown_timer_.reset();
  // An army that was never landed leaves its callback in place, and that callback refers to an
  // item of the hidden bar.
  g_fnSetBattleStateInputScriptCallback(nullptr);
}

void CBattleStartPveUI::Frame() {
  // Cooldown masks move between battle events too, so they can't depend on Refresh alone.
  if (ui_main->main_hero) ui_main->main_hero->Tick();
  if (ui_main->sub_hero) ui_main->sub_hero->Tick();
  ui_exit->Update();
}

void CBattleStartPveUI::VirtualTimer(engine::TimerId id, double v1, double elapsed, double v3, double v4) {
  // Other ids go on to the base class, which would otherwise never see its own timers.
  if (countdown_timer_ && id == *countdown_timer_)
    UpdateCountdowns();
  else
    CBattleOverlayUI::VirtualTimer(id, v1, elapsed, v3, v4);
}

void CBattleStartPveUI::UpdateCountdowns() {
  const CBattleFieldInstance* field = Field();
  // Gives the time left, or none while the timer is missing or inactive. With a total of 60 and
  // 12.4 seconds run, 47.6 are left and the piece shows 48. A missing total counts as 0.
  const auto left = [&](const CGameTimer* timer, const std::optional<double>& total) -> std::optional<double> {
    if (!timer || !timer->IsActive()) return std::nullopt;
    return total.value_or(0) - timer->GetRunningTime();
  };
  // The two countdowns are judged separately, each by its own timer, and without a battle field
  // both are hidden.
  ui_timer_prepare->Update(field ? left(field->prepare_timer(), field->init_battle_data().time_send_army_init) : std::nullopt);
  ui_timer_battle->Update(field ? left(field->battle_timer(), field->init_battle_data().time_init) : std::nullopt);
}

SCREEN_MODULE_SETUP(ui_battle_start_pve, CBattleStartPveUI)

}  // namespace game
