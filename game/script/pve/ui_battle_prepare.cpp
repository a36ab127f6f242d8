#include "game/script/pve/ui_battle_prepare.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_config.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/battle/client/battle_client.h"
#include "game/script/bonus/bonus_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/game_state_battle.h"
#include "game/script/hero/hero_info.h"
#include "game/script/hero/hero_info_mgr.h"
#include "game/script/pve/pve_battle_mgr.h"
#include "game/script/pve/pve_mgr.h"

namespace game {

namespace {

CPveBattleMgr* Battles() { return game_client::Find(&CGameClient::pve_battle_mgr); }

const CPveMission* Mission(int id) {
  const CPveMgr* pve = game_client::Find(&CGameClient::mgr_pve);
  return pve ? pve->GetMission(id) : nullptr;
}

void Tip(const char* key) { g_fnToolTipTitle(2, g_fnStringFormat(key)); }

}  // namespace

CBattlePrepareFirePrefab::CBattlePrepareFirePrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_start, [](const engine::ControlInput&) {
    const CPveBattleMgr* battles = Battles();
    if (!battles || !battles->GetSelectedHeroId(1)) {
      Tip("need_to_select_main_army");
      return;
    }
    if (CGameStateBattle* state = g_fnGetBattleState()) state->ManualStartBattleRequest();
    Raise(EVTID::BATTLE_MAIN_CLOSE);
    Raise(EVTID::GUIDE_INDICATOR_CLOSE);
  }, EBtnSoundType::Normal);
  Visible(false);
}

CBattlePrepareHeroPrefab::CBattlePrepareHeroPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  for (int slot = 1; slot <= 2; ++slot)
    SetButton(btn_slot[slot - 1], [slot](const engine::ControlInput&) {
      const CHeroInfoMgr* heroes = game_client::Find(&CGameClient::mgr_hero_info);
      if (!heroes || heroes->GetMyAllHeroHaveGot().empty()) {
        Tip("no_hero_to_battle_in_pve");
        return;
      }
      const CPveBattleMgr* battles = Battles();
      const std::optional<int64_t> id = battles ? battles->GetSelectedHeroId(slot) : std::nullopt;
      Raise(EVTID::BATTLE_PREPARE_SELECT_OPEN, engine::EventArgs{slot, 0, {std::to_string(id.value_or(-1))}});
    }, EBtnSoundType::Normal);
  Visible(false);
}

void CBattlePrepareHeroPrefab::Refresh() {
  const CPveBattleMgr* battles = Battles();
  for (int slot = 1; slot <= 2; ++slot) {
    const CHeroInfo* hero = battles ? battles->GetSelectedHero(slot) : nullptr;
    img_head[slot - 1]->image = hero ? hero->GetHeadImg() : std::string("/image/gui_2/pve_empty_slot.png");
    lb_soldier[slot - 1]->text = hero ? hero->GetName() : std::string();
  }
  const CGameStateBattle* state = g_fnGetBattleState();
  const auto& data = state ? state->battle_data() : nullptr;
  lb_energy->text = std::to_string(data ? data->energy_init.value_or(0) : 0);
}

CBattlePrepareExitPrefab::CBattlePrepareExitPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  btn_exit->text = g_fnStringFormat("exit");
  SetButton(btn_exit, [](const engine::ControlInput&) { game_client::Client().ReturnLastGameState(); },
            EBtnSoundType::Normal);
  Visible(false);
}

CBattlePrepareBonusPrefab::CBattlePrepareBonusPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  Visible(false);
}

void CBattlePrepareBonusPrefab::Init(int mission_id) {
  lb_title->text = g_fnStringFormat("pve_bonus");
  const CPveMission* mission = Mission(mission_id);
  CBonus* bonus = mission ? mission->GetBonus() : nullptr;
  const int count = bonus ? bonus->GetCount() : 0;
  for (int n = 1; n <= 4; ++n) {
    img_bonus[n - 1]->visible = n <= count;
    if (n <= count) img_bonus[n - 1]->image = bonus->GetItemImage(n);
  }
}

CBattlePrepareInfoPrefab::CBattlePrepareInfoPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  Visible(false);
}

void CBattlePrepareInfoPrefab::Init(int mission_id) {
  const CPveMission* mission = Mission(mission_id);
  lb_name->text = mission ? mission->GetName() : std::string();
  lb_number->text = mission ? mission->GetTitle() : std::string();
  img_icon->image = mission ? mission->GetIcon() : std::string();
}

CBattlePrepareUI::CBattlePrepareUI(std::string name) : CUIBaseController(std::move(name)) {
  unique_no_manage = true;
  ui_main = CreatePrefab<CBattlePrepareFirePrefab>(gui_scene);
  ui_hero = CreatePrefab<CBattlePrepareHeroPrefab>(gui_scene);
  ui_exit = CreatePrefab<CBattlePrepareExitPrefab>(gui_scene);
  ui_bonus = CreatePrefab<CBattlePrepareBonusPrefab>(gui_scene);
  ui_info = CreatePrefab<CBattlePrepareInfoPrefab>(gui_scene);
  SetEventCallback(EVTID::PVE_MISSION_START, [this](const engine::EventArgs& args) {
    ui_main->btn_start->text = g_fnStringFormat("pve_battle_start");
    ui_hero->Refresh();
    ui_bonus->Init(args.i);
    ui_info->Init(args.i);
    Init();
  });
  const auto close = [this](const engine::EventArgs&) { Close(); };
  SetEventCallback(EVTID::BATTLE_MAIN_CLOSE, close, false);
  SetEventCallback(EVTID::BATTLE_START, close, false);
  CloseOnStateLeave(static_cast<int>(EGameState::Battle));
  SetEventCallback(EVTID::BATTLE_PREPARE_SELECT_REFRESH, [this](const engine::EventArgs&) {
    ui_main->btn_start->text = g_fnStringFormat("pve_battle_start");
    ui_hero->Refresh();
  }, false);
}

void CBattlePrepareUI::VirtualShow() {
  for (CPrefabGui* piece : std::initializer_list<CPrefabGui*>{ui_main, ui_hero, ui_exit, ui_bonus, ui_info})
    piece->Visible(true, true);
}

void CBattlePrepareUI::VirtualHide() {
  for (CPrefabGui* piece : std::initializer_list<CPrefabGui*>{ui_main, ui_hero, ui_exit, ui_bonus, ui_info})
    piece->Visible(false);
}

namespace ui_battle_prepare {
void Init() { g_fnCheckCallUI<CBattlePrepareUI>(); }
}  // namespace ui_battle_prepare

}  // namespace game
