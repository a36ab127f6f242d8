/*
 * Keeps the edited flag as three picture numbers, one for each layer, and turns them into a single
 * flag id only when the done button is pressed. The open event carries a flag id, which SetFlag
 * splits into the three numbers before the screen is shown. Each arrow button changes one number
 * and redraws both previews from all three. Done raises the close event and then the update event
 * with the composed id, while the frame's close and back buttons raise the close event alone, so
 * those edits are not handed back.
 */
#include "game/script/alliance/ui_alliance_flag.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/alliance/alliance_flag_mgr.h"
#include "game/script/game_client_access.h"
#include "game/script/game_event.h"

namespace game {

namespace {
// One step of a layer's picture number, wrapping within 0 to 9.
void Step(int32_t& n, int step) {
  // From 9 a step of 1 gives 10, which becomes 0; from 0 a step of -1 gives -1, which becomes 9.
  n += step;
  if (n < CAllianceFlagMgr::GetImgMinId()) n = CAllianceFlagMgr::GetImgMaxId();
  if (n > CAllianceFlagMgr::GetImgMaxId()) n = CAllianceFlagMgr::GetImgMinId();
}
}  // namespace

CAllianceFlagPrefab::CAllianceFlagPrefab(engine::Scene* scene) : CPrefabGui(kTypeName) {
  Load(scene, kLayout);
  // The member pointer lets one handler serve all six arrows: it picks which of the three numbers
  // the button changes.
  const auto bind = [this](engine::Control* button, int32_t CAllianceFlagPrefab::*layer, int step) {
    SetButton(button, [this, layer, step](const engine::ControlInput&) {
      Step(this->*layer, step);
      Draw();
    });
  };
  bind(btn_symbol_prev, &CAllianceFlagPrefab::cur_sy_id, -1);
  bind(btn_symbol_next, &CAllianceFlagPrefab::cur_sy_id, 1);
  bind(btn_pattern_prev, &CAllianceFlagPrefab::cur_pa_id, -1);
  bind(btn_pattern_next, &CAllianceFlagPrefab::cur_pa_id, 1);
  bind(btn_bg_prev, &CAllianceFlagPrefab::cur_bg_id, -1);
  bind(btn_bg_next, &CAllianceFlagPrefab::cur_bg_id, 1);
  SetButton(btn_done, [this](const engine::ControlInput&) {
    Raise(EVTID::ALLIANCE_FLAG_CLOSE);
    Raise(EVTID::ALLIANCE_CHANGE_INFO_UPDATE_FLAG, CAllianceFlagMgr::GetFlagIdByResId(cur_sy_id, cur_pa_id, cur_bg_id));
  });
}

// Stores the parts without drawing them; the pictures change at the next Draw.
void CAllianceFlagPrefab::SetFlag(int64_t flag_id) {
  const FlagParts parts = CAllianceFlagMgr::GetResIdByFlagId(flag_id);
  cur_sy_id = parts.symbol;
  cur_pa_id = parts.pattern;
  cur_bg_id = parts.background;
}

// Both previews get the same three numbers. Without the flag manager the pictures stay as they
// were.
void CAllianceFlagPrefab::Draw() {
  const CAllianceFlagMgr* flags = game_client::Find(&CGameClient::mgr_alliance_flag);
  if (!flags) return;
  flags->SetFlagImgByResId(img_bg_1, cur_bg_id, img_pattern_1, cur_pa_id, img_symbol_1, cur_sy_id);
  flags->SetFlagImgByResId(img_bg_2, cur_bg_id, img_pattern_2, cur_pa_id, img_symbol_2, cur_sy_id);
}

void CAllianceFlagPrefab::VirtualShowed() {
  lb_symbol->text = g_fnStringFormat("alliance_choose_symbol");
  lb_pattern->text = g_fnStringFormat("alliance_choose_pattern");
  lb_background->text = g_fnStringFormat("alliance_choose_background");
  btn_done->text = g_fnStringFormat("alliance_done");
  Draw();
}

CAllianceFlagUI::CAllianceFlagUI(std::string name) : CFramedScreen(std::move(name)) {
  const auto close = [] { Raise(EVTID::ALLIANCE_FLAG_CLOSE); };
  MakeFrame({.kind = EBgPrefabType::Big_NoTab, .close = close, .back = close, .back_shown = BackButton::Always,
             .title = "alliance_flag_title", .hidden = true});
  ui_main = CreateFramed<CAllianceFlagPrefab>(gui_scene);
  SetEventCallback(EVTID::ALLIANCE_FLAG_OPEN, [this](const engine::EventArgs& args) {
    // The parts are set before Init so that the draw in VirtualShowed already uses the flag being
    // opened.
    ui_main->SetFlag(args.i);
    Init();
  });
  SetEventCallback(EVTID::ALLIANCE_FLAG_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

SCREEN_MODULE_SETUP(ui_alliance_flag, CAllianceFlagUI)

}  // namespace game
