/*
 * Offers replay, next, previous and return when a PvP battle ends, and passes the choice to the
 * replay manager or leaves the battle state. BATTLE_END opens the curtain, whether a battle ran
 * out or a move found no battle, and UI_BATTLE_PVP_RESULT_CLOSE, raised by the buttons, closes it.
 */
#include "game/script/pvp/ui_battle_result_pvp.h"

#include <functional>

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/battle/battle_enum.h"
#include "game/script/game_client.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"
#include "game/script/pvp/pvp_mgr.h"

namespace game {

CBattleResultPvpPrefab::CBattleResultPvpPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // Each choice closes the curtain first.
  const auto bind = [this](engine::Control* button, std::function<void()> action) {
    SetButton(
        button,
        [action = std::move(action)](const engine::ControlInput&) {
          // Must come before the action: a move that is refused at once raises BATTLE_END from
          // within the action to open the curtain again, and a close raised after that would shut
          // it.
          Raise(EVTID::UI_BATTLE_PVP_RESULT_CLOSE);
          action();
        },
        EBtnSoundType::Normal);
  };
  bind(btn_replay, [] {
    if (CPvpMgr* pvp = game_client::Find(&CGameClient::mgr_pvp)) pvp->RestartCurrent();
  });
  bind(btn_next, [] {
    if (CPvpMgr* pvp = game_client::Find(&CGameClient::mgr_pvp)) pvp->TryStartNext();
  });
  bind(btn_previous, [] {
    if (CPvpMgr* pvp = game_client::Find(&CGameClient::mgr_pvp)) pvp->TryStartPrev();
  });
  bind(btn_return, [] { game_client::Client().ReturnLastGameState(); });
  Visible(false);
}

void CBattleResultPvpPrefab::VirtualShowed() {
  btn_next->text = g_fnStringFormat("next_battle");
  btn_previous->text = g_fnStringFormat("last_battle");
  btn_return->text = g_fnStringFormat("battle_return");
  // Read afresh at each showing because the position moves between battles: at 1 of 3 only next is
  // offered, at 3 of 3 only previous, and a single battle offers neither.
  const CPvpMgr* pvp = game_client::Find(&CGameClient::mgr_pvp);
  btn_next->visible = pvp && pvp->HasNext();
  btn_previous->visible = pvp && pvp->HasPrev();
}

CBattleResultPvpUI::CBattleResultPvpUI(std::string name) : CBattleOverlayUI(std::move(name)) {
  prefab = CreatePrefab<CBattleResultPvpPrefab>(gui_scene);
  SetEventCallback(EVTID::BATTLE_END, [this](const engine::EventArgs& args) {
    // The event carries the battle type, so the end of another kind of battle does not open this
    // curtain.
    if (args.i == static_cast<int>(EBattleType::Pvp)) Init();
  });
  SetEventCallback(EVTID::UI_BATTLE_PVP_RESULT_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

void CBattleResultPvpUI::VirtualShow() { prefab->Visible(true, true); }

void CBattleResultPvpUI::VirtualHide() { prefab->Visible(false); }

SCREEN_MODULE_SETUP(ui_battle_result_pvp, CBattleResultPvpUI)

}  // namespace game
