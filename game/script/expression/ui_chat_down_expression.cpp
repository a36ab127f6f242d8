/*
 * Shows thirty emoticons as nested scroll lists and raises an event for the one tapped. The screen
 * owns `site` and passes its address down through the main piece and the rows to the cells, so a
 * cell reads the site current at the tap, not the one from when it was built. An open event stores
 * the site, places the panel and shows it; if the picker is already showing, the same event closes
 * it.
 */
#include "game/script/expression/ui_chat_down_expression.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/common/common_prefab.h"
#include "game/script/common/rich_text.h"
#include "game/script/expression/expression_mgr.h"
#include "game/script/game_event.h"

namespace game {

void CChatDownExpressItemPrefab::VirtualScrollListInitFinish() {
  btn_icon->image = btn_icon->pressed_image = CExpressionMgr::GetExpressionIconBNum(number).value_or("");
  btn_light->visible = false;
  Mouse(btn_icon, [this](engine::Control&, const engine::ControlInput& in) {
    if (in.action == engine::MouseAction::Down) btn_light->visible = true;
    if (in.action != engine::MouseAction::Up) return;
    btn_light->visible = false;
    Raise(EVTID::CHAT_EDIT_EXPRESSION, engine::Args(number, std::to_string(*site)));
  });
}

void CChatDownExpressRowItemPrefab::VirtualScrollListInitFinish() {
  scl_items->list()->SetTemplate(0, CChatDownExpressItemPrefab::kLayout);
  // Rows count from 1 and number the emoticons without gaps: row 2 holds 11 to 20.
  for (int n = (row - 1) * 10 + 1; n <= row * 10; ++n) AddScrollListNode<CChatDownExpressItemPrefab>(scl_items, 0, n, site);
}

CChatExpressionMainPrefab::CChatExpressionMainPrefab(engine::Scene* scene, const int* s)
    : CPrefabGui(kTypeName), site(s) {
  Load(scene, kLayout);
  scl_rows->list()->SetTemplate(0, CChatDownExpressRowItemPrefab::kLayout);
}

void CChatExpressionMainPrefab::Fill() {
  // Fill runs again at each show, so the old rows must go first or they would pile up.
  ClearScrollList(scl_rows);
  for (int row = 1; row <= 3; ++row) AddScrollListNode<CChatDownExpressRowItemPrefab>(scl_rows, 0, row, site);
}

CChatDownExpressionUI::CChatDownExpressionUI(std::string name)
    : CFramedScreen(std::move(name)), site(static_cast<int>(EExpressionSite::Chat)) {
  unique_no_manage = true;
  MakeFrame({.kind = EBgPrefabType::None, .close = Raising(EVTID::CHAT_DOWN_EXPRESSION_CLOSE)});
  ui_main = CreateFramed<CChatExpressionMainPrefab>(gui_scene, &site);
  ui_main->Visible(false);
  // Taken before an open event can move the panel, so that an open without offsets can put it
  // back.
  anchor_ = ui_main->GetPosition();
  SetEventCallback(EVTID::CHAT_DOWN_EXPRESSION_OPEN, [this](const engine::EventArgs& a) {
    site = a.i;
    if (IsShowing()) {
      Raise(EVTID::CHAT_DOWN_EXPRESSION_CLOSE);
      return;
    }
    const auto dx = g_fnParseInt64(a.Text(1)), dy = g_fnParseInt64(a.Text(2));
    // Tests that both texts parsed, not that they are non-zero: offsets of "0" centre the panel.
    if (dx && dy) {
      // At the offset from the screen's centre, kept on the screen.
      const auto [w, h] = ui_main->GetSize();
      const double width = Eng().gui().DesignWidth(), height = Eng().gui().DesignHeight();
      // With a width of 1280, a panel of 400 and an offset of 600, x is 640 + 600 - 200 = 1040,
      // which the clamp lowers to 880.
      const double x = width / 2 + static_cast<double>(*dx) - w / 2, y = height / 2 + static_cast<double>(*dy) - h / 2;
      // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow;
      // a panel wider than the screen sits at 0.
      ui_main->SetPosition(std::clamp(x, 0.0, std::max(0.0, width - w)), std::clamp(y, 0.0, std::max(0.0, height - h)));
    } else {
      ui_main->SetPosition(anchor_.first, anchor_.second);
    }
    Init();
  });
  SetEventCallback(EVTID::CHAT_DOWN_EXPRESSION_CLOSE, [this](const engine::EventArgs&) { Close(); }, false);
}

void CChatDownExpressionUI::VirtualShow() {
  ui_main->Fill();
  ShowFrame();
}

SCREEN_MODULE_SETUP(ui_chat_down_expression, CChatDownExpressionUI)

}  // namespace game
