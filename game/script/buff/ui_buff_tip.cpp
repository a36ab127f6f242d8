/*
 * Shows which buff blocks an item, with a countdown, and raises the close event when its time is
 * up. The open event fills the texts, shows the popup and checks the time at once; a one-second
 * timer then repeats that check.
 */
#include "game/script/buff/ui_buff_tip.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/buff/buff_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"

namespace game {

CBuffTipPrefab::CBuffTipPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  SetButton(btn_close, [](const engine::ControlInput&) { Raise(EVTID::BUFF_TIP_CLOSE); }, EBtnSoundType::Close);
  Mouse(btn_icon, [](engine::Control&, const engine::ControlInput& input) {
    if (input.action == engine::MouseAction::Down) Raise(EVTID::BUFF_LIST_OPEN);
  });
}

void CBuffTipPrefab::Fill(int32_t id, const std::string& reason) {
  buff_id = id;
  const CBuffMgr* buffs = game_client::Find(&CGameClient::mgr_buff);
  lb_title->text = g_fnStringFormat("buff_tip");
  lb_reason->text = g_fnStringFormat("buff_stop_item_use") + reason;
  const CBuffInfo* buff = buffs ? buffs->GetBuffById(id) : nullptr;
  lb_buff_name->text = buff ? buff->GetName() : "";
  btn_icon->image = buff ? buff->GetIcon() : "";
}

// The result tells whether the tip may stay open. No buff or no known time blanks the countdown
// and returns true; 0 seconds left still writes the label, then returns false.
bool CBuffTipPrefab::RefreshTime() {
  const CBuffMgr* buffs = game_client::Find(&CGameClient::mgr_buff);
  const CBuffInfo* buff = buff_id && buffs ? buffs->GetBuffById(*buff_id) : nullptr;
  const std::optional<int64_t> left = buff ? buff->GetTime() : std::nullopt;
  if (!left) {
    lb_time->text = "";
    return true;
  }
  lb_time->text = g_convert_time_to_str(static_cast<double>(*left));
  return *left > 0;
}

CBuffTipUi::CBuffTipUi(std::string name) : CPiecePopupUI(std::move(name), EVTID::BUFF_TIP_CLOSE) {
  tick_timer = CreateTimer(1.0);
  SetEventCallback(EVTID::BUFF_TIP_OPEN, [this](const engine::EventArgs& args) {
    // Fill goes first because RefreshTime reads the buff_id it stores.
    ui_main->Fill(args.i, args.Text(1));
    Init();
    if (!ui_main->RefreshTime()) Raise(EVTID::BUFF_TIP_CLOSE);
  });
}

void CBuffTipUi::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  // The timer is started in the constructor, so ticks also come while the tip is hidden or before
  // the first Fill; those are dropped.
  if (timer_id != tick_timer || !IsShowing() || !ui_main->buff_id) return;
  if (!ui_main->RefreshTime()) Raise(EVTID::BUFF_TIP_CLOSE);
}

SCREEN_MODULE_SETUP(ui_buff_tip, CBuffTipUi)

}  // namespace game
