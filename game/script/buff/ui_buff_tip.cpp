#include "game/script/buff/ui_buff_tip.h"

#include "engine/core/engine.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/script_common_function.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/buff/buff_mgr.h"
#include "game/script/game_client.h"
#include "game/script/game_event.h"

namespace game {

namespace {
CBuffMgr* Buffs() { return g_game_client ? g_game_client->mgr_buff.get() : nullptr; }
}  // namespace

CBuffTipPrefab::CBuffTipPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  btn_close = GetButton(1);
  lb_title = GetLabel(2);
  lb_reason = GetLabel(3);
  lb_buff_name = GetLabel(4);
  lb_time = GetLabel(5);
  btn_icon = GetButton(6);
  SetButton(btn_close, [](const engine::ControlInput&) {
    engine::Engine::Get().events().Raise(EVTID::BUFF_TIP_CLOSE);
  }, EBtnSoundType::Close);
  Mouse(btn_icon, [](engine::Control&, const engine::ControlInput& input) {
    if (input.action == engine::MouseAction::Down) engine::Engine::Get().events().Raise(EVTID::BUFF_LIST_OPEN);
  });
}

void CBuffTipPrefab::Fill(int32_t id, const std::string& reason) {
  buff_id = id;
  lb_title->text = g_fnStringFormat("buff_tip");
  lb_reason->text = g_fnStringFormat("buff_stop_item_use") + reason;
  const CBuffInfo* buff = Buffs() ? Buffs()->GetBuffById(id) : nullptr;
  lb_buff_name->text = buff ? buff->GetName() : "";
  btn_icon->image = buff ? buff->GetIcon() : "";
}

bool CBuffTipPrefab::RefreshTime() {
  const CBuffInfo* buff = buff_id && Buffs() ? Buffs()->GetBuffById(*buff_id) : nullptr;
  const std::optional<int64_t> left = buff ? buff->GetTime() : std::nullopt;
  if (!left) {
    lb_time->text = "";
    return true;
  }
  lb_time->text = g_convert_time_to_str(static_cast<double>(*left));
  return *left > 0;
}

CBuffTipUi::CBuffTipUi(std::string name) : CCommonPopupUI(std::move(name), EVTID::BUFF_TIP_CLOSE) {
  ui_main = CreatePrefab<CBuffTipPrefab>(gui_scene);
  popup_piece = ui_main;
  tick_timer = CreateTimer(1.0);
  SetEventCallback(EVTID::BUFF_TIP_OPEN, [this](const engine::EventArgs& args) {
    ui_main->Fill(args.i, args.Text(1));
    Init();
    if (!ui_main->RefreshTime()) engine::Engine::Get().events().Raise(EVTID::BUFF_TIP_CLOSE);
  });
}

void CBuffTipUi::VirtualTimer(engine::TimerId timer_id, double, double, double, double) {
  if (timer_id != tick_timer || !IsShowing() || !ui_main->buff_id) return;
  if (!ui_main->RefreshTime()) engine::Engine::Get().events().Raise(EVTID::BUFF_TIP_CLOSE);
}

namespace ui_buff_tip {
void Init() { g_fnCheckCallUI<CBuffTipUi>(); }
}  // namespace ui_buff_tip

}  // namespace game
