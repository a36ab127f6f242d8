/*
 * Shows one fixed text row and leads to the purchase page on confirm. VirtualOpen refills the
 * texts and the row at each opening, and VirtualConfirm raises the purchase event before it closes
 * the tip.
 */
#include "game/script/common/ui_tip_get_diamond.h"

#include "game/launch_res/common/engine_access.h"
#include "game/launch_res/string_format.h"
#include "game/login_res/common/uimanage.h"
#include "game/script/game_enum.h"
#include "game/script/game_event.h"

namespace game {

namespace {

// The store's product page.

}  // namespace

CGetDiamondTipItemPrefab::CGetDiamondTipItemPrefab(std::string row_text) : CPrefabGui(kTypeName), text(std::move(row_text)) {}

void CGetDiamondTipItemPrefab::VirtualScrollListInitFinish() {
  lb_text->text = text;
  img_icon->image = "/image/gui_2/icon_3_buy_zuanshi.png";
}

CGetDiamondTipPrefab::CGetDiamondTipPrefab(engine::Scene* scene)
    : CCommonTipPrefab(kTypeName, scene, kLayout, kCloseEvent) {
  for (engine::Control* label : lb_unused) label->visible = false;
  scl_content->list()->SetTemplate(0, kRowLayout);
  SetConfirmButton(btn_ok);
}

bool CGetDiamondTipPrefab::VirtualOpen(const engine::EventArgs&) {
  Fill();
  // The tip opens whatever the event carries, as its content does not depend on the arguments.
  return true;
}

void CGetDiamondTipPrefab::Fill() {
  lb_title->text = g_fnStringFormat("get_more_diamond_title");
  btn_ok->text = g_fnStringFormat("get_more_diamond_ok");
  // Fill runs again at each opening, so without the clearing the rows would pile up.
  ClearScrollList(scl_content);
  AddScrollListNode<CGetDiamondTipItemPrefab>(scl_content, 0, g_fnStringFormat("get_more_diamond_text"));
}

void CGetDiamondTipPrefab::VirtualConfirm() {
  Raise(EVTID::PURCHASE_OPEN, static_cast<int>(EPurchaseUIPage::Purchase));
  Raise(kCloseEvent);
}

SCREEN_MODULE_SETUP(ui_tip_get_diamond, CGetDiamondTipUI)

}  // namespace game
